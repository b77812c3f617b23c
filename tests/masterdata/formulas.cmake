ravelyn_test(masterdata.formulas SOURCES masterdata/tst_formulas.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata)
