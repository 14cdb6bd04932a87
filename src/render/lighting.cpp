#include "render/lighting.h"

#include <GL/glut.h>

#include <algorithm>

#include "state/scene_state.h"

namespace {

using Rgba = GLfloat[4];

// Front material that light 0's switch prepares: with the specular colour
// green, `shiny` sharpens or widens the green highlights. Ambient and
// diffuse are then taken over by colour material from each drawer's colour.
constexpr Rgba kMaterialAmbient = {0.0f, 0.0f, 1.0f, 0.0f};
constexpr Rgba kMaterialDiffuse = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr Rgba kMaterialSpecular = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr Rgba kLight0Position = {1.0f, 1.0f, 1.0f, 1.0f};

constexpr Rgba kLight2Ambient = {0.0f, 0.0f, 1.0f, 1.0f};
constexpr Rgba kLight2Diffuse = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr Rgba kLight2Specular = {0.0f, 1.0f, 0.0f, 1.0f};

constexpr Rgba kLight3Diffuse = {0.0f, 1.0f, 0.0f, 0.0f};
constexpr Rgba kLight3Specular = {0.0f, 1.0f, 0.0f, 0.0f};

// GL takes a specular exponent of 0 to 128 only; `shiny` counts on to the int range.
constexpr int kMaxShininess = 128;

GLfloat shininess() { return static_cast<GLfloat>(std::clamp(shiny, 0, kMaxShininess)); }

}  // namespace

void lighting_phase() {
  // Light 0 keeps GL's default colours; its switch sets the front material.
  if (light1 == 1) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, kMaterialAmbient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, kMaterialDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, kMaterialSpecular);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess());
    glLightfv(GL_LIGHT0, GL_POSITION, kLight0Position);
    glEnable(GL_LIGHT0);
  } else {
    glDisable(GL_LIGHT0);
  }

  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  glShadeModel(shade == 0 ? GL_FLAT : GL_SMOOTH);

  // Light 2 stands at the eye's coordinates in the scene.
  if (light2 == 1) {
    glLightfv(GL_LIGHT2, GL_AMBIENT, kLight2Ambient);
    glLightfv(GL_LIGHT2, GL_DIFFUSE, kLight2Diffuse);
    glLightfv(GL_LIGHT2, GL_SPECULAR, kLight2Specular);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess());
    const GLfloat position[4] = {static_cast<GLfloat>(ex), static_cast<GLfloat>(ey),
                                 static_cast<GLfloat>(ez), 1.0f};
    glLightfv(GL_LIGHT2, GL_POSITION, position);
    glEnable(GL_LIGHT2);
  } else {
    glDisable(GL_LIGHT2);
  }
}

// Under the teapot lift: light 3 stands beside the robot's head, level with
// its eyes, following the robot's position but not its turn or head pitch.
void light3_phase() {
  if (light3 == 1) {
    glLightfv(GL_LIGHT3, GL_DIFFUSE, kLight3Diffuse);
    glLightfv(GL_LIGHT3, GL_SPECULAR, kLight3Specular);
    // Offsets in 64 bits, so that a robot at the end of the int range is fine.
    const GLfloat position[4] = {static_cast<GLfloat>(static_cast<long long>(forwardx) - 1), 1.0f,
                                 static_cast<GLfloat>(static_cast<long long>(forwardz) + 3), 1.0f};
    glLightfv(GL_LIGHT3, GL_POSITION, position);
    glEnable(GL_LIGHT3);
  } else {
    glDisable(GL_LIGHT3);
  }
}
