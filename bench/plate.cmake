# Cost of the plate reverb per stereo frame; JUCE-free.
add_executable(bench_plate ${CMAKE_CURRENT_LIST_DIR}/PlateBench.cpp)
target_link_libraries(bench_plate PRIVATE lumeral_dsp lumeral_bench_main)
lumeral_warnings(bench_plate)
