// The keyboard command table: each key's effect on the whole scene state and
// whether it requests a redisplay, the keys that do nothing, the clamped head
// pitch, the eye flip, the view presets, the inset window switch and quitting.
#include <GL/glut.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
// After gtest: Xlib defines macros (None, Bool) that clash with its names.
#include <GL/glx.h>
#include <X11/Xlib.h>
#endif

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "input/animation.h"
#include "input/keyboard.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/input_support.h"

namespace {

using gltest::State;

using KeyboardTest = inputtest::InputTest;

struct KeyCase {
  char key;
  void (*expect)(State&);  // the start-up state changed as one press should change it
  int redisplays;
};

// One press of every key but "q", from the start-up state.
const KeyCase kKeyTable[] = {
    {'+', [](State& s) { s.shiny = 1; }, 1},
    {',', [](State& s) { s.headangle = 10; }, 0},
    {'-', [](State& s) { s.shiny = -1; }, 1},
    {'.', [](State& s) { s.headangle = -10; }, 0},
    {'1', [](State& s) { s.light1 = 0; }, 0},
    {'2', [](State& s) { s.light2 = 1; }, 0},
    {'3', [](State& s) { s.light3 = 0; }, 0},
    {'D', [](State& s) { s.ey = 1; }, 1},
    {'L', [](State& s) { s.ex = -1; }, 1},
    {'R', [](State& s) { s.ex = 1; }, 1},
    {'U', [](State& s) { s.ey = 3; }, 1},
    {'a', [](State& s) { s.anim = 1; }, 0},
    {'b', [](State& s) { s.forwardz = -1; }, 0},
    {'f', [](State& s) { s.forwardz = 1; }, 0},
    {'h', [](State&) {}, 1},  // the home camera is the start-up camera
    {'l', [](State& s) { s.turn = 90, s.turnK = 2; }, 0},
    {'m', [](State& s) { s.fps = 1, s.ex = 1, s.ey = 3, s.ez = 0, s.cy = 5, s.cz = 20; }, 0},
    {'p', [](State& s) { s.PIP = 0; }, 0},
    {'r', [](State& s) { s.turn = -90, s.turnK = 4; }, 0},
    {'s', [](State& s) { s.shade = 0; }, 1},
    {'t', [](State& s) { s.texon = 0; }, 0},
    {'v', [](State& s) { s.ex = 20, s.ey = 10, s.view = 0; }, 0},
    {'w', [](State& s) { s.wireframe = 1; }, 0},
    {'x', [](State& s) { s.animcam = 1; }, 0},
    {'y', [](State& s) { s.ez = -14; }, 0},
};

TEST_F(KeyboardTest, EveryKeyChangesOnlyItsStateAndRedrawsAsTheTableSays) {
  for (const KeyCase& c : kKeyTable) {
    SCOPED_TRACE(std::string("key ") + c.key);
    gltest::restore_scene_state();
    inputtest::reset_record();
    State want = gltest::capture();
    c.expect(want);
    mykey(static_cast<unsigned char>(c.key), 17, 23);
    EXPECT_EQ("", gltest::diff(want, gltest::capture()));
    EXPECT_EQ(std::vector<int>(c.redisplays, window), inputtest::redisplay_windows());
    glutIdleFunc(nullptr);
  }
}

TEST_F(KeyboardTest, StartKeysInstallTheirAnimationAsIdleCallback) {
  mykey('a', 0, 0);
  mykey('x', 0, 0);
  const std::vector<inputtest::Callback> want = {animate, animcamera};
  EXPECT_EQ(want, inputtest::idle_installs());
}

// Every one of the 256 codes outside the table, including upper-case "A",
// "H", "Q", lower-case "d", "u", the other digits and the space.
TEST_F(KeyboardTest, CharactersOutsideTheTableDoNothing) {
  const std::string table = "+,-.123DLRUabfhlmpqrstvwxy";
  const State start = gltest::capture();
  for (int code = 0; code < 256; ++code) {
    if (code != 0 && table.find(static_cast<char>(code)) != std::string::npos) continue;
    mykey(static_cast<unsigned char>(code), 0, 0);
    ASSERT_EQ("", gltest::diff(start, gltest::capture())) << "code " << code;
  }
  EXPECT_EQ(0, inputtest::redisplays());
  EXPECT_TRUE(inputtest::idle_installs().empty());
}

TEST_F(KeyboardTest, TogglesAlternateBetweenZeroAndOne) {
  struct Toggle {
    char key;
    int* flag;
  };
  const Toggle toggles[] = {{'1', &light1}, {'2', &light2},    {'3', &light3}, {'s', &shade},
                            {'t', &texon},  {'w', &wireframe}, {'p', &PIP}};
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(std::string("key ") + t.key);
    const int start = *t.flag;
    for (int press = 1; press <= 4; ++press) {
      mykey(static_cast<unsigned char>(t.key), 0, 0);
      EXPECT_EQ(press % 2 == 1 ? 1 - start : start, *t.flag);
    }
  }
}

