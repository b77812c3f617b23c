ravelyn_test(sheets.numbering SOURCES sheets/tst_numbering.cpp
             LIBS ravelyn_testsupport_db ravelyn_sheets)
ravelyn_test(sheets.quantities SOURCES sheets/tst_quantities.cpp LIBS ravelyn_sheets)
ravelyn_test(sheets.sheetmodel SOURCES sheets/tst_sheetmodel.cpp
             LIBS ravelyn_testsupport_db ravelyn_sheets)
ravelyn_test(sheets.processsheet SOURCES sheets/tst_processsheet.cpp
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_sheets)
add_executable(sheet_saver sheets/sheet_saver.cpp)
target_link_libraries(sheet_saver PRIVATE ravelyn_sheets)
ravelyn_test(sheets.concurrentsave SOURCES sheets/tst_concurrentsave.cpp
             LIBS ravelyn_testsupport_db)
target_compile_definitions(tst_sheets.concurrentsave PRIVATE SHEET_SAVER="$<TARGET_FILE:sheet_saver>")
add_dependencies(tst_sheets.concurrentsave sheet_saver)
ravelyn_test(sheets.processsheetwindow SOURCES sheets/tst_processsheetwindow.cpp
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_sheets)
# Benchmark, run by hand (not a test).
add_executable(bench_sheet_save sheets/bench_sheet_save.cpp sheets/sheet_saver.cpp)
target_compile_definitions(bench_sheet_save PRIVATE SHEET_SAVER_NO_MAIN SHEET_SAVER="$<TARGET_FILE:sheet_saver>")
target_link_libraries(bench_sheet_save PRIVATE ravelyn_testsupport_db ravelyn_sheets)
add_dependencies(bench_sheet_save sheet_saver)
ravelyn_test(sheets.sheetsave SOURCES sheets/tst_sheetsave.cpp sheets/sheet_saver.cpp
             LIBS ravelyn_testsupport_db ravelyn_sheets)
target_compile_definitions(tst_sheets.sheetsave PRIVATE SHEET_SAVER_NO_MAIN)
