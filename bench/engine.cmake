# The real-time figure of the whole DSP core: no JUCE, no Google Benchmark, its own report.
add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp)
target_link_libraries(bench_engine PRIVATE lumeral_dsp)
