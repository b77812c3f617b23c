ravelyn_test(shell.setprint SOURCES shell/tst_setprint.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_shell)
