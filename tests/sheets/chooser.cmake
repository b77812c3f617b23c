ravelyn_test(sheets.chooser SOURCES sheets/tst_chooser.cpp LIBS ravelyn_sheets)
