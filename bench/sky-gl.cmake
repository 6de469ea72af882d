# The live sky's renderer on a headless GL context: GPU and CPU time per frame at two sizes.
add_executable(bench_sky_gl ${CMAKE_CURRENT_LIST_DIR}/SkyGlBench.cpp)
target_link_libraries(bench_sky_gl PRIVATE lumeral_headless_gl)
