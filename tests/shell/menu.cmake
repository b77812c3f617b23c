ravelyn_test(shell.menu SOURCES shell/tst_menu.cpp)
ravelyn_test(shell.password SOURCES shell/tst_password.cpp)
