ravelyn_test(shell.notices SOURCES shell/tst_notices.cpp)
