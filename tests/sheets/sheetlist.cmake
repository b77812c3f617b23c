ravelyn_test(sheets.sheetlist SOURCES sheets/tst_sheetlist.cpp LIBS ravelyn_sheets)
ravelyn_test(sheets.sheetlistwindows SOURCES sheets/tst_sheetlistwindows.cpp LIBS ravelyn_sheets)
