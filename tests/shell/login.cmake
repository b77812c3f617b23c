ravelyn_test(shell.login SOURCES shell/tst_login.cpp)
ravelyn_test(shell.options SOURCES shell/tst_options.cpp)
