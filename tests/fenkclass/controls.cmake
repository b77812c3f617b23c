ravelyn_test(fenkclass.controls SOURCES fenkclass/tst_controls.cpp LIBS ravelyn_fenkclass)
ravelyn_test(fenkclass.grids SOURCES fenkclass/tst_grids.cpp LIBS ravelyn_fenkclass)
