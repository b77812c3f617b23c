ravelyn_test(sheets.printrows SOURCES sheets/tst_printrows.cpp
             LIBS ravelyn_testsupport_db ravelyn_sheets)
