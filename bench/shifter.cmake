# Cost of the pitch shifter per sample: plain C++, no JUCE.
add_executable(bench_shifter ${CMAKE_CURRENT_LIST_DIR}/ShifterBench.cpp)
target_link_libraries(bench_shifter PRIVATE lumeral_dsp lumeral_bench_report)
lumeral_warnings(bench_shifter)
