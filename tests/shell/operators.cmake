ravelyn_test(shell.operators SOURCES shell/tst_operators.cpp)
