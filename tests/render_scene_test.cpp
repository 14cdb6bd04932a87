// The object phase, the robot phase and draw_floor on the real renderer:
// where each object lands on screen, the robot's poses, wire mode, the
// floor's and wall's images and their orientation, the slab, the GL state a
// frame leaves and the redisplay requests of the continuous redraw.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "render/floor.h"
#include "render/texture_loader.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/render_support.h"

namespace {

using gltest::Rgb;
using rendertest::spy;

using Family = bool (*)(const Rgb&);

struct Probe {
  const char* what;
  double x, y, z;  // scene coordinates
  Family family;
  const char* family_name;
};

#define PROBE(what, x, y, z, family) \
  Probe { what, x, y, z, rendertest::family, #family }

void expect_probes(const gltest::Frame& f, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    const Rgb c = f.at(p.x, p.y, p.z);
    EXPECT_TRUE(p.family(c)) << p.what << " at (" << p.x << ", " << p.y << ", " << p.z << ") is "
                             << rendertest::describe(c) << ", not " << p.family_name;
  }
}

// The translucent sphere over the black sky: a dim grey (with the green
// highlight), never the yellow wall that lies behind it.
bool glass(const Rgb& c) { return c.r > 10 && c.b > 10 && std::abs(c.r - c.b) < 20 && c.g < 128; }

// Only GL's global ambient light: each surface at a fifth of its colour.
void lights_off() { light1 = light2 = light3 = 0; }

// High above the front edge, so that the whole floor and wall are in view.
void raised_camera() { ex = 0, ey = 12, ez = 16; }

class SceneTest : public rendertest::SceneFixture {};

TEST_F(SceneTest, StartViewShowsEveryObjectInItsPlaceAndColour) {
  const auto& f = frame();
  expect_probes(f, {
                       PROBE("first cube", -0.35, 0.3, 0.5, lit_blue),
                       PROBE("second cube", 3, 0.3, 0.5, lit_blue),
                       PROBE("teapot", 0.4, 1, 0, lit_blue),
                       PROBE("pair 1 lower", -3, 1, 7, lit_blue),
                       PROBE("pair 1 upper", -3, 2, 7, lit_blue),
                       PROBE("pair 2 lower", 4, 1, 7, lit_blue),
                       PROBE("pair 2 upper", 4, 2, 7, lit_blue),
                       PROBE("pair 3 lower", 4, 1, -3, lit_blue),
                       PROBE("pair 3 upper", 4, 2, -3, lit_blue),
                       PROBE("pair 4 lower", -3, 1, -3, lit_blue),
                       PROBE("pair 4 upper", -3, 2, -3, lit_blue),
                       PROBE("back wall, left", -5, 5, -15, lit_yellow),
                       PROBE("back wall, right", 5, 5, -15, lit_yellow),
                       PROBE("floor", 6, -0.5, -2, lit_yellow),
                       PROBE("left leg", 0, 1, 2, lit_green),
                       PROBE("right leg", 2, 1, 2, lit_green),
                       PROBE("head", 1, 2, 2.5, lit_green),
                       PROBE("left eye", 0.5, 2, 3, lit_red),
                       PROBE("right eye", 1.5, 2, 3, lit_red),
                       PROBE("sky", 0, 13, -15, dark),
                   });
  const Rgb sphere = f.at(0, 5, 0);
  EXPECT_TRUE(glass(sphere)) << "translucent sphere is " << rendertest::describe(sphere);
}

TEST_F(SceneTest, InsetWindowShowsTheSameScene) {
  add_inset();
  const auto& f = frame();
  EXPECT_EQ(f.window, inset);
  EXPECT_EQ(f.viewport[2], 200);
  expect_probes(f, {
                       PROBE("second cube", 3, 0.3, 0.5, lit_blue),
                       PROBE("pair 1 lower", -3, 1, 7, lit_blue),
                       PROBE("back wall", 5, 5, -15, lit_yellow),
                       PROBE("floor", 6, -0.5, -2, lit_yellow),
                       PROBE("right leg", 2, 1, 2, lit_green),
                       PROBE("head", 1, 2, 2.5, lit_green),
                       PROBE("sky", 0, 13, -15, dark),
                   });
}

struct PoseCase {
  const char* name;
  int forwardx, forwardz, turn, headangle;
  std::vector<Probe> probes;
};

// With the lights off every part shows its own colour, so a red eye cannot
// turn yellow under a highlight.
TEST_F(SceneTest, RobotPartsFollowItsPositionTurnAndHeadAngle) {
  const PoseCase cases[] = {
      {"start",
       0,
       0,
       0,
       0,
       {PROBE("leg", 0, 1, 2, lit_green), PROBE("leg", 2, 1, 2, lit_green),
        PROBE("cone", 1, 2, 2.5, lit_green), PROBE("eye", 0.5, 2, 3, lit_red),
        PROBE("eye", 1.5, 2, 3, lit_red)}},
      {"turn 90 faces +x",
       0,
       0,
       90,
       0,
       {PROBE("leg", 2, 1, 0, lit_green), PROBE("leg", 2, 1, -2, lit_green),
        PROBE("cone", 3, 2, -1, lit_green), PROBE("near eye", 3, 2, -0.5, lit_red),
        PROBE("where the head stood", 1, 2, 2.5, lit_yellow)}},
      {"turn 450 is drawn as 90",
       0,
       0,
       450,
       0,
       {PROBE("leg", 2, 1, -2, lit_green), PROBE("near eye", 3, 2, -0.5, lit_red)}},
      {"turn -270 is drawn as 90",
       0,
       0,
       -270,
       0,
       {PROBE("leg", 2, 1, -2, lit_green), PROBE("near eye", 3, 2, -0.5, lit_red)}},
      {"head down 30",
       0,
       0,
       0,
       30,
       {PROBE("leg", 0, 1, 2, lit_green), PROBE("leg", 2, 1, 2, lit_green),
        PROBE("cone", 1, 0.366, 3.098, lit_green), PROBE("eye", 0.5, 0.366, 3.098, lit_red),
        PROBE("eye", 1.5, 0.366, 3.098, lit_red)}},
      {"head up 30",
       0,
       0,
       0,
       -30,
       {PROBE("cone", 1, 3.366, 2.098, lit_green), PROBE("eye", 0.5, 3.366, 2.098, lit_red),
        PROBE("eye", 1.5, 3.366, 2.098, lit_red)}},
      {"walked to (-1, 5)",
       -1,
       5,
       0,
       0,
       {PROBE("leg", -1, 1, 7, lit_green), PROBE("leg", 1, 1, 7, lit_green),
        PROBE("cone", 0, 2, 7.5, lit_green), PROBE("eye", -0.5, 2, 8, lit_red),
        PROBE("eye", 0.5, 2, 8, lit_red)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gltest::restore_scene_state();
    lights_off();
    forwardx = c.forwardx, forwardz = c.forwardz, turn = c.turn, headangle = c.headangle;
    expect_probes(frame(), c.probes);
  }
}

// The frame ends in the robot frame: view matrix, teapot lift, the robot's
// position and its yaw reduced to one turn, exactly, even where a float
// would round the whole angle.
TEST_F(SceneTest, RobotFrameStandsOnTheTeapotLiftWithTheExactYaw) {
  struct YawCase {
    int turn;
    double degrees;
  };
  // The ends of the int range: in reliability_turn_limit_test.cpp's table.
  const YawCase cases[] = {{0, 0}, {90, 90}, {-90, -90}, {450, 90}, {-3630, -30}, {16777217, 137}};
  forwardx = 3, forwardz = -2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turn);
    turn = c.turn;
    const auto& f = frame();
    const gltest::Mat want = gltest::mul(
        gltest::mul(gltest::mul(f.view, gltest::translate(0, 1, 0)), gltest::translate(3, 0, -2)),
        gltest::rotate_y(c.degrees));
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(f.at_swap[i], want[i], 1e-5) << "element " << i;
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
  }
}

TEST_F(SceneTest, WireModeSeesThroughShapesButFloorAndWallStayFilled) {
  wireframe = 1;
  const auto& f = frame();
  expect_probes(f, {
                       PROBE("floor behind the second cube", 3, 0.3, 0.5, lit_yellow),
                       PROBE("floor behind the first cube", -0.35, 0.3, 0.5, lit_yellow),
                       PROBE("floor", 6, -0.5, -2, lit_yellow),
                       PROBE("back wall", 5, 5, -15, lit_yellow),
                   });
  GLboolean blend = GL_FALSE;
  glGetBooleanv(GL_BLEND, &blend);
  EXPECT_TRUE(blend);
}

// Quadrant images, told apart by their colours once lit yellow multiplies
// them: red stays red, green green, white turns yellow and blue black.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kWhite{255, 255, 255}, kBlue{0, 0, 255};

void write_quadrant_textures(const gltest::WorkDir& dir) {
  dir.write("texture.raw", gltest::quadrants(kRed, kGreen, kWhite, kBlue));
  dir.write("texture2.raw", gltest::quadrants(kGreen, kRed, kBlue, kWhite));
}

// Floor: image rows run along z from x = -10 (row 0), columns from z = -10.
// Probes stay outside the slab's footprint (|x| > 7.5).
std::vector<Probe> floor_probes(bool textured) {
  if (!textured)
    return {
        PROBE("floor x-z-", -8, -0.5, -6, lit_yellow), PROBE("floor x-z+", -8, -0.5, 6, lit_yellow),
        PROBE("floor x+z-", 8, -0.5, -6, lit_yellow), PROBE("floor x+z+", 8, -0.5, 6, lit_yellow)};
  return {PROBE("floor rows 0-127, columns 0-127", -8, -0.5, -6, lit_red),
          PROBE("floor rows 0-127, columns 128-255", -8, -0.5, 6, lit_green),
          PROBE("floor rows 128-255, columns 0-127", 8, -0.5, -6, lit_yellow),
          PROBE("floor rows 128-255, columns 128-255", 8, -0.5, 6, dark)};
}

// Wall: image rows run up the wall from y = 0, row 0 standing at x = -10.
std::vector<Probe> wall_probes(bool textured) {
  if (!textured)
    return {PROBE("wall x-y-", -8, 2, -15, lit_yellow), PROBE("wall x-y+", -8, 8, -15, lit_yellow),
            PROBE("wall x+y-", 8, 2, -15, lit_yellow), PROBE("wall x+y+", 8, 8, -15, lit_yellow)};
  return {PROBE("wall rows 0-127, columns 0-127", -8, 2, -15, lit_green),
          PROBE("wall rows 0-127, columns 128-255", -8, 8, -15, lit_red),
          PROBE("wall rows 128-255, columns 0-127", 8, 2, -15, dark),
          PROBE("wall rows 128-255, columns 128-255", 8, 8, -15, lit_yellow)};
}

void expect_no_texture_alive() {
  for (GLuint name : spy().generated) EXPECT_FALSE(glIsTexture(name)) << "texture " << name;
  GLboolean on = GL_TRUE;
  glGetBooleanv(GL_TEXTURE_2D, &on);
  EXPECT_FALSE(on) << "GL_TEXTURE_2D left on";
}

TEST_F(SceneTest, FloorAndWallShowTheirOwnImagesTheRightWayRound) {
  write_quadrant_textures(dir);
  raised_camera();
  const auto& f = frame();
  expect_probes(f, floor_probes(true));
  expect_probes(f, wall_probes(true));

  using Load = std::pair<std::string, int>;
  EXPECT_EQ(spy().loads, (std::vector<Load>{{"texture.raw", 1}, {"texture2.raw", 1}}));
  ASSERT_EQ(spy().generated.size(), 2u);
  EXPECT_EQ(texture, spy().generated[1]) << "the wall's name is the last one made";
  expect_no_texture_alive();
}

TEST_F(SceneTest, MissingFileLeavesOnlyItsSurfacePlain) {
  struct MissingCase {
    const char* missing;
    bool floor_textured, wall_textured;
  };
  const MissingCase cases[] = {
      {"texture.raw", false, true},
      {"texture2.raw", true, false},
  };
  raised_camera();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    write_quadrant_textures(dir);
    dir.remove(c.missing);
    rendertest::reset_spy();
    const auto& f = frame();
    expect_probes(f, floor_probes(c.floor_textured));
    expect_probes(f, wall_probes(c.wall_textured));
    EXPECT_EQ(spy().loads.size(), 2u);
    expect_no_texture_alive();
  }
  // Neither file: in reliability_textures_test.cpp's table of both files unusable.
}

