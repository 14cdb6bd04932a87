# Input and animation tests; included from tests/CMakeLists.txt.

# input_test(NAME source...): an input test that records redisplay requests and
# idle callbacks through link-time wraps (see support/input_support.h).
function(input_test name)
  viewer_add_test(${name} ${ARGN} support/input_support.cpp)
  target_link_options(${name} PRIVATE
    "LINKER:--wrap=glutPostRedisplay"
    "LINKER:--wrap=glutIdleFunc")
endfunction()

input_test(input_keyboard_test input_keyboard_test.cpp)
if(NOT WIN32)
  find_package(X11 REQUIRED)
  target_link_libraries(input_keyboard_test PRIVATE X11::X11)  # asks the server for map states
endif()
input_test(input_walking_test input_walking_test.cpp)
input_test(input_mouse_test input_mouse_test.cpp)
input_test(input_animation_test input_animation_test.cpp)

if(WIN32)
  return()
endif()

viewer_add_script_test(e2e.input_keys e2e/input_keys.sh desktop)
viewer_add_script_test(e2e.input_drag e2e/input_drag.sh desktop)
viewer_add_script_test(e2e.input_inset e2e/input_inset.sh desktop)
viewer_add_script_test(e2e.input_quit e2e/input_quit.sh desktop)
