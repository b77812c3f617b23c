ravelyn_test(shell.operators SOURCES shell/tst_operators.cpp
             LIBS ravelyn_testsupport_db ravelyn_shell)
ravelyn_test(shell.operatorswindow SOURCES shell/tst_operatorswindow.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_masterdata ravelyn_shell)
