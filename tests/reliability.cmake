# Reliability tests: bad files, long runs, input storms, odd windows.

viewer_add_test(reliability_textures_test reliability_textures_test.cpp)
viewer_add_test(reliability_storm_test reliability_storm_test.cpp)
viewer_add_test(reliability_long_run_test reliability_long_run_test.cpp)
viewer_add_test(reliability_turn_limit_test reliability_turn_limit_test.cpp)

# Preloaded by the sanitizer run of the test command; see the source.
add_library(viewer_keep_libraries SHARED reliability_keep_libraries.cpp)
