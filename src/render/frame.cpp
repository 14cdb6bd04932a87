#include "render/frame.h"

// GLUT's header brings gl.h and glu.h, on Windows after the windows.h that
// Windows' own gl.h needs first.
#include <GL/glut.h>

#include "render/lighting.h"
#include "render/objects.h"
#include "render/robot.h"
#include "state/scene_state.h"

namespace {

constexpr double kFieldOfView = 60.0;  // vertical, degrees
constexpr double kAspect = 1.0;        // whatever the window's shape
constexpr double kNear = 0.1;
constexpr double kFar = 100.0;

}  // namespace

void getcamera() { gluLookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz); }

// Every frame clears both buffers and sets the projection, the view matrix
// and each light's switch and position anew. Two things carry over from the
// frame before in the same GL context: the front material, which
// lighting_phase() sets only while light 0 is on (the shininess also while
// light 2 is), and light 3 (its switch, colours and position), which is set
// after the objects, so that they are lit by the frame before's light 3.
void display() {
  glEnable(GL_DEPTH_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfView, kAspect, kNear, kFar);

  // View matrix: camera, then the drag rotation and scale about the origin.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  getcamera();
  glRotatef(x_angle, 0.0f, 1.0f, 0.0f);
  glRotatef(y_angle, 1.0f, 0.0f, 0.0f);
  glScalef(scale_size, scale_size, scale_size);

  lighting_phase();  // modelview: view matrix
  object_phase();    // leaves the teapot lift applied
  light3_phase();    // placed under the teapot lift
  robot_phase();     // leaves the robot frame applied

  glutSwapBuffers();
}
