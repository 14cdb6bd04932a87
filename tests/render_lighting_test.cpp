// Lights 0, 2 and 3 on the real renderer: their switches, colours and
// positions under the frame's matrices, the front material that light 0's
// switch sets with `shiny` clamped to GL's range, the global ambient alone,
// light 3's place after the objects, and the shade model on screen.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/render_support.h"

namespace {

using gltest::Mat;
using gltest::Rgb;
using Vec4 = std::array<float, 4>;

Vec4 light(GLenum id, GLenum param) {
  Vec4 v{};
  glGetLightfv(id, param, v.data());
  return v;
}

Vec4 material(GLenum face, GLenum param) {
  Vec4 v{};
  glGetMaterialfv(face, param, v.data());
  return v;
}

bool enabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

void expect_vec(const Vec4& got, const Vec4& want, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " [" << i << "]";
}

// A scene point in eye coordinates: where GL keeps a light's position.
Vec4 eye_point(const Mat& m, double x, double y, double z) {
  const auto p = gltest::apply(m, {x, y, z, 1});
  return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
          static_cast<float>(p[3])};
}

class LightingTest : public rendertest::SceneFixture {};

TEST_F(LightingTest, EachLightFollowsItsSwitchWithItsOwnColours) {
  for (int bits = 0; bits < 8; ++bits) {
    light1 = bits & 1, light2 = (bits >> 1) & 1, light3 = (bits >> 2) & 1;
    SCOPED_TRACE("light1 " + std::to_string(light1) + ", light2 " + std::to_string(light2) +
                 ", light3 " + std::to_string(light3));
    frame();
    EXPECT_TRUE(enabled(GL_LIGHTING));
    EXPECT_TRUE(enabled(GL_COLOR_MATERIAL));
    EXPECT_EQ(enabled(GL_LIGHT0), light1 == 1);
    EXPECT_EQ(enabled(GL_LIGHT2), light2 == 1);
    EXPECT_EQ(enabled(GL_LIGHT3), light3 == 1);
    // Light 0 keeps GL's colours for it.
    expect_vec(light(GL_LIGHT0, GL_AMBIENT), {0, 0, 0, 1}, "light 0 ambient");
    expect_vec(light(GL_LIGHT0, GL_DIFFUSE), {1, 1, 1, 1}, "light 0 diffuse");
    expect_vec(light(GL_LIGHT0, GL_SPECULAR), {1, 1, 1, 1}, "light 0 specular");
    if (light2 == 1) {
      expect_vec(light(GL_LIGHT2, GL_AMBIENT), {0, 0, 1, 1}, "light 2 ambient");
      expect_vec(light(GL_LIGHT2, GL_DIFFUSE), {0, 1, 0, 0}, "light 2 diffuse");
      expect_vec(light(GL_LIGHT2, GL_SPECULAR), {0, 1, 0, 1}, "light 2 specular");
    }
    if (light3 == 1) {
      expect_vec(light(GL_LIGHT3, GL_AMBIENT), {0, 0, 0, 1}, "light 3 ambient");
      expect_vec(light(GL_LIGHT3, GL_DIFFUSE), {0, 1, 0, 0}, "light 3 diffuse");
      expect_vec(light(GL_LIGHT3, GL_SPECULAR), {0, 1, 0, 0}, "light 3 specular");
    }
    if (light1 == 1) expect_vec(material(GL_FRONT, GL_SPECULAR), {0, 1, 0, 0}, "front specular");
  }
}

struct PlaceCase {
  const char* name;
  std::function<void()> arrange;
};

