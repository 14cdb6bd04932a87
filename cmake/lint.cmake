# The style checks as targets of every desktop build; the build presets
# format and tidy run them (configure preset lint).
#   check_format  fails when a tracked C++ file is not what clang-format
#                 makes of it (style in .clang-format)
#   tidy          runs clang-tidy (checks in .clang-tidy) over this build's
#                 compile commands for the program, its texture maker, the
#                 tests and the benchmark; fails on any finding
find_program(VIEWER_CLANG_FORMAT clang-format)
find_program(VIEWER_RUN_CLANG_TIDY run-clang-tidy)

add_custom_target(check_format
  COMMAND ${CMAKE_COMMAND} -DCLANG_FORMAT=${VIEWER_CLANG_FORMAT}
          -P ${CMAKE_CURRENT_LIST_DIR}/lint/check-format.cmake
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)

add_custom_target(tidy
  COMMAND ${CMAKE_COMMAND} -DRUN_CLANG_TIDY=${VIEWER_RUN_CLANG_TIDY}
          -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/lint/tidy.cmake
  VERBATIM)
