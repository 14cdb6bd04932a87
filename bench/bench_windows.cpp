/*
 * Prepares a frame driver's surroundings: the working directory, so that relative texture names
 * resolve, and the two windows, of which the inset is left current.
 */
#include "bench_windows.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kMainSize = 600;
constexpr int kInsetSize = 200;

void no_display() {}

}  // namespace

bool enter_texture_dir(const char* tool) {
  if (chdir(VIEWER_TEXTURE_DIR) == 0 && access("texture.raw", R_OK) == 0 &&
      access("texture2.raw", R_OK) == 0)
    return true;
  std::fprintf(stderr, "%s: no texture files in %s; build the project first\n", tool,
               VIEWER_TEXTURE_DIR);
  return false;
}

void create_windows(const char* title, int* main_window, int* inset_window) {
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(kMainSize, kMainSize);
  glutInitWindowPosition(0, 0);
  *main_window = glutCreateWindow(title);
  // GLUT registers a display callback for the current window, here the one just created, so each
  // window needs its own call.
  glutDisplayFunc(no_display);
  *inset_window = glutCreateSubWindow(*main_window, 0, 0, kInsetSize, kInsetSize);
  glutDisplayFunc(no_display);
  // Ten rounds process pending window events without glutMainLoop, which would keep control.
  for (int i = 0; i < 10; ++i) glutMainLoopEvent();  // map both windows
}
