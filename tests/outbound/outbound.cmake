ravelyn_test(outbound.logic SOURCES outbound/tst_outboundlogic.cpp LIBS ravelyn_outbound)
ravelyn_test(outbound.list SOURCES outbound/tst_outboundlist.cpp
             LIBS ravelyn_testsupport_db ravelyn_outbound)
ravelyn_test(outbound.save SOURCES outbound/tst_outboundsave.cpp
             LIBS ravelyn_testsupport_db ravelyn_outbound)
# The exported workbooks are read back by an independent reader.
find_package(PkgConfig REQUIRED)
pkg_check_modules(OUTBOUND_FREEXL REQUIRED IMPORTED_TARGET freexl)
ravelyn_test(outbound.windows SOURCES outbound/tst_outboundwindows.cpp outbound/workbookreader.h
             LIBS ravelyn_testsupport_app ravelyn_testsupport_core ravelyn_testsupport_db ravelyn_outbound
                  PkgConfig::OUTBOUND_FREEXL)
# Run by hand on a generated company database; its floor runs through the
# engines' client libraries.
find_package(PostgreSQL REQUIRED)
find_package(SQLite3 REQUIRED)
add_executable(bench_outbound outbound/bench_outbound.cpp)
target_link_libraries(bench_outbound PRIVATE ravelyn_outbound PostgreSQL::PostgreSQL SQLite::SQLite3)
