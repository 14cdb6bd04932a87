# cmake -DCLANG_FORMAT=... -P check-format.cmake, run in the checkout: names
# every tracked C++ file that clang-format would change (`clang-format -i
# FILE` fixes one) and fails if there is any.
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format not found: bash tools/lib/ensure-packages.sh format")
endif()
# Asked at run time, so that a file added since configuring is checked too.
execute_process(COMMAND git ls-files *.cpp *.h
                OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "git ls-files failed: the format check needs the checkout")
endif()
string(REPLACE "\n" ";" files "${files}")
set(drift "")
list(LENGTH files count)
foreach(f IN LISTS files)
  execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${f}
                  RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
  if(differs)
    string(APPEND drift "\n  ${f}")
  endif()
endforeach()
if(drift)
  message("Not formatted (clang-format -i fixes them):${drift}")
  message(FATAL_ERROR "format check failed")
endif()
message(STATUS "format ok: ${count} files")
