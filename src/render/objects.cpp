#include "render/objects.h"

#include <GL/glut.h>

#include <array>

#include "render/floor.h"
#include "render/shapes.h"
#include "state/scene_state.h"

namespace {

constexpr double kCubeSize = 1.0;
constexpr double kTeapotSize = 0.5;
constexpr double kSphereRadius = 1.0;
constexpr int kSphereSlices = 20;
constexpr int kSphereStacks = 16;

constexpr float kGlassAlpha = 0.3f;  // the translucent sphere overhead

// The sphere pairs: translations that accumulate from one sphere to the
// next; a sphere is drawn after each move marked so. The centres, teapot lift
// included, are (-3, 1|2, 7), (4, 1|2, 7), (4, 1|2, -3) and (-3, 1|2, -3).
struct Move {
  float x, y, z;
  bool sphere;
};
constexpr std::array<Move, 11> kSpherePairs{{
    {-3.0f, 0.0f, 7.0f, true},
    {0.0f, 1.0f, 0.0f, true},
    {7.0f, 0.0f, 0.0f, false},
    {0.0f, -1.0f, 0.0f, true},
    {0.0f, 1.0f, 0.0f, true},
    {0.0f, 0.0f, -10.0f, false},
    {0.0f, -1.0f, 0.0f, true},
    {0.0f, 1.0f, 0.0f, true},
    {-7.0f, 0.0f, 0.0f, false},
    {0.0f, -1.0f, 0.0f, true},
    {0.0f, 1.0f, 0.0f, true},
}};

void sphere() { shape_sphere(kSphereRadius, kSphereSlices, kSphereStacks); }

}  // namespace

void draw_cube(float r, float g, float b) {
  glColor3f(r, g, b);
  shape_cube(kCubeSize);
}

void draw_teapot(float r, float g, float b) {
  glColor3f(r, g, b);
  shape_teapot(kTeapotSize);
}

void object_phase() {
  // Translucent sphere overhead. Drawn first, it blends with the sky only and
  // hides what is drawn behind it later. Blending stays on from here.
  glPushMatrix();
  glTranslatef(0.0f, 5.0f, 0.0f);
  glColor4f(1.0f, 1.0f, 1.0f, kGlassAlpha);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  sphere();
  glPopMatrix();

  // First cube with the floor, the back wall and the slab; the pop also
  // removes the slab's scale.
  glPushMatrix();
  draw_cube(0.0f, 0.0f, 1.0f);
  draw_floor(1.0f, 0.0f, 0.0f);
  glPopMatrix();

  glPushMatrix();
  glTranslatef(3.0f, 0.0f, 0.0f);
  draw_cube(0.0f, 0.0f, 1.0f);
  glPopMatrix();

  // The teapot lift is kept: the sphere pairs, light 3 and the robot stand
  // on it for the rest of the frame.
  glTranslatef(0.0f, 1.0f, 0.0f);
  draw_teapot(0.0f, 0.0f, 1.0f);

  // No colour of their own: they take the teapot's blue.
  glPushMatrix();
  for (const Move& m : kSpherePairs) {
    glTranslatef(m.x, m.y, m.z);
    if (m.sphere) sphere();
  }
  glPopMatrix();
}
