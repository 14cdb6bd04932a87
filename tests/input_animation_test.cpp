// The idle animations: one step of each, the reset, the drift's limits, and
// the state machine of the "a" and "x" keys with
// the real event loop calling whatever idle callback they leave installed.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "input/animation.h"
#include "input/keyboard.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/input_support.h"

namespace {

using gltest::State;

using AnimationTest = inputtest::InputTest;

// Every variable away from its start value, so a stray write shows.
State everything_moved() {
  State s = gltest::capture();
  s.ex = 4, s.ey = 6, s.ez = -3, s.cx = 2, s.cy = 5, s.cz = 20, s.x_angle = 33, s.y_angle = -12;
  s.scale_size = 1.5f, s.xform_mode = 1, s.press_x = 8, s.press_y = 9, s.forwardx = -2;
  s.forwardz = 7, s.turn = 250, s.turnK = 3, s.headangle = 20, s.wireframe = 1, s.shade = 0;
  s.light1 = 0, s.light2 = 1, s.light3 = 0, s.shiny = -4, s.texon = 0, s.view = 0, s.fps = 1;
  s.PIP = 0, s.anim = 1, s.animcam = 1;
  return s;
}

TEST_F(AnimationTest, OneStepOfEachCallback) {
  struct Step {
    const char* name;
    void (*call)();
    void (*expect)(State&);
    int redisplays;
  };
  const Step steps[] = {
      {"animate", animate, [](State& s) { s.turn += 10; }, 1},
      {"animcamera", animcamera, [](State& s) { s.ex += 1, s.ez += 1; }, 1},
      {"donothing", donothing, [](State&) {}, 0},
      {"resetrobot", resetrobot, [](State& s) { s.ex = 0, s.ez = 15, s.turn = 0; }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const State start = everything_moved();
    gltest::install(start);
    inputtest::reset_record();
    State want = start;
    step.expect(want);
    step.call();
    EXPECT_EQ("", gltest::diff(want, gltest::capture()));
    EXPECT_EQ(std::vector<int>(step.redisplays, window), inputtest::redisplay_windows());
  }
}

// The spin's yaw at the int limits is in the one table of reliability_turn_limit_test.cpp.
TEST_F(AnimationTest, DriftSaturatesAtTheIntLimits) {
  ex = INT_MAX, ez = INT_MAX - 1;
  animcamera();
  EXPECT_EQ(INT_MAX, ex);
  EXPECT_EQ(INT_MAX, ez);
  animcamera();
  EXPECT_EQ(INT_MAX, ez);
}

// Switching on asks for no redisplay; switching off does, through the reset.
TEST_F(AnimationTest, OnlyStoppingRequestsARedisplay) {
  for (char key : {'a', 'x'}) {
    SCOPED_TRACE(std::string("key ") + key);
    inputtest::reset_record();
    mykey(static_cast<unsigned char>(key), 0, 0);
    EXPECT_EQ(0, inputtest::redisplays());
    mykey(static_cast<unsigned char>(key), 0, 0);
    EXPECT_EQ(std::vector<int>{window}, inputtest::redisplay_windows());
    const std::vector<inputtest::Callback> want = {key == 'a' ? animate : animcamera, donothing};
    EXPECT_EQ(want, inputtest::idle_installs());
  }
}

// --- The state machine, run by the real event loop ----------------------

enum class Runs { kNone, kSpin, kDrift, kNothing };

const char* name_of(Runs r) {
  switch (r) {
    case Runs::kNone:
      return "no idle callback";
    case Runs::kSpin:
      return "animate";
    case Runs::kDrift:
      return "animcamera";
    case Runs::kNothing:
      return "donothing";
  }
  return "?";
}

struct Transition {
  const char* path;  // keys from the start state that reach the state
  char key;
  Runs runs;  // afterwards
  int anim, animcam;
  bool reset;
};

// Each of the eight states against both keys.
const Transition kMachine[] = {
    {"", 'a', Runs::kSpin, 1, 0, false},      {"", 'x', Runs::kDrift, 0, 1, false},
    {"a", 'a', Runs::kNothing, 0, 0, true},   {"a", 'x', Runs::kDrift, 1, 1, false},
    {"x", 'a', Runs::kSpin, 1, 1, false},     {"x", 'x', Runs::kNothing, 0, 0, true},
    {"xa", 'a', Runs::kNothing, 0, 1, true},  {"xa", 'x', Runs::kNothing, 1, 0, true},
    {"ax", 'a', Runs::kNothing, 0, 1, true},  {"ax", 'x', Runs::kNothing, 1, 0, true},
    {"aa", 'a', Runs::kSpin, 1, 0, false},    {"aa", 'x', Runs::kDrift, 0, 1, false},
    {"axa", 'a', Runs::kSpin, 1, 1, false},   {"axa", 'x', Runs::kNothing, 0, 0, true},
    {"axx", 'a', Runs::kNothing, 0, 0, true}, {"axx", 'x', Runs::kDrift, 1, 1, false},
};

// Runs inside a child process: glutMainLoop, left only by exiting, drives the
// transitions from timer callbacks. Each step checks what the idle callback
// did to turn, ex and ez since the last step, then sets up the next
// transition: the start state (no idle callback), the path's keys, marker
// values that show whether the reset ran, and the key under test.
constexpr unsigned kSettleMs = 40;
std::size_t next_transition = 0;
int last_turn, last_ex, last_ez;
std::string failures;

void fail(const Transition& t, const std::string& what) {
  failures += std::string("from \"") + t.path + "\" key " + t.key + ": " + what + "\n";
}

Runs observed() {
  const bool spun = turn != last_turn, drifted = ex != last_ex || ez != last_ez;
  if (spun && !drifted && turn > last_turn && (turn - last_turn) % 10 == 0) return Runs::kSpin;
  if (drifted && !spun && ex - last_ex == ez - last_ez && ex > last_ex) return Runs::kDrift;
  if (spun || drifted) return Runs::kNone;  // reported as a mismatch below
  const auto& idles = inputtest::idle_installs();
  return idles.empty() || idles.back() == nullptr ? Runs::kNone : Runs::kNothing;
}

void machine_step(int) {
  if (next_transition > 0) {
    const Transition& t = kMachine[next_transition - 1];
    const Runs runs = observed();
    if (runs != t.runs) fail(t, std::string("runs ") + name_of(runs) + ", want " + name_of(t.runs));
  }
  if (next_transition == std::size(kMachine)) {
    std::fputs(failures.c_str(), stderr);
    std::fflush(stderr);
    _exit(failures.empty() ? 0 : 1);
  }
  const Transition& t = kMachine[next_transition++];
  glutIdleFunc(nullptr);
  gltest::restore_scene_state();
  inputtest::type(t.path);
  turn = 7, ex = -3, ez = 40;  // values no animation step or reset produces
  inputtest::reset_record();
  mykey(static_cast<unsigned char>(t.key), 0, 0);
  const bool reset = turn == 0 && ex == 0 && ez == 15;
  if (reset != t.reset) fail(t, reset ? "reset ran" : "no reset");
  if (anim != t.anim || animcam != t.animcam)
    fail(t, "flags " + std::to_string(anim) + std::to_string(animcam));
  for (inputtest::Callback c : inputtest::idle_installs())
    if (c == nullptr) fail(t, "emptied the idle slot");
  last_turn = turn, last_ex = ex, last_ez = ez;
  glutTimerFunc(kSettleMs, machine_step, 0);
}

[[noreturn]] void run_machine() {
  gltest::create_main_window(100, 100);
  glutTimerFunc(kSettleMs, machine_step, 0);
  glutMainLoop();
  std::fputs("left the event loop\n", stderr);
  _exit(2);
}

TEST(AnimationMachineTest, EveryStateAgainstBothKeysUnderTheRealEventLoop) {
  EXPECT_EXIT(run_machine(), ::testing::ExitedWithCode(0), "");
}

// Before any "a" or "x" the event loop calls no idle callback at all.
[[noreturn]] void run_untouched() {
  gltest::create_main_window(100, 100);
  glutTimerFunc(
      kSettleMs,
      [](int) {
        const bool same = turn == 0 && ex == 0 && ez == 15;
        const bool none = inputtest::idle_installs().empty();
        std::fputs(same ? "" : "state moved\n", stderr);
        std::fputs(none ? "" : "an idle callback was installed\n", stderr);
        _exit(same && none ? 0 : 1);
      },
      0);
  glutMainLoop();
  _exit(2);
}

TEST(AnimationMachineTest, NoIdleCallbackRunsAtStart) {
  EXPECT_EXIT(run_untouched(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
