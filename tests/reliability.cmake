# Reliability tests: bad files, long runs, input storms, odd windows.

find_package(X11 REQUIRED)

viewer_add_test(reliability_textures_test reliability_textures_test.cpp)
viewer_add_test(reliability_storm_test reliability_storm_test.cpp)
viewer_add_test(reliability_windows_test reliability_windows_test.cpp)
target_link_libraries(reliability_windows_test PRIVATE X11::X11)  # asks the server for geometry

# Ten thousand textured frames take about a minute here and twice that with
# the sanitizers, so this one gets a longer timeout than the others.
add_executable(reliability_long_run_test reliability_long_run_test.cpp)
target_link_libraries(reliability_long_run_test PRIVATE viewer_test_support)
gtest_discover_tests(reliability_long_run_test
  DISCOVERY_MODE PRE_TEST
  PROPERTIES LABELS "unit;long" TIMEOUT 1200)

add_test(NAME e2e.reliability_windows
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/reliability_windows.sh $<TARGET_FILE:viewer>
          ${VIEWER_TEXTURE_DIR} $<TARGET_FILE:send_wm_delete>)
set_tests_properties(e2e.reliability_windows PROPERTIES LABELS e2e TIMEOUT 300)

# A minute of the real program spinning the robot. Labelled realtime: the
# test command runs it in the normal build only (its memory figures are those
# of the program, not of a sanitizer's quarantine).
viewer_add_script_test(e2e.reliability_spin e2e/reliability_spin.sh)
set_tests_properties(e2e.reliability_spin PROPERTIES LABELS "e2e;realtime")
