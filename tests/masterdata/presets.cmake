ravelyn_test(masterdata.presets SOURCES masterdata/tst_presets.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata)
