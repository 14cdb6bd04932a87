// Helpers for the rendering tests: spies on the texture loader, texture
// names, redisplay requests and the loader's buffer (link-time wraps), a
// temporary working folder for texture files, test images, matrices, and
// colour families that allow for lit and textured colours.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/gl_test.h"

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

using Bytes = std::vector<unsigned char>;

// A fresh temporary folder that is the working directory while it lives.
class WorkDir {
 public:
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const Bytes& bytes) const;
  void remove(const std::string& name) const;
  // Copies the program's own texture.raw and texture2.raw in.
  void copy_program_textures() const;

 private:
  std::string old_cwd_;
  std::string path_;
};

Bytes read_file(const std::string& path);

// A 256 x 256 RGB image with four quadrants: rows 0-127 or 128-255 crossed
// with columns 0-127 or 128-255.
Bytes quadrants(gltest::Rgb row_lo_col_lo, gltest::Rgb row_lo_col_hi, gltest::Rgb row_hi_col_lo,
                gltest::Rgb row_hi_col_hi);

// Column-major 4 x 4 matrices, as GL stores them.
using Mat = std::array<double, 16>;
Mat mul(const Mat& a, const Mat& b);
Mat translate(double x, double y, double z);
Mat rotate_x(double deg);
Mat rotate_y(double deg);
Mat scale(double x, double y, double z);
std::array<double, 4> apply(const Mat& m, const std::array<double, 4>& p);
Mat mat(const std::array<double, 16>& m);

// A fixture with a fresh 600 x 600 window, the start scene state, a clean
// spy and a working folder with the program's textures.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Draws a frame and fails the test if any step raised a GL error.
  const gltest::Frame& frame();
  int window = 0;
  WorkDir dir;
};

std::string describe(const gltest::Rgb& c);
std::string describe_errors(const gltest::Frame& f);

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
