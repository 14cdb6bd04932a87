#include "render/floor.h"

#include <GL/glut.h>

#include <array>

#include "render/shapes.h"
#include "render/texture_loader.h"
#include "state/scene_state.h"

namespace {

struct Corner {
  float x, y, z;  // position
  float s, t;     // texture coordinates: image column, image row
};
using Quad = std::array<Corner, 4>;

// Floor square at y = -0.5: image rows run along z, row 0 lies at x = -10.
constexpr Quad kFloor{{
    {-10.0f, -0.5f, -10.0f, 0.0f, 0.0f},
    {-10.0f, -0.5f, 10.0f, 1.0f, 0.0f},
    {10.0f, -0.5f, 10.0f, 1.0f, 1.0f},
    {10.0f, -0.5f, -10.0f, 0.0f, 1.0f},
}};

// Back wall at z = -15: image rows run up the wall, row 0 stands at x = -10.
constexpr Quad kWall{{
    {-10.0f, 0.0f, -15.0f, 0.0f, 0.0f},
    {-10.0f, 10.0f, -15.0f, 1.0f, 0.0f},
    {10.0f, 10.0f, -15.0f, 1.0f, 1.0f},
    {10.0f, 0.0f, -15.0f, 0.0f, 1.0f},
}};

constexpr float kSlabScale[3] = {15.0f, 0.1f, 15.0f};
constexpr float kSlabAlpha = 0.2f;

// A filled yellow polygon; no normal is given, so it takes the current one.
void draw_quad(const Quad& quad, bool textured) {
  glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
  glBegin(GL_POLYGON);
  for (const Corner& c : quad) {
    if (textured) glTexCoord2f(c.s, c.t);
    glVertex3f(c.x, c.y, c.z);
  }
  glEnd();
}

// Loads the file, draws the quad with it and deletes the texture object
// again. A file that cannot be loaded leaves `texture` naming an object with
// no image, which GL draws untextured.
void draw_textured_quad(const char* filename, const Quad& quad) {
  LoadTexture(filename, 1);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  draw_quad(quad, true);
  glDeleteTextures(1, &texture);
}

}  // namespace

void draw_floor(float r, float g, float b) {
  const bool textured = texon == 1;

  if (textured)
    draw_textured_quad("texture.raw", kFloor);
  else
    draw_quad(kFloor, false);

  if (textured) {
    draw_textured_quad("texture2.raw", kWall);
    glDisable(GL_TEXTURE_2D);
  } else {
    draw_quad(kWall, false);
  }

  // The slab's scale stays on the matrix; the caller's pop removes it.
  glScalef(kSlabScale[0], kSlabScale[1], kSlabScale[2]);
  glColor4f(r, g, b, kSlabAlpha);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  shape_cube(1.0);
}
