# Cost of the workspace's 10 Hz tick with every register and its undo history full.
add_executable(bench_workspace ${CMAKE_CURRENT_LIST_DIR}/WorkspaceBench.cpp)
target_link_libraries(bench_workspace PRIVATE lumeral_juce_bench_main)
