ravelyn_test(shell.panel SOURCES shell/tst_panel.cpp
             LIBS ravelyn_testsupport_frame ravelyn_shell)
ravelyn_test(shell.bars SOURCES shell/tst_bars.cpp
             LIBS ravelyn_testsupport_frame ravelyn_shell)