// The program's own images: a band along row 0, another along column 0 and
// a blue (on screen: dark) corner where they meet.
TEST_F(SceneTest, ProgramTexturesShowTheirOrientationMarks) {
  const auto floor_image = gltest::read_file(std::string(VIEWER_TEXTURE_DIR) + "/texture.raw");
  const auto wall_image = gltest::read_file(std::string(VIEWER_TEXTURE_DIR) + "/texture2.raw");
  EXPECT_EQ(floor_image.size(), kTextureBytes);
  EXPECT_EQ(wall_image.size(), kTextureBytes);
  EXPECT_NE(floor_image, wall_image);

  raised_camera();
  expect_probes(frame(), {
                             PROBE("floor row 0 band", -9.2, -0.5, -5, lit_red),
                             PROBE("floor column 0 band", 3, -0.5, -9.2, lit_green),
                             PROBE("floor corner", -9.5, -0.5, -9.5, dark),
                             PROBE("wall row 0 band", -9.2, 6, -15, lit_green),
                             PROBE("wall column 0 band", 3, 0.4, -15, lit_red),
                             PROBE("wall corner", -9.5, 0.4, -15, dark),
                         });
}

TEST_F(SceneTest, TexturingOffOpensNoFileAndTouchesNoTextureState) {
  write_quadrant_textures(dir);
  // Texture state of the test's own that a frame without texturing keeps.
  GLuint own = 0;
  glGenTextures(1, &own);
  glBindTexture(GL_TEXTURE_2D, own);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  texon = 0;
  texture = 77;
  rendertest::reset_spy();
  raised_camera();

  const auto& f = frame();
  EXPECT_TRUE(spy().loads.empty());
  EXPECT_TRUE(spy().generated.empty());
  EXPECT_EQ(texture, 77u);
  GLint bound = 0, env = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  EXPECT_EQ(bound, static_cast<GLint>(own));
  EXPECT_EQ(env, GL_REPLACE);
  EXPECT_TRUE(glIsTexture(own));
  expect_probes(f, floor_probes(false));
  expect_probes(f, wall_probes(false));
}

