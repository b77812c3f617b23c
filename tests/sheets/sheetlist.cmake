ravelyn_test(sheets.sheetlist SOURCES sheets/tst_sheetlist.cpp
             LIBS ravelyn_testsupport_db ravelyn_sheets)
ravelyn_test(sheets.sheetlistwindows SOURCES sheets/tst_sheetlistwindows.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_sheets)
