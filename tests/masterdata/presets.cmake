ravelyn_test(masterdata.presets SOURCES masterdata/tst_presets.cpp)
