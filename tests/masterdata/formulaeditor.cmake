ravelyn_test(masterdata.formulaeditor SOURCES masterdata/tst_formulaeditor.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata)
