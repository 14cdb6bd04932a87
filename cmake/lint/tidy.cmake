# cmake -DRUN_CLANG_TIDY=... -DBUILD_DIR=... -DSOURCE_DIR=... -P tidy.cmake:
# clang-tidy over the build's compile commands for src/, tests/, bench/ and
# textures/, in parallel. Prints the findings without clang-tidy's counts of
# warnings it suppressed, and fails on any.
if(NOT RUN_CLANG_TIDY)
  message(FATAL_ERROR "run-clang-tidy not found: bash tools/lib/ensure-packages.sh tidy")
endif()
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
  COMMAND ${RUN_CLANG_TIDY} -p ${BUILD_DIR} -quiet -j ${jobs} "^${SOURCE_DIR}/(src|tests|bench|textures)/"
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
# Without colours, line by line (not as a CMake list: the findings' square
# brackets and semicolons would break one).
string(ASCII 27 escape)
string(REGEX REPLACE "${escape}\\[[0-9;]*m" "" log "${log}")
set(kept "")
while(NOT log STREQUAL "")
  string(FIND "${log}" "\n" end)
  if(end LESS 0)
    set(line "${log}")
    set(log "")
  else()
    string(SUBSTRING "${log}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${log}" ${next} -1 log)
  endif()
  if(NOT line MATCHES "^clang-tidy[-0-9]* |^[0-9]+ warnings? generated\\.$|^Suppressed [0-9]+ warnings|^Use -header-filter=")
    string(APPEND kept "${line}\n")
  endif()
endwhile()
string(STRIP "${kept}" log)
if(log)
  message("${log}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "clang-tidy: the findings above")
endif()
message(STATUS "tidy ok")
