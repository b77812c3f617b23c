ravelyn_test(masterdata.formulas SOURCES masterdata/tst_formulas.cpp)
