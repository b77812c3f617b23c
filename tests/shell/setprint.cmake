ravelyn_test(shell.setprint SOURCES shell/tst_setprint.cpp)
