ravelyn_test(sheets.chooser SOURCES sheets/tst_chooser.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_sheets)