// The slab lies over the floor within |x|, |z| < 7.5: solid, it changes the
// colour of the floor seen through it; as a wire box it leaves it alone.
TEST_F(SceneTest, SlabCoversTheMiddleOfTheFloorAndTurnsToWire) {
  texon = 0;
  raised_camera();
  struct Spot {
    double x, z;
    bool under_slab;
  };
  const Spot spots[] = {{-6, 0, true}, {6, 0, true}, {-6, 5, true}, {8, 6, false}, {-8, -6, false}};
  std::vector<Rgb> solid, wire;
  for (const auto& s : spots) solid.push_back(frame().at(s.x, -0.5, s.z));
  wireframe = 1;
  for (const auto& s : spots) wire.push_back(frame().at(s.x, -0.5, s.z));
  for (std::size_t i = 0; i < std::size(spots); ++i) {
    SCOPED_TRACE(i);
    const int change = std::abs(solid[i].r - wire[i].r) + std::abs(solid[i].g - wire[i].g) +
                       std::abs(solid[i].b - wire[i].b);
    if (spots[i].under_slab)
      EXPECT_GT(change, 15) << rendertest::describe(solid[i]) << rendertest::describe(wire[i]);
    else
      EXPECT_EQ(change, 0) << rendertest::describe(solid[i]) << rendertest::describe(wire[i]);
    EXPECT_TRUE(rendertest::lit_yellow(wire[i])) << "floor filled in wire mode";
  }
}

