#include "render/robot.h"

#include <GL/glut.h>

#include "render/shapes.h"
#include "state/scene_state.h"

namespace {

constexpr double kPartCube = 1.0;
constexpr double kConeBase = 1.0;
constexpr double kConeHeight = 2.0;
constexpr int kConeSlices = 4;
constexpr int kConeStacks = 4;
constexpr int kFullTurn = 360;

}  // namespace

// Leaves the translation (1, 1, 2) in place: it is where draw_eyes starts.
void draw_cone(float r, float g, float b) {
  glTranslatef(1.0f, 1.0f, 2.0f);
  glColor3f(r, g, b);
  shape_cone(kConeBase, kConeHeight, kConeSlices, kConeStacks);
  glColor3f(0.0f, 0.0f, 0.0f);
  glutPostRedisplay();  // continuous redraw of the window being drawn
}

// Two boxes of 0.5 x 2 x 0.5 centred at (0, 0, 2) and (2, 0, 2).
void draw_legs(float r, float g, float b) {
  glTranslatef(1.0f, 1.0f, 2.0f);
  glTranslatef(-1.0f, -1.0f, 0.0f);
  glScalef(0.5f, 2.0f, 0.5f);
  glColor3f(r, g, b);
  shape_cube(kPartCube);
  glTranslatef(4.0f, 0.0f, 0.0f);
  shape_cube(kPartCube);
  glutPostRedisplay();  // continuous redraw of the window being drawn
}

// Two cubes of edge 0.1, one unit apart, half way along the cone's axis.
void draw_eyes(float r, float g, float b) {
  glTranslatef(-0.5f, 0.0f, 1.0f);
  glScalef(0.1f, 0.1f, 0.1f);
  glColor3f(r, g, b);
  shape_cube(kPartCube);
  glTranslatef(10.0f, 0.0f, 0.0f);
  shape_cube(kPartCube);
}

void robot_phase() {
  // Robot frame, kept to the end of the frame. The yaw is reduced to one turn
  // first: a float holds integers exactly only up to 2^24, and the angle is
  // the same.
  glTranslatef(static_cast<float>(forwardx), 0.0f, static_cast<float>(forwardz));
  glRotatef(static_cast<float>(turn % kFullTurn), 0.0f, 1.0f, 0.0f);

  glPushMatrix();
  glRotatef(static_cast<float>(headangle), 1.0f, 0.0f, 0.0f);  // head frame
  draw_cone(0.0f, 1.0f, 0.0f);
  draw_eyes(1.0f, 0.0f, 0.0f);
  glPopMatrix();

  glPushMatrix();
  draw_legs(0.0f, 1.0f, 0.0f);
  glPopMatrix();
}
