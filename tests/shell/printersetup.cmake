ravelyn_test(shell.printersetup SOURCES shell/tst_printersetup.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_shell)
