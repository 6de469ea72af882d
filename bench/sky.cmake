# Cost of one step of the sky's world with a crossing in flight: plain C++, no JUCE.
add_executable(bench_sky ${CMAKE_CURRENT_LIST_DIR}/SkyWorldBench.cpp)
target_link_libraries(bench_sky PRIVATE lumeral_sky lumeral_bench_main)
lumeral_warnings(bench_sky)
