# The data generator: a works-sized company database for the benchmarks.
find_package(PostgreSQL REQUIRED)
find_package(SQLite3 REQUIRED)
add_executable(gendata data/gendata.cpp)
target_link_libraries(gendata PRIVATE ravelyn_db PostgreSQL::PostgreSQL SQLite::SQLite3)
# The lists' benchmark on such a database, run by hand.
add_executable(benchlists data/benchlists.cpp)
target_link_libraries(benchlists PRIVATE ravelyn_testsupport_core ravelyn_sheets PostgreSQL::PostgreSQL)
# The first screen of the long lists, run by hand.
add_executable(benchfetch data/benchfetch.cpp)
target_link_libraries(benchfetch PRIVATE ravelyn_testsupport_core ravelyn_outbound ravelyn_sheets)
