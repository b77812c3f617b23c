ravelyn_test(fenkclass.centre SOURCES fenkclass/tst_centre.cpp LIBS ravelyn_fenkclass)
