# The data generator: a works-sized company database for the benchmarks.
find_package(PostgreSQL REQUIRED)
find_package(SQLite3 REQUIRED)
add_executable(gendata data/gendata.cpp)
target_link_libraries(gendata PRIVATE ravelyn_db PostgreSQL::PostgreSQL SQLite::SQLite3)
# The lists' benchmark on such a database, run by hand.
add_executable(benchlists data/benchlists.cpp data/benchsupport.h)
target_link_libraries(benchlists PRIVATE ravelyn_testsupport_core ravelyn_sheets PostgreSQL::PostgreSQL SQLite::SQLite3)
# What an operator waits for in the list windows on such a database.
add_executable(benchwindows data/benchwindows.cpp data/benchsupport.h)
target_link_libraries(benchwindows PRIVATE ravelyn_testsupport_core ravelyn_shell ravelyn_outbound
                      PostgreSQL::PostgreSQL SQLite::SQLite3)
