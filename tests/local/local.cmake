ravelyn_test(local.store SOURCES local/tst_localstore.cpp LIBS ravelyn_runtime)