// What blending shows: with only the global ambient the floor is (51, 51, 0)
// and the slab's red (51, 0, 0), so through the slab, one face of 20% opacity
// in front of it, the floor keeps its red and loses a fifth of its green.
// Another blend function, or none, shows another colour.
TEST_F(SceneTest, SlabTintsTheFloorSeenThroughIt) {
  lights_off();
  texon = 0;
  raised_camera();
  const double spots[][2] = {{-6, 0}, {6, 0}, {-6, 5}, {3, -6}};
  std::vector<Rgb> solid, wire;
  for (const auto& s : spots) solid.push_back(frame().at(s[0], -0.5, s[1]));
  wireframe = 1;
  for (const auto& s : spots) wire.push_back(frame().at(s[0], -0.5, s[1]));
  for (std::size_t i = 0; i < std::size(spots); ++i) {
    SCOPED_TRACE(rendertest::describe(solid[i]) + " through the slab, " +
                 rendertest::describe(wire[i]) + " without it");
    EXPECT_TRUE(rendertest::lit_yellow(wire[i]));
    EXPECT_NEAR(solid[i].r, wire[i].r, 1);
    EXPECT_NEAR(solid[i].g, 0.8 * wire[i].g, 1.5);
    EXPECT_EQ(solid[i].b, wire[i].b);
  }
}

