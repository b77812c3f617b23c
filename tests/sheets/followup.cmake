ravelyn_test(sheets.followup SOURCES sheets/tst_followup.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_sheets)
ravelyn_test(sheets.followupwindow SOURCES sheets/tst_followupwindow.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_sheets)
