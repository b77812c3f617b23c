ravelyn_test(shell.menu SOURCES shell/tst_menu.cpp
             LIBS ravelyn_testsupport_frame ravelyn_shell)
ravelyn_test(shell.password SOURCES shell/tst_password.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_shell)
