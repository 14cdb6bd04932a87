// The main window resized to 1 x 1, to 3000 x 3000 and back, in one process:
// each frame covers the whole new window with no GL error, the scene stays
// where it projects (stretched to the window, never cut), and the inset window
// keeps drawing at 200 x 200 in the main window's top-left corner.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/window_test.h"

// Last: the X headers define macros (None, Bool, Status) that clash with names above.
#include <GL/glx.h>

namespace {

// Scene points that show the same colour family at any window size:
// a robot leg, a floor point clear of the slab, and the sky above the wall.
struct Probe {
  const char* name;
  double x, y, z;
  bool (*is)(const gltest::Rgb&);
};
const Probe kProbes[] = {
    {"robot leg", 0, 1, 2, gltest::is_greenish},
    {"floor", -2.5, -0.5, 9, gltest::is_reddish},  // the red rows of texture.raw
    {"sky", 0, 12, -15, gltest::is_black},
};

constexpr int kOffScreenX = -4000;

// The current window's place in its parent and its size, as the X server has
// them: x, y, width, height.
std::array<int, 4> server_geometry() {
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(glXGetCurrentDisplay(), glXGetCurrentDrawable(), &root, &x, &y, &width, &height,
               &border, &depth);
  return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

class OddWindowTest : public gltest::WindowTest {
 protected:
  OddWindowTest() : WindowTest({600, true, gltest::Textures::kHalves}) {}
  void SetUp() override {
    WindowTest::SetUp();
    // Off the screen's left edge, so that even at 3000 x 3000 this window
    // covers, and sends exposures to, no window of the tests running beside.
    glutSetWindow(window);
    glutPositionWindow(kOffScreenX, 0);
  }

  // Lets the server and freeglut's default reshape handling catch up.
  void resize_main(int width, int height) {
    glutSetWindow(window);
    glutReshapeWindow(width, height);
    for (int i = 0; i < 20; ++i) {
      gltest::pump_events();
      glutSetWindow(window);
      if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height) break;
    }
  }
};

TEST_F(OddWindowTest, MainWindowAtExtremeSizesKeepsDrawingAndTheInsetStays) {
  struct Size {
    int width, height;
    bool probe;  // a 1 x 1 window has no room for probes
  };
  const Size sizes[] = {{1, 1, false}, {3000, 3000, true}, {1, 3000, false}, {600, 600, true}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    resize_main(s.width, s.height);
    glutSetWindow(window);
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), s.width);
    ASSERT_EQ(glutGet(GLUT_WINDOW_HEIGHT), s.height);

    for (int frame = 0; frame < 3; ++frame) {
      glutSetWindow(window);
      const gltest::Frame& big = gltest::draw_frame();
      ASSERT_TRUE(big.clean()) << "GL error in step " << big.errors.front().first;
      EXPECT_EQ(big.viewport, (std::array<int, 4>{0, 0, s.width, s.height}));
      if (s.probe && frame > 0) {
        for (const Probe& p : kProbes) {
          const gltest::Rgb c = big.at(p.x, p.y, p.z);
          EXPECT_TRUE(p.is(c)) << p.name << " shows (" << c.r << ", " << c.g << ", " << c.b << ")";
        }
      }

      glutSetWindow(inset);
      const gltest::Frame& small = gltest::draw_frame();
      ASSERT_TRUE(small.clean()) << "GL error in step " << small.errors.front().first;
      EXPECT_EQ(small.viewport, (std::array<int, 4>{0, 0, 200, 200}));
      EXPECT_EQ(server_geometry(), (std::array<int, 4>{0, 0, 200, 200}));
      if (frame > 0) {
        const gltest::Rgb leg = small.at(0, 1, 2);
        EXPECT_TRUE(gltest::is_greenish(leg))
            << "inset robot leg (" << leg.r << ", " << leg.g << ", " << leg.b << ")";
      }
    }
  }
}

}  // namespace
