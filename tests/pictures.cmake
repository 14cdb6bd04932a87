# Picture tests: the real program's settled window in every named state
# against its reference picture; included from tests/CMakeLists.txt.

# The states are shared out over a few tests, each on a display of its own,
# so that they run side by side under ctest -j.
set(VIEWER_PICTURE_TESTS 3)
math(EXPR last "${VIEWER_PICTURE_TESTS} - 1")
foreach(index RANGE ${last})
  add_test(NAME e2e.pictures.${index}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/pictures.sh $<TARGET_FILE:viewer>
            ${VIEWER_TEXTURE_DIR} ${PROJECT_BINARY_DIR}/pictures-failed
            ${index} ${VIEWER_PICTURE_TESTS})
  set_tests_properties(e2e.pictures.${index} PROPERTIES LABELS "e2e;pictures" TIMEOUT 300)
endforeach()
