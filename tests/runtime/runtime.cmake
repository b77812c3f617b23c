ravelyn_test(runtime.eventlog SOURCES runtime/tst_eventlog.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db)
ravelyn_test(runtime.addresses SOURCES runtime/tst_addresses.cpp LIBS ravelyn_runtime)
