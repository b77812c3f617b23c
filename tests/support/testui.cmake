ravelyn_test(support.testui SOURCES support/tst_testui.cpp)