TEST_F(KeyboardTest, HeadPitchMovesInTensAndStopsAtThirty) {
  std::vector<int> down, up;
  for (int i = 0; i < 4; ++i) {
    mykey(',', 0, 0);
    down.push_back(headangle);
  }
  for (int i = 0; i < 8; ++i) {
    mykey('.', 0, 0);
    up.push_back(headangle);
  }
  EXPECT_EQ((std::vector<int>{10, 20, 30, 30}), down);
  EXPECT_EQ((std::vector<int>{20, 10, 0, -10, -20, -30, -30, -30}), up);
}

TEST_F(KeyboardTest, EyeFlipCrossesTheZPlaneOneUnitNearerEachPress) {
  std::vector<int> seen;
  for (int i = 0; i < 16; ++i) {
    mykey('y', 0, 0);
    seen.push_back(ez);
  }
  EXPECT_EQ((std::vector<int>{-14, 13, -12, 11, -10, 9, -8, 7, -6, 5, -4, 3, -2, 1, 0, 0}), seen);
  EXPECT_EQ(0, ex);
  EXPECT_EQ(2, ey);
  EXPECT_EQ(0, cx + cy + cz);
}

// sin(30 rad) is about -0.98803: up to 83 the magnitude drops by one, from 84
// by two or more. At the int limits the product still fits.
TEST_F(KeyboardTest, EyeFlipTruncatesTowardZero) {
  struct Flip {
    int from, to;
  };
  const Flip flips[] = {{83, -82},
                        {-83, 82},
                        {84, -82},
                        {-84, 82},
                        {1000, -988},
                        {INT_MAX, -2121781755},
                        {INT_MIN, 2121781756}};
  for (const Flip& f : flips) {
    ez = f.from;
    mykey('y', 0, 0);
    EXPECT_EQ(f.to, ez) << "from " << f.from;
  }
}

TEST_F(KeyboardTest, ViewPresetMovesOnlyTheEyesXAndY) {
  mykey('v', 0, 0);
  EXPECT_EQ((std::vector<int>{20, 10, 15, 0}), (std::vector<int>{ex, ey, ez, view}));
  mykey('y', 0, 0);  // ez 15 -> -14; both presets keep it
  mykey('v', 0, 0);
  EXPECT_EQ((std::vector<int>{0, 2, -14, 1}), (std::vector<int>{ex, ey, ez, view}));
  mykey('v', 0, 0);
  EXPECT_EQ((std::vector<int>{20, 10, -14, 0}), (std::vector<int>{ex, ey, ez, view}));
  EXPECT_EQ(0, cx + cy + cz);
}

