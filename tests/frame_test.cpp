// The frame's skeleton: projection, the camera and drag transforms in their
// order, a clean GL error state and a black sky, in both windows.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/matrix.h"
#include "support/window_test.h"

namespace {

using gltest::Mat;

constexpr double kPi = 3.14159265358979323846;

// Look-at matrix written out from its definition.
Mat look_at(const std::array<double, 3>& eye, const std::array<double, 3>& centre,
            const std::array<double, 3>& up) {
  auto sub = [](auto a, auto b) {
    return std::array<double, 3>{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
  };
  auto cross = [](auto a, auto b) {
    return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                 a[0] * b[1] - a[1] * b[0]};
  };
  auto norm = [](auto a) {
    const double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return std::array<double, 3>{a[0] / l, a[1] / l, a[2] / l};
  };
  auto dot = [](auto a, auto b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  const auto f = norm(sub(centre, eye));
  // Up may have any length, here 3, since norm() removes it; but it must not be parallel to f, and
  // eye must differ from centre, or norm() divides by zero.
  const auto s = norm(cross(f, up));
  const auto u = cross(s, f);
  // Column-major, as GL stores it: s, u and -f are the rows, and the last group of four moves the
  // eye to the origin. For eye (0, 2, 15) looking at the origin, dot(f, eye) is about -15.13, the
  // view-space z of the scene's centre.
  return {s[0], u[0], -f[0], 0, s[1],         u[1],         -f[1],       0,
          s[2], u[2], -f[2], 0, -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
}

Mat perspective(double fovy, double aspect, double n, double f) {
  // Half the angle in radians, hence 360 and not 180: 60 degrees gives tan 30 and t of about
  // 1.732.
  const double t = 1.0 / std::tan(fovy * kPi / 360);
  return {t / aspect,          0, 0, 0, 0, t, 0, 0, 0, 0, (f + n) / (n - f), -1, 0, 0,
          2 * f * n / (n - f), 0};
}

void expect_matrix_near(const Mat& want, const std::array<double, 16>& got) {
  // The drag transforms reach GL as floats, so exact equality with this double arithmetic cannot
  // be expected.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(want[i], got[i], 1e-4) << "element " << i;
}

using FrameTest = gltest::WindowTest;

struct ViewCase {
  const char* name;
  int eye[3];
  int centre[3];
  float x_angle, y_angle, scale;
};

TEST_F(FrameTest, ProjectionIsSixtyDegreesSquareNearTenthFarHundred) {
  const auto& f = gltest::draw_frame();
  expect_matrix_near(perspective(60, 1, 0.1, 100), f.projection);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(FrameTest, ViewMatrixIsCameraThenYawThenPitchThenScale) {
  // Rows with both angles nonzero tell yaw before pitch from the reverse order; scale 0 zeroes the
  // first three columns and leaves the camera's translation.
  const ViewCase cases[] = {
      {"start", {0, 2, 15}, {0, 0, 0}, 0, 0, 1},
      {"moved eye and centre", {5, -3, 9}, {2, 1, -4}, 0, 0, 1},
      {"yaw only", {0, 2, 15}, {0, 0, 0}, 35, 0, 1},
      {"yaw and pitch", {0, 2, 15}, {0, 0, 0}, 35, -70, 1},
      {"all three", {-4, 6, 12}, {1, 0, 2}, -120, 45, 2.5f},
      {"zero scale", {0, 2, 15}, {0, 0, 0}, 10, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ex = c.eye[0], ey = c.eye[1], ez = c.eye[2];
    cx = c.centre[0], cy = c.centre[1], cz = c.centre[2];
    x_angle = c.x_angle, y_angle = c.y_angle, scale_size = c.scale;
    const auto& f = gltest::draw_frame();
    // Nested in the order of display()'s calls, since each GL call multiplies on the right: a
    // vertex is scaled first and meets the camera last.
    const Mat want = gltest::mul(
        gltest::mul(
            gltest::mul(
                look_at({double(c.eye[0]), double(c.eye[1]), double(c.eye[2])},
                        {double(c.centre[0]), double(c.centre[1]), double(c.centre[2])}, {0, 3, 0}),
                gltest::rotate_y(c.x_angle)),
            gltest::rotate_x(c.y_angle)),
        gltest::scale(c.scale, c.scale, c.scale));
    expect_matrix_near(want, f.view);
  }
}

TEST_F(FrameTest, FrameIsCleanAndSkyIsOpaqueBlack) {
  const auto& f = gltest::draw_frame();
  EXPECT_TRUE(f.clean()) << f.errors.size() << " errors, first in step "
                         << (f.errors.empty() ? "" : f.errors[0].first);
  EXPECT_EQ(f.count, 1);
  // High above the back wall, nothing is drawn.
  double wx = 0, wy = 0;
  // From the starting camera this point lies about 0.85 of the way from the picture's middle to
  // its top edge, so it is on screen.
  ASSERT_TRUE(f.project(0, 12, -15, &wx, &wy));
  const int x = static_cast<int>(wx), y = static_cast<int>(wy);
  // A failed bound must end the test here, because y indexes the pixel array below.
  ASSERT_GE(y, 0);
  ASSERT_LT(y, 600);
  const std::size_t i = (static_cast<std::size_t>(y) * 600 + x) * 4;
  EXPECT_EQ(f.rgba[i], 0);
  EXPECT_EQ(f.rgba[i + 1], 0);
  EXPECT_EQ(f.rgba[i + 2], 0);
  EXPECT_EQ(f.rgba[i + 3], 255);
  GLboolean depth = GL_FALSE;
  glGetBooleanv(GL_DEPTH_TEST, &depth);
  EXPECT_EQ(depth, GL_TRUE);
}

TEST_F(FrameTest, InsetWindowDrawsTheSameFrameAtItsOwnSize) {
  add_inset();
  const auto& small = gltest::draw_frame();
  EXPECT_EQ(small.window, inset);
  EXPECT_EQ(small.viewport[2], 200);
  EXPECT_EQ(small.viewport[3], 200);
  // Copied, so that the comparison holds even if the next draw_frame() reuses the frame that
  // `small` refers to.
  const auto view_small = small.view;
  glutSetWindow(window);
  const auto& big = gltest::draw_frame();
  EXPECT_EQ(big.viewport[2], 600);
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(view_small[i], big.view[i]);
  EXPECT_TRUE(big.clean());
}

}  // namespace
