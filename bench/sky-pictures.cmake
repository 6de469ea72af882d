# The picture sky on the embedded set: compose time per frame and paint time at two sizes, and
# the memory the decoded set takes.
add_executable(bench_sky_pictures ${CMAKE_CURRENT_LIST_DIR}/SkyPicturesBench.cpp)
target_link_libraries(bench_sky_pictures PRIVATE lumeral_juce_bench_main)
lumeral_warnings(bench_sky_pictures)
