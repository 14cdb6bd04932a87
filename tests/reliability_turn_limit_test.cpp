// The robot's yaw at the ends of the int range. The spin adds 10 degrees per
// idle call without end and the turn keys 90: across the top (or bottom) of
// the range `turn` stays congruent modulo 360, with no overflow (the
// sanitizer build stops at one), and every frame draws the robot exactly as
// at `turn` % 360: same modelview at the swap, same picture.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "input/animation.h"
#include "input/keyboard.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/reliability_support.h"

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

class TurnLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::restore_scene_state();
    window = gltest::create_main_window();
    gltest::write_file("texture.raw", gltest::halves({255, 0, 0}, {0, 255, 0}));
    gltest::write_file("texture2.raw", gltest::halves({0, 255, 0}, {255, 0, 0}));
    draw();  // the objects are lit by the light 3 of the frame before, so one frame first
  }
  void TearDown() override { gltest::destroy_window(window); }
  gltest::WorkDir dir;
  int window = 0;
};

TEST_F(TurnLimitTest, YawAcrossTheEndOfTheRangeIsDrawnAsModulo360) {
  struct Run {
    const char* name;
    int start;
    int step;  // degrees that one call adds
    std::function<void()> call;
  };
  const Run runs[] = {
      {"robot spin across INT_MAX", INT_MAX - 125, 10, [] { animate(); }},
      {"spin from INT_MAX itself", INT_MAX, 10, [] { animate(); }},
      {"left turns across INT_MAX", INT_MAX - 400, 90, [] { mykey('l', 0, 0); }},
      {"right turns across INT_MIN", INT_MIN + 400, -90, [] { mykey('r', 0, 0); }},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    turn = run.start;
    bool wrapped = false;
    for (int i = 0; i < 24; ++i) {
      SCOPED_TRACE("call " + std::to_string(i + 1) + ", turn before " + std::to_string(turn));
      const std::int64_t before = turn;
      run.call();
      const std::int64_t moved = turn - before - run.step;
      ASSERT_EQ(moved % 360, 0) << "turn went from " << before << " to " << turn;
      wrapped = wrapped || moved != 0;

      const int yaw = turn;
      const Capture at_yaw = draw();
      turn = yaw % 360;
      const Capture at_modulo = draw();
      turn = yaw;
      for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(at_yaw.at_swap[k], at_modulo.at_swap[k], 1e-9) << "element " << k;
      EXPECT_EQ(pixels_differing(at_yaw.rgba, at_modulo.rgba), 0u);
    }
    EXPECT_TRUE(wrapped) << "the run never reached the end of the range";
  }
}

}  // namespace
