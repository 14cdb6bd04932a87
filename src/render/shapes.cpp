/*
 * The four calls read the shared `wireframe` flag each time they draw: exactly 1 picks GLUT's wire
 * routine, any other value the solid one, while colour and placement come from the current GL
 * state.
 */
#include "render/shapes.h"

#include <GL/glut.h>

#include "state/scene_state.h"

void shape_cube(double size) {
  if (wireframe == 1)
    glutWireCube(size);
  else
    glutSolidCube(size);
}

void shape_sphere(double radius, int slices, int stacks) {
  if (wireframe == 1)
    glutWireSphere(radius, slices, stacks);
  else
    glutSolidSphere(radius, slices, stacks);
}

void shape_cone(double base, double height, int slices, int stacks) {
  if (wireframe == 1)
    glutWireCone(base, height, slices, stacks);
  else
    glutSolidCone(base, height, slices, stacks);
}

void shape_teapot(double size) {
  if (wireframe == 1)
    glutWireTeapot(size);
  else
    glutSolidTeapot(size);
}
