ravelyn_test(sheets.numbering SOURCES sheets/tst_numbering.cpp)
ravelyn_test(sheets.quantities SOURCES sheets/tst_quantities.cpp)
ravelyn_test(sheets.sheetmodel SOURCES sheets/tst_sheetmodel.cpp)