// draw_floor on its own: what its caller finds afterwards.
TEST_F(SceneTest, DrawFloorLeavesTheSlabsScaleColourAndBlending) {
  write_quadrant_textures(dir);
  for (int tex : {0, 1}) {
    for (int wire : {0, 1}) {
      SCOPED_TRACE("texon " + std::to_string(tex) + ", wireframe " + std::to_string(wire));
      texon = tex, wireframe = wire;
      texture = 77;
      rendertest::reset_spy();
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glDisable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ZERO);

      draw_floor(0.25f, 0.5f, 0.75f);

      GLfloat colour[4] = {};
      glGetFloatv(GL_CURRENT_COLOR, colour);
      EXPECT_FLOAT_EQ(colour[0], 0.25f);
      EXPECT_FLOAT_EQ(colour[1], 0.5f);
      EXPECT_FLOAT_EQ(colour[2], 0.75f);
      EXPECT_FLOAT_EQ(colour[3], 0.2f);
      std::array<double, 16> m{};
      glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
      const auto want = gltest::scale(15, 0.1, 15);
      for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-6) << "element " << i;
      // Blending stays on for what follows (the blend function's effect:
      // SlabTintsTheFloorSeenThroughIt).
      GLboolean blend = GL_FALSE;
      glGetBooleanv(GL_BLEND, &blend);
      EXPECT_TRUE(blend);
      expect_no_texture_alive();
      if (tex == 1) {
        ASSERT_EQ(spy().generated.size(), 2u);
        EXPECT_EQ(texture, spy().generated[1]);
      } else {
        EXPECT_EQ(texture, 77u);
        EXPECT_TRUE(spy().loads.empty());
      }
      EXPECT_EQ(gltest::error_names(gltest::drain_errors()), "");
    }
  }
}

int g_redraws = 0;
void count_redraw() { ++g_redraws; }

using Clock = std::chrono::steady_clock;

// Runs GLUT's event loop until `done` holds or `limit` has passed, whichever
// comes first; a loaded machine may deliver the window's X events late.
void run_events_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (!done() && Clock::now() < until) {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// draw_cone and draw_legs each ask for the next frame of the window being
// drawn, and GLUT redraws it without any other event. The counting display
// callback asks for nothing, so exactly one redraw follows.
TEST_F(SceneTest, EachFrameAsksForTheNextFrameOfItsWindow) {
  // GLUT redraws no window that another covers whole, so this one moves away
  // from the screen's corner, where the other tests open theirs.
  glutPositionWindow(1000, 760);
  glutReshapeWindow(240, 240);
  add_inset();
  for (int w : {window, inset}) {
    SCOPED_TRACE(w);
    glutSetWindow(w);
    glutDisplayFunc(count_redraw);
    // Let the window's own exposure redraws pass first: quiet for 150 ms.
    auto quiet_since = Clock::now();
    int seen = g_redraws;
    run_events_until(
        [&] {
          if (g_redraws != seen) seen = g_redraws, quiet_since = Clock::now();
          return Clock::now() - quiet_since > std::chrono::milliseconds(150);
        },
        std::chrono::seconds(3));

    rendertest::reset_spy();
    frame();
    EXPECT_EQ(spy().redisplays, (std::vector<int>{w, w}));

    g_redraws = 0;
    run_events_until([] { return g_redraws > 0; }, std::chrono::seconds(3));
    EXPECT_EQ(g_redraws, 1);
    run_events_until([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(g_redraws, 1) << "redraws went on with no frame asking for them";
  }
}

// Every combination of the drawing switches draws cleanly, in both windows,
// and leaves the GL state the switches say.
TEST_F(SceneTest, EverySwitchCombinationDrawsCleanlyAndLeavesTheStatedState) {
  add_inset();
  for (int bits = 0; bits < 64; ++bits) {
    wireframe = bits & 1, shade = (bits >> 1) & 1, texon = (bits >> 2) & 1;
    light1 = (bits >> 3) & 1, light2 = (bits >> 4) & 1, light3 = (bits >> 5) & 1;
    for (int w : {window, inset}) {
      SCOPED_TRACE("window " + std::to_string(w) + ", switches " + std::to_string(bits));
      glutSetWindow(w);
      rendertest::reset_spy();
      frame();
      EXPECT_EQ(spy().loads.size(), texon == 1 ? 2u : 0u);
      expect_no_texture_alive();
      auto on = [](GLenum cap) { return glIsEnabled(cap) == GL_TRUE; };
      EXPECT_TRUE(on(GL_BLEND));
      EXPECT_TRUE(on(GL_LIGHTING));
      EXPECT_TRUE(on(GL_COLOR_MATERIAL));
      EXPECT_TRUE(on(GL_DEPTH_TEST));
      EXPECT_EQ(on(GL_LIGHT0), light1 == 1);
      EXPECT_FALSE(on(GL_LIGHT1));
      EXPECT_EQ(on(GL_LIGHT2), light2 == 1);
      EXPECT_EQ(on(GL_LIGHT3), light3 == 1);
      GLint model = 0, env = 0;
      glGetIntegerv(GL_SHADE_MODEL, &model);
      glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
      EXPECT_EQ(model, shade == 1 ? GL_SMOOTH : GL_FLAT);
      EXPECT_EQ(env, GL_MODULATE);
    }
  }
}

}  // namespace
