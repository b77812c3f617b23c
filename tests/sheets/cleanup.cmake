ravelyn_test(sheets.cleanup SOURCES sheets/tst_cleanup.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_sheets)
