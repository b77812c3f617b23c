ravelyn_test(outbound.statistics SOURCES outbound/tst_statistics.cpp outbound/statisticstest.h
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_outbound)
ravelyn_test(outbound.statisticswindows SOURCES outbound/tst_statisticswindows.cpp outbound/statisticstest.h
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_outbound)

# The material-usage workbook is read back by an independent reader.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STATS_FREEXL REQUIRED IMPORTED_TARGET freexl)
ravelyn_test(outbound.statisticsexport SOURCES outbound/tst_statisticsexport.cpp outbound/statisticstest.h
             outbound/workbookreader.h
             LIBS ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_outbound PkgConfig::STATS_FREEXL)

# Run by hand on a generated database: see the file's head.
find_package(PostgreSQL REQUIRED)
find_package(SQLite3 REQUIRED)
add_executable(bench_statistics outbound/bench_statistics.cpp)
target_link_libraries(bench_statistics PRIVATE ravelyn_testsupport_core ravelyn_outbound PostgreSQL::PostgreSQL
                      SQLite::SQLite3)
