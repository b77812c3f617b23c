ravelyn_test(app.cli SOURCES app/tst_cli.cpp LIBS ravelyn_testsupport_db)
target_compile_definitions(tst_app.cli PRIVATE RAVELYN_BIN="$<TARGET_FILE:ravelyn>")
add_dependencies(tst_app.cli ravelyn)
