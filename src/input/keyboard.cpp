#include "input/keyboard.h"

#include <GL/glut.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "input/animation.h"
#include "input/walking.h"
#include "state/bounded_int.h"
#include "state/exit_status.h"
#include "state/scene_state.h"

namespace {

constexpr int kHeadStep = 10;  // degrees of head pitch per key
constexpr int kHeadLimit = 30;
constexpr double kFlipArgument = 30.0;  // radians, so the factor is about -0.988

int toggled(int flag) { return flag == 0 ? 1 : 0; }

void shinier() { shiny = saturating_add(shiny, 1); }
void less_shiny() { shiny = saturating_add(shiny, -1); }

// A positive pitch tips the face down.
void head_down() {
  if (headangle < kHeadLimit) headangle += kHeadStep;
}
void head_up() {
  if (headangle > -kHeadLimit) headangle -= kHeadStep;
}

void switch_light1() { light1 = toggled(light1); }
void switch_light2() { light2 = toggled(light2); }
void switch_light3() { light3 = toggled(light3); }
void switch_shade() { shade = toggled(shade); }
void switch_texture() { texon = toggled(texon); }
void switch_wireframe() { wireframe = toggled(wireframe); }

void eye_down() { ey = saturating_add(ey, -1); }
void eye_left() { ex = saturating_add(ex, -1); }
void eye_right() { ex = saturating_add(ex, 1); }
void eye_up() { ey = saturating_add(ey, 1); }

// Alternates between the side preset (20, 10) and the front preset (0, 2) for
// the eye's x and y; z and the look-at point stay.
void view_preset() {
  if (view == 1) {
    ex = 20, ey = 10;
    view = 0;
  } else {
    ex = 0, ey = 2;
    view = 1;
  }
}

// ez times sin(30 rad), truncated toward zero. The factor's magnitude is below
// 1, so the product always fits in an int; the clamp only makes the
// conversion's range explicit.
void eye_flip() {
  const double product = static_cast<double>(ez) * std::sin(kFlipArgument);
  ez = static_cast<int>(
      std::clamp(std::trunc(product), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The inset window follows PIP: hidden at 0, shown at 1.
void switch_inset() {
  PIP = toggled(PIP);
  map_inset(PIP == 1);
}

void quit() { std::exit(kQuitStatus); }

struct Command {
  unsigned char key;
  void (*run)();
  bool redisplay;  // whether the command itself requests a redisplay
};

// Every command. Those without a redisplay of their own show their change
// through the continuous redraw; "a" and "x" request one through resetrobot
// when they stop an animation.
constexpr std::array<Command, 26> kCommands = {{
    {'+', shinier, true},
    {',', head_down, false},
    {'-', less_shiny, true},
    {'.', head_up, false},
    {'1', switch_light1, false},
    {'2', switch_light2, false},
    {'3', switch_light3, false},
    {'D', eye_down, true},
    {'L', eye_left, true},
    {'R', eye_right, true},
    {'U', eye_up, true},
    {'a', switch_spin, false},
    {'b', step_back, false},
    {'f', step_forward, false},
    {'h', home_camera, true},
    {'l', turn_left, false},
    {'m', switch_first_person, false},
    {'p', switch_inset, false},
    {'q', quit, false},
    {'r', turn_right, false},
    {'s', switch_shade, true},
    {'t', switch_texture, false},
    {'v', view_preset, false},
    {'w', switch_wireframe, false},
    {'x', switch_drift, false},
    {'y', eye_flip, false},
}};

}  // namespace

void home_camera() {
  ex = 0, ey = 2, ez = 15;
  cx = 0, cy = 0, cz = 0;
}

// Characters outside the table are ignored.
void mykey(unsigned char key, int, int) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [key](const Command& c) { return c.key == key; });
  if (it == kCommands.end()) return;
  it->run();
  if (it->redisplay) glutPostRedisplay();
}

// The current window is put back afterwards, so the caller's redisplay
// requests still go to it.
void map_inset(bool shown) {
  if (subWindow1 == 0) return;
  const int current = glutGetWindow();
  glutSetWindow(subWindow1);
  if (shown)
    glutShowWindow();
  else
    glutHideWindow();
  if (current != 0) glutSetWindow(current);
}
