ravelyn_test(outbound.statistics SOURCES outbound/tst_statistics.cpp outbound/statisticstest.h LIBS ravelyn_outbound)
ravelyn_test(outbound.statisticswindows SOURCES outbound/tst_statisticswindows.cpp outbound/statisticstest.h LIBS ravelyn_outbound)
