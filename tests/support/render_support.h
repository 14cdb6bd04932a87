// Helpers for the rendering tests: spies on the texture loader, texture
// names, redisplay requests and the loader's buffer (link-time wraps), a
// scene fixture, and colour families that allow for lit and textured
// colours.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/gl_test.h"
#include "support/matrix.h"
#include "support/texture_files.h"
#include "support/window_test.h"

namespace rendertest {

// What the wrapped calls saw since the last reset_spy().
struct Spy {
  std::vector<std::pair<std::string, int>> loads;  // LoadTexture(filename, wrap)
  std::vector<GLuint> generated;                   // names made by glGenTextures
  std::vector<int> redisplays;                     // window current at each glutPostRedisplay
};
Spy& spy();
void reset_spy();

// While set, the loader's pixel buffer cannot be had.
void fail_texture_buffer(bool fail);

// The window fixture with a 600 x 600 window, the program's textures and a
// clean spy.
class SceneFixture : public gltest::WindowTest {
 protected:
  SceneFixture() : WindowTest({600, false, gltest::Textures::kProgram}) {}
  void SetUp() override;
  void TearDown() override;
};

std::string describe(const gltest::Rgb& c);

// Colour families for lit, textured and blended colours, down to GL's
// global ambient alone (a fifth of the colour, 51 of 255). The lighting adds
// green highlights, so blue objects may carry much green: "blue" only asks
// that blue clearly lead red.
bool lit_blue(const gltest::Rgb& c);    // blue, at least twice the red
bool lit_green(const gltest::Rgb& c);   // green, at least twice the red and the blue
bool lit_red(const gltest::Rgb& c);     // red, at least twice the green and the blue
bool lit_yellow(const gltest::Rgb& c);  // red and green, blue under half of either
bool dark(const gltest::Rgb& c);        // every channel under 25

}  // namespace rendertest
