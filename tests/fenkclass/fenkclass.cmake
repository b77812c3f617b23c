ravelyn_test(fenkclass.tfrom SOURCES fenkclass/tst_tfrom.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_fenkclass)
ravelyn_test(fenkclass.ca SOURCES fenkclass/tst_ca.cpp
             LIBS ravelyn_testsupport_db ravelyn_fenkclass)
ravelyn_test(fenkclass.tiles SOURCES fenkclass/tst_tiles.cpp LIBS ravelyn_fenkclass)
ravelyn_test(fenkclass.printerform SOURCES fenkclass/tst_printerform.cpp LIBS ravelyn_fenkclass)
ravelyn_test(fenkclass.fetchmodel SOURCES fenkclass/tst_fetchmodel.cpp
             LIBS ravelyn_testsupport_db ravelyn_fenkclass)
ravelyn_test(fenkclass.arrange SOURCES fenkclass/tst_arrange.cpp LIBS ravelyn_fenkclass)
ravelyn_test(fenkclass.showoutcome SOURCES fenkclass/tst_showoutcome.cpp
             LIBS ravelyn_testsupport_core ravelyn_fenkclass)
ravelyn_test(fenkclass.listfields SOURCES fenkclass/tst_listfields.cpp LIBS ravelyn_fenkclass)
