ravelyn_test(db.dialect SOURCES db/tst_dialect.cpp LIBS ravelyn_testsupport_db)
ravelyn_test(db.dialectsql SOURCES db/tst_dialectsql.cpp LIBS ravelyn_db)

# Every SQL Server statement form of the dialect and the SQL Server schema and
# procedure files, parsed as T-SQL by Debian's python3-sqlglot.
add_executable(tsql_statements db/tsql_statements.cpp)
target_link_libraries(tsql_statements PRIVATE ravelyn_db)
add_test(NAME db.tsql
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/check-tsql.py
                 --command $<TARGET_FILE:tsql_statements>
                 ${CMAKE_SOURCE_DIR}/db/sqlserver/schema.sql
                 ${CMAKE_SOURCE_DIR}/db/sqlserver/procedures.sql
                 ${CMAKE_SOURCE_DIR}/db/sqlserver/admin.sql)
ravelyn_test(db.schema SOURCES db/tst_schema.cpp LIBS ravelyn_testsupport_db)
# The three engines' schema files against each other.
ravelyn_test(db.schemafiles SOURCES db/tst_schemafiles.cpp LIBS ravelyn_testsupport_db)
ravelyn_test(db.odbc SOURCES db/tst_odbc.cpp LIBS ravelyn_testsupport_db)
