// Entry point: two windows drawing the same scene, then GLUT's event loop.
#include <GL/glut.h>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/desktop.h"
#include "render/frame.h"
#include "state/scene_state.h"

namespace {

constexpr int kMainSize = 600;
constexpr int kInsetSize = 200;
constexpr int kMainWindowId = 1;  // GLUT numbers the first window 1

// Every window gets the same five callbacks, in this order.
void register_callbacks() {
  glutDisplayFunc(display);
  glutMouseFunc(mymouse);
  glutMotionFunc(mymotion);
  glutKeyboardFunc(mykey);
  glutSpecialFunc(arrowkey);
}

}  // namespace

int main(int argc, char** argv) {
  desktop_before_init(argc, argv);  // --help, --version; a failed start: one line, its own status
  glutInit(&argc, argv);
  desktop_after_init(argc, argv);  // what GLUT did not take is refused
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(kMainSize, kMainSize);
  glutCreateWindow(VIEWER_WINDOW_TITLE);  // set by the build
  desktop_main_window(VIEWER_WINDOW_TITLE);
  register_callbacks();

  if (PIP == 1) {
    subWindow1 = glutCreateSubWindow(kMainWindowId, 0, 0, kInsetSize, kInsetSize);
    desktop_inset_window();
    register_callbacks();
  }

  glutMainLoop();
  return 0;
}
