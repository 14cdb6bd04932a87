/*
 * Surrounds each test with fresh globals, texture files and windows. SetUp resets the state and
 * fills the folder before it creates a window; TearDown destroys the windows, then resets the
 * state again.
 */
#include "support/window_test.h"

#include <GL/freeglut.h>

#include "state/scene_state.h"

namespace gltest {

void WindowTest::SetUp() {
  restore_scene_state();
  switch (setup_.textures) {
    case Textures::kNone:
      break;
    case Textures::kProgram:
      dir.copy_program_textures();
      break;
    case Textures::kHalves:
      dir.write("texture.raw", halves({255, 0, 0}, {0, 255, 0}));
      dir.write("texture2.raw", halves({0, 255, 0}, {255, 0, 0}));
      break;
  }
  window = create_main_window(setup_.main_size, setup_.main_size);
  if (setup_.inset) add_inset();
  // add_inset leaves the inset current, so the main window is selected again.
  glutSetWindow(window);
}

void WindowTest::TearDown() {
  // The inset goes first, because destroying a GLUT window also destroys its subwindows.
  if (inset != 0) destroy_window(inset);
  destroy_window(window);
  restore_scene_state();
}

int WindowTest::add_inset() {
  inset = create_inset_window(window);
  subWindow1 = inset;
  return inset;
}

const Frame& WindowTest::frame(int in) {
  if (in != 0) glutSetWindow(in);
  const Frame& f = draw_frame();
  EXPECT_TRUE(f.clean()) << describe_errors(f);
  return f;
}

std::string describe_errors(const Frame& f) {
  std::string out;
  for (const auto& [step, code] : f.errors) out += step + ": " + error_names({code});
  return out;
}

}  // namespace gltest
