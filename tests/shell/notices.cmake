ravelyn_test(shell.notices SOURCES shell/tst_notices.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_shell)
