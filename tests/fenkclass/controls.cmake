ravelyn_test(fenkclass.controls SOURCES fenkclass/tst_controls.cpp)
ravelyn_test(fenkclass.grids SOURCES fenkclass/tst_grids.cpp)
