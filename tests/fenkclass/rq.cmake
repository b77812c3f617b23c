ravelyn_test(fenkclass.rq SOURCES fenkclass/tst_rq.cpp LIBS ravelyn_fenkclass)