// "h" leaves view alone: after "v" and "h" the next "v" is the front preset,
// which changes nothing, and only the one after it goes to the side.
TEST_F(KeyboardTest, HomeCameraKeepsTheViewFlag) {
  inputtest::type("vh");
  EXPECT_EQ(0, view);
  const State home = gltest::capture();
  mykey('v', 0, 0);
  State want = home;
  want.view = 1;
  EXPECT_EQ("", gltest::diff(want, gltest::capture()));
  mykey('v', 0, 0);
  EXPECT_EQ(20, ex);
  EXPECT_EQ(10, ey);
}

TEST_F(KeyboardTest, HomeCameraIsAbsolute) {
  ex = -5, ey = 7, ez = 3, cx = 9, cy = -4, cz = 800, fps = 1;
  x_angle = 30.0f, scale_size = 2.0f, forwardx = 3;
  State want = gltest::capture();
  want.ex = 0, want.ey = 2, want.ez = 15, want.cx = want.cy = want.cz = 0;
  mykey('h', 0, 0);
  EXPECT_EQ("", gltest::diff(want, gltest::capture()));
}

// Counters stop at the int range instead of wrapping.
TEST_F(KeyboardTest, UnboundedCountersSaturate) {
  struct Limit {
    char key;
    int* value;
    int at;
  };
  const Limit limits[] = {{'+', &shiny, INT_MAX}, {'-', &shiny, INT_MIN}, {'R', &ex, INT_MAX},
                          {'L', &ex, INT_MIN},    {'U', &ey, INT_MAX},    {'D', &ey, INT_MIN}};
  for (const Limit& l : limits) {
    *l.value = l.at;
    mykey(static_cast<unsigned char>(l.key), 0, 0);
    EXPECT_EQ(l.at, *l.value) << "key " << l.key;
    *l.value = l.at == INT_MAX ? INT_MAX - 1 : INT_MIN + 1;
    mykey(static_cast<unsigned char>(l.key), 0, 0);
    EXPECT_EQ(l.at, *l.value) << "key " << l.key << " one step before the limit";
  }
}

// Whether a GLUT window is shown, itself and every window it lies in, asked
// from the window system.
bool viewable(int window) {
  const int current = glutGetWindow();
  glutSetWindow(window);
#ifdef _WIN32
  const bool shown = IsWindowVisible(WindowFromDC(wglGetCurrentDC())) != 0;
#else
  XWindowAttributes attrs;
  std::memset(&attrs, 0, sizeof attrs);
  XGetWindowAttributes(glXGetCurrentDisplay(), glXGetCurrentDrawable(), &attrs);
  const bool shown = attrs.map_state == IsViewable;
#endif
  glutSetWindow(current);
  return shown;
}

TEST_F(KeyboardTest, InsetWindowFollowsThePipFlag) {
  add_inset();
  ASSERT_TRUE(viewable(subWindow1));
  for (int current : {window, subWindow1}) {
    SCOPED_TRACE(current == window ? "typed in the main window" : "typed in the inset window");
    glutSetWindow(current);
    mykey('p', 0, 0);
    EXPECT_EQ(current, glutGetWindow());
    gltest::pump_events();
    EXPECT_EQ(0, PIP);
    EXPECT_FALSE(viewable(subWindow1));
    glutSetWindow(current);
    mykey('p', 0, 0);
    EXPECT_EQ(current, glutGetWindow());
    gltest::pump_events();
    EXPECT_EQ(1, PIP);
    EXPECT_TRUE(viewable(subWindow1));
  }
}

TEST_F(KeyboardTest, PipFlipsWithoutAnInsetWindow) {
  subWindow1 = 0;
  mykey('p', 0, 0);
  gltest::pump_events();
  EXPECT_EQ(0, PIP);
  EXPECT_EQ(window, glutGetWindow());
  EXPECT_TRUE(viewable(window));
}

TEST(KeyboardQuitTest, QuitEndsTheProcessWithStatusOne) {
  EXPECT_EXIT(mykey('q', 0, 0), ::testing::ExitedWithCode(1), "");
}

}  // namespace
