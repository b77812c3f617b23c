ravelyn_test(sheets.followup SOURCES sheets/tst_followup.cpp LIBS ravelyn_sheets)
ravelyn_test(sheets.followupwindow SOURCES sheets/tst_followupwindow.cpp LIBS ravelyn_sheets)
