# The GPU host's frame rate and the component layer's paint and upload cost, on the X server in
# DISPLAY (run-tests gives it an Xvfb of its own with tests/support/with-desktop.sh): its own report.
add_executable(bench_gl ${CMAKE_CURRENT_LIST_DIR}/GlBench.cpp)
target_link_libraries(bench_gl PRIVATE lumeral_juce_usage)
