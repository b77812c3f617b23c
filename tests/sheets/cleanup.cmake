ravelyn_test(sheets.cleanup SOURCES sheets/tst_cleanup.cpp LIBS ravelyn_sheets)
