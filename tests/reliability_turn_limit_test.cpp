// The robot's yaw at the ends of the int range, in one table for the spin
// (10 degrees per idle call, without end) and the turn keys (90): across the
// top (or bottom) of the range `turn` stays congruent modulo 360, with no
// overflow, and every frame draws the robot exactly as at `turn` % 360: same
// modelview at the swap, same picture.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "input/animation.h"
#include "input/keyboard.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/window_test.h"

namespace {

struct Capture {
  std::array<double, 16> at_swap;
  std::vector<unsigned char> rgba;
};

Capture draw() {
  const gltest::Frame& f = gltest::draw_frame();
  EXPECT_TRUE(f.clean()) << "GL error in step " << f.errors.front().first;
  return {f.at_swap, f.rgba};
}

std::size_t pixels_differing(const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return SIZE_MAX;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

class TurnLimitTest : public gltest::WindowTest {
 protected:
  TurnLimitTest() : WindowTest({600, false, gltest::Textures::kHalves}) {}
  void SetUp() override {
    WindowTest::SetUp();
    draw();  // the objects are lit by the light 3 of the frame before, so one frame first
  }
};

// The one table of the yaw at the ends of the int range: a start, the call
// that changes `turn`, the degrees it adds and how many calls follow. Single
// calls stand on the edges (reaching the limit exactly, passing it by one,
// starting on it); runs cross the end and go on past it.
struct YawCase {
  const char* name;
  int from;
  int step;
  void (*call)();
  int calls;
};
void spin() { animate(); }
void turn_left() { mykey('l', 0, 0); }
void turn_right() { mykey('r', 0, 0); }
const YawCase kYawCases[] = {
    {"spin from INT_MAX", INT_MAX, 10, spin, 1},
    {"spin onto INT_MAX", INT_MAX - 10, 10, spin, 1},
    {"spin one past INT_MAX", INT_MAX - 9, 10, spin, 1},
    {"spin five past INT_MAX", INT_MAX - 5, 10, spin, 1},
    {"left turn from INT_MAX", INT_MAX, 90, turn_left, 1},
    {"left turn onto INT_MAX", INT_MAX - 90, 90, turn_left, 1},
    {"left turn one past INT_MAX", INT_MAX - 89, 90, turn_left, 1},
    {"right turn from INT_MIN", INT_MIN, -90, turn_right, 1},
    {"right turn one past INT_MIN", INT_MIN + 89, -90, turn_right, 1},
    {"robot spin across INT_MAX", INT_MAX - 125, 10, spin, 24},
    {"spin on from INT_MAX", INT_MAX, 10, spin, 24},
    {"left turns across INT_MAX", INT_MAX - 400, 90, turn_left, 24},
    {"right turns across INT_MIN", INT_MIN + 400, -90, turn_right, 24},
};

// Each call adds its step exactly while the sum fits and otherwise stays
// congruent modulo 360 (no overflow: the sanitizer build stops at one); a
// turn key still sets the heading its way; and every frame draws the robot
// exactly as at `turn` % 360.
TEST_F(TurnLimitTest, YawAtTheEndsOfTheRangeIsExactOrCongruentAndDrawnAsModulo360) {
  for (const YawCase& c : kYawCases) {
    SCOPED_TRACE(c.name);
    turn = c.from;
    turnK = 1;
    bool wrapped = false;
    for (int i = 0; i < c.calls; ++i) {
      SCOPED_TRACE("call " + std::to_string(i + 1) + ", turn before " + std::to_string(turn));
      const std::int64_t before = turn;
      c.call();
      const std::int64_t exact = before + c.step;
      const std::int64_t moved = turn - exact;
      ASSERT_EQ(moved % 360, 0) << "turn went from " << before << " to " << turn;
      if (exact >= INT_MIN && exact <= INT_MAX) {
        EXPECT_EQ(moved, 0) << "a sum inside the range must be exact";
      }
      wrapped = wrapped || moved != 0;
      if (c.call != spin) {  // heading code: 1 plus the quarter turns to the left, modulo 4
        const int lefts = c.step > 0 ? i + 1 : -(i + 1);
        EXPECT_EQ(turnK, 1 + (lefts % 4 + 4) % 4);
      }

      const int yaw = turn;
      const Capture at_yaw = draw();
      turn = yaw % 360;
      const Capture at_modulo = draw();
      turn = yaw;
      for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(at_yaw.at_swap[k], at_modulo.at_swap[k], 1e-9) << "element " << k;
      EXPECT_EQ(pixels_differing(at_yaw.rgba, at_modulo.rgba), 0u);
    }
    if (c.calls > 1) {
      EXPECT_TRUE(wrapped) << "the run never reached the end of the range";
    }
  }
}

}  // namespace
