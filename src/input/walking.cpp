#include "input/walking.h"

#include <array>

#include "input/keyboard.h"
#include "state/bounded_int.h"
#include "state/scene_state.h"

namespace {

constexpr int kQuarterTurn = 90;
constexpr int kCentreShift = 800;  // how far a first-person turn moves the look-at point

// One unit step along each heading code 1..4 (+z, +x, -z, -x), in x and z.
struct Step {
  int dx, dz;
};
constexpr std::array<Step, 4> kHeadingStep = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};

// Moves the robot, and in first-person mode the eye with it, by `sign` units
// along the heading.
void step(int sign) {
  const Step s = kHeadingStep[turnK - 1];
  forwardx = saturating_add(forwardx, sign * s.dx);
  forwardz = saturating_add(forwardz, sign * s.dz);
  if (fps == 1) {
    ex = saturating_add(ex, sign * s.dx);
    ez = saturating_add(ez, sign * s.dz);
  }
}

// In first-person mode a turn swings the look-at point far to one side,
// along x from the z headings (1, 3) and along z from the x headings (2, 4).
// `heading` is the code before the turn.
void shift_centre(int heading, int sign) {
  if (fps != 1) return;
  if (heading == 1 || heading == 3)
    cx = saturating_add(cx, sign * kCentreShift);
  else
    cz = saturating_add(cz, sign * kCentreShift);
}

}  // namespace

void step_forward() { step(1); }
void step_back() { step(-1); }

void turn_left() {
  const int before = turnK;
  turn = turn_add(turn, kQuarterTurn);
  turnK = before % 4 + 1;
  shift_centre(before, 1);
}

void turn_right() {
  const int before = turnK;
  turn = turn_add(turn, -kQuarterTurn);
  turnK = (before + 2) % 4 + 1;
  shift_centre(before, -1);
}

// Both cameras are absolute: the first-person one does not depend on where
// the robot stands, and leaving the mode restores the home camera.
void switch_first_person() {
  if (fps == 0) {
    fps = 1;
    cx = 0, cy = 5, cz = 20;
    ex = 1, ey = 3, ez = 0;
  } else {
    home_camera();
    fps = 0;
  }
}
