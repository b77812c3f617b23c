ravelyn_test(shell.login SOURCES shell/tst_login.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_app)
ravelyn_test(shell.options SOURCES shell/tst_options.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_shell)
