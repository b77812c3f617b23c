ravelyn_test(fenkclass.rq SOURCES fenkclass/tst_rq.cpp)
