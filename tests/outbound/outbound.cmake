ravelyn_test(outbound.logic SOURCES outbound/tst_outboundlogic.cpp)
ravelyn_test(outbound.list SOURCES outbound/tst_outboundlist.cpp)
ravelyn_test(outbound.save SOURCES outbound/tst_outboundsave.cpp)
ravelyn_test(outbound.windows SOURCES outbound/tst_outboundwindows.cpp)
# Run by hand on a generated company database.
add_executable(bench_outbound outbound/bench_outbound.cpp)
target_link_libraries(bench_outbound PRIVATE ravelyn_app)
