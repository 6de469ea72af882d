# The editor's tick with nothing changed and with every knob changed, and (with --idle-cpu) the
# idle application's CPU use on the X server in DISPLAY (run-tests gives it an Xvfb of its own).
add_executable(bench_editor ${CMAKE_CURRENT_LIST_DIR}/EditorBench.cpp)
target_link_libraries(bench_editor PRIVATE lumeral_juce_usage lumeral_bench_report)
target_compile_definitions(bench_editor PRIVATE LUMERAL_APP_PATH="$<TARGET_FILE:Lumeral_Standalone>")
