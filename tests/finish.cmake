# Tests of install, screenshot and benchmark smoke runs; included from tests/CMakeLists.txt.

# Each of the first two starts a private virtual display of its own, since it
# captures the screen.
add_test(NAME finish.install
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/finish_install.sh
          ${PROJECT_BINARY_DIR} $<TARGET_FILE:viewer> ${VIEWER_TEXTURE_DIR})
viewer_add_script_test(finish.screenshot e2e/finish_screenshot.sh)
set_tests_properties(finish.install PROPERTIES LABELS e2e TIMEOUT 300)

if(TARGET frame_bench)
  add_test(NAME finish.bench_smoke
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/finish_bench.sh $<TARGET_FILE:frame_bench>)
  set_tests_properties(finish.bench_smoke PROPERTIES LABELS e2e TIMEOUT 300)
endif()
