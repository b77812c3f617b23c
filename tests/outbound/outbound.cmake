ravelyn_test(outbound.logic SOURCES outbound/tst_outboundlogic.cpp)
ravelyn_test(outbound.list SOURCES outbound/tst_outboundlist.cpp)
ravelyn_test(outbound.save SOURCES outbound/tst_outboundsave.cpp)
