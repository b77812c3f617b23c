ravelyn_test(fenkclass.tiles SOURCES fenkclass/tst_tiles.cpp)
ravelyn_test(shell.panel SOURCES shell/tst_panel.cpp)
ravelyn_test(shell.bars SOURCES shell/tst_bars.cpp)
