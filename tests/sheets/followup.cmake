ravelyn_test(sheets.followup SOURCES sheets/tst_followup.cpp LIBS ravelyn_sheets)
