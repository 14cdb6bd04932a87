# Helper programs the tests run or preload; included from tests/CMakeLists.txt
# so that their outputs land in the tests' build folder.

# Preloaded by the sanitizer run of the test command as
# tests/libviewer_keep_libraries.so; see the source.
add_library(viewer_keep_libraries SHARED ${CMAKE_CURRENT_LIST_DIR}/keep_libraries.cpp)

# Sends a window manager's close request to a window (e2e.reliability_windows).
find_package(X11 REQUIRED)
add_executable(send_wm_delete ${CMAKE_CURRENT_LIST_DIR}/send_wm_delete.cpp)
target_link_libraries(send_wm_delete PRIVATE X11::X11)
target_compile_options(send_wm_delete PRIVATE -Wall -Wextra)  # no sanitizers: a tool

# Destroys the next top-level window after a delay (e2e.start_window_destroyed).
add_executable(destroy_new_window ${CMAKE_CURRENT_LIST_DIR}/destroy_new_window.cpp)
target_link_libraries(destroy_new_window PRIVATE X11::X11)
target_compile_options(destroy_new_window PRIVATE -Wall -Wextra)  # no sanitizers: a tool