// Lights 0 and 2 are placed under the view matrix, light 3 under the view
// matrix and the teapot lift: they follow the eye, the robot's position and
// the drag, but not the robot's turn or head pitch.
TEST_F(LightingTest, LightPositionsFollowTheSceneState) {
  const PlaceCase cases[] = {
      {"start", [] {}},
      {"eye moved", [] { ex = 4, ey = -1, ez = 9; }},
      {"robot walked, turned and nodding",
       [] { forwardx = -5, forwardz = 6, turn = 90, headangle = 30; }},
      {"scene dragged and scaled", [] { x_angle = 40, y_angle = -25, scale_size = 2; }},
      {"robot at the ends of the int range", [] { forwardx = INT_MIN, forwardz = INT_MAX; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gltest::restore_scene_state();
    light2 = 1;
    c.arrange();
    const auto& f = frame();
    const Mat lifted = gltest::mul(f.view, gltest::translate(0, 1, 0));
    expect_vec(light(GL_LIGHT0, GL_POSITION), eye_point(f.view, 1, 1, 1), "light 0");
    expect_vec(light(GL_LIGHT2, GL_POSITION), eye_point(f.view, ex, ey, ez), "light 2");
    const double x3 = static_cast<double>(forwardx) - 1, z3 = static_cast<double>(forwardz) + 3;
    const Vec4 want3 = eye_point(lifted, x3, 1, z3);
    const Vec4 got3 = light(GL_LIGHT3, GL_POSITION);
    // Far out a float keeps some 7 digits.
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(got3[i], want3[i], 1e-4 + 1e-6 * std::abs(want3[i])) << "light 3 [" << i << "]";
  }
}

TEST_F(LightingTest, SwitchingALightOffKeepsItsSettingsAndOnAgainRenewsThePosition) {
  light2 = 1;
  frame();
  const Vec4 before = light(GL_LIGHT2, GL_POSITION);
  light2 = 0, ex = 7;
  frame();
  EXPECT_FALSE(enabled(GL_LIGHT2));
  expect_vec(light(GL_LIGHT2, GL_POSITION), before, "position while off");
  expect_vec(light(GL_LIGHT2, GL_AMBIENT), {0, 0, 1, 1}, "ambient while off");
  light2 = 1;
  const auto& f = frame();
  EXPECT_TRUE(enabled(GL_LIGHT2));
  expect_vec(light(GL_LIGHT2, GL_POSITION), eye_point(f.view, 7, ey, ez), "position on again");
}

struct ShinyCase {
  int shiny;
  float want;
};

// The front material gets `shiny` clamped to 0..128 from light 0's switch and
// from light 2's; the back material is never touched.
TEST_F(LightingTest, ShininessGoesToTheFrontMaterialClampedToGLsRange) {
  const ShinyCase cases[] = {{INT_MIN, 0}, {-5, 0},    {0, 0},     {1, 1},
                             {37, 37},     {128, 128}, {129, 128}, {INT_MAX, 128}};
  for (int which : {1, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("light" + std::to_string(which) + " on, shiny " + std::to_string(c.shiny));
      light1 = which == 1, light2 = which == 2;
      shiny = c.shiny;
      frame();
      EXPECT_FLOAT_EQ(material(GL_FRONT, GL_SHININESS)[0], c.want);
      EXPECT_FLOAT_EQ(material(GL_BACK, GL_SHININESS)[0], 0.0f);
      expect_vec(material(GL_BACK, GL_SPECULAR), {0, 0, 0, 1}, "back specular");
    }
  }
  // With both off the material keeps what the last frame gave it.
  light1 = 1, light2 = 0, shiny = 50;
  frame();
  light1 = 0, shiny = 10;
  frame();
  EXPECT_FLOAT_EQ(material(GL_FRONT, GL_SHININESS)[0], 50.0f);
}

// The first cube's front face, lit by light 0: at shininess 0 the green
// highlight covers it, at 128 it is gone; values past either end look the same
// as that end.
TEST_F(LightingTest, ShinyNarrowsTheGreenHighlightOnScreen) {
  auto cube = [this](int value) {
    shiny = value;
    return frame().at(-0.35, 0.3, 0.5);
  };
  const Rgb wide = cube(0), narrow = cube(128);
  EXPECT_GT(wide.g, narrow.g + 100) << rendertest::describe(wide) << rendertest::describe(narrow);
  EXPECT_TRUE(rendertest::lit_blue(narrow)) << rendertest::describe(narrow);
  const Rgb below = cube(-20), above = cube(500);
  EXPECT_EQ(rendertest::describe(below), rendertest::describe(wide));
  EXPECT_EQ(rendertest::describe(above), rendertest::describe(narrow));
}

bool near_fifth(int v) { return v >= 48 && v <= 54; }  // 0.2 of 255, as GL rounds it
bool near_zero(int v) { return v <= 3; }

// No light on: GL's global ambient (0.2) times each colour, dim but not black.
TEST_F(LightingTest, AllLightsOffLeaveOnlyTheGlobalAmbient) {
  light1 = light2 = light3 = 0;
  texon = 0;
  const auto& f = frame();
  const Rgb cube = f.at(-0.35, 0.3, 0.5), leg = f.at(2, 1, 2), eye = f.at(0.5, 2, 3);
  const Rgb wall = f.at(5, 5, -15);
  EXPECT_TRUE(near_zero(cube.r) && near_zero(cube.g) && near_fifth(cube.b))
      << rendertest::describe(cube);
  EXPECT_TRUE(near_zero(leg.r) && near_fifth(leg.g) && near_zero(leg.b))
      << rendertest::describe(leg);
  EXPECT_TRUE(near_fifth(eye.r) && near_zero(eye.g) && near_zero(eye.b))
      << rendertest::describe(eye);
  EXPECT_TRUE(near_fifth(wall.r) && near_fifth(wall.g) && near_zero(wall.b))
      << rendertest::describe(wall);
}

// Light 3 is set after the objects: a change of its switch reaches the
// robot in the same frame and the other objects one frame later. Light 0's
// switch is on for the first frame only, to give the material its green
// highlight colour, which light 3 then shows on the cube.
TEST_F(LightingTest, Light3ReachesTheObjectsOneFrameAfterTheRobot) {
  auto cube_and_leg = [this] {
    const auto& f = frame();
    return std::pair<Rgb, Rgb>{f.at(-0.35, 0.3, 0.5), f.at(0, 1, 2)};
  };
  light1 = 1, light3 = 1;
  cube_and_leg();
  light1 = 0, light3 = 0;
  const auto [cube_b, leg_b] = cube_and_leg();  // light 3 off since this frame's robot
  const auto [cube_c, leg_c] = cube_and_leg();  // and for the whole frame
  EXPECT_GT(cube_b.g, cube_c.g + 100)
      << rendertest::describe(cube_b) << rendertest::describe(cube_c);
  EXPECT_EQ(rendertest::describe(leg_b), rendertest::describe(leg_c));

  light3 = 1;
  const auto [cube_d, leg_d] = cube_and_leg();  // robot lit, objects not yet
  const auto [cube_e, leg_e] = cube_and_leg();
  EXPECT_EQ(rendertest::describe(cube_d), rendertest::describe(cube_c));
  EXPECT_GT(cube_e.g, cube_d.g + 100)
      << rendertest::describe(cube_e) << rendertest::describe(cube_d);
  EXPECT_GT(leg_d.g, leg_c.g + 50) << rendertest::describe(leg_d) << rendertest::describe(leg_c);
}

// The untextured floor is one polygon: flat, it is one colour; smooth, its
// colour runs from the lit far side to the dim near side.
TEST_F(LightingTest, FlatShadingGivesThePolygonOneColour) {
  texon = 0;
  ex = 0, ey = 12, ez = 16;
  const std::array<std::array<double, 2>, 4> spots{{{-8, -6}, {8, -6}, {-8, 6}, {8, 6}}};
  for (int model : {0, 1}) {
    SCOPED_TRACE(model == 0 ? "flat" : "smooth");
    shade = model;
    const auto& f = frame();
    GLint got = 0;
    glGetIntegerv(GL_SHADE_MODEL, &got);
    EXPECT_EQ(got, model == 0 ? GL_FLAT : GL_SMOOTH);
    int low = 255, high = 0;
    for (const auto& s : spots) {
      const Rgb c = f.at(s[0], -0.5, s[1]);
      EXPECT_TRUE(rendertest::lit_yellow(c)) << rendertest::describe(c);
      low = std::min(low, c.g), high = std::max(high, c.g);
    }
    if (model == 0)
      EXPECT_EQ(low, high);
    else
      EXPECT_GT(high - low, 30);
  }
}

}  // namespace
