ravelyn_test(support.testui SOURCES support/tst_testui.cpp LIBS ravelyn_testsupport_core)
