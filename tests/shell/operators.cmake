ravelyn_test(shell.operators SOURCES shell/tst_operators.cpp)
ravelyn_test(shell.operatorswindow SOURCES shell/tst_operatorswindow.cpp)
