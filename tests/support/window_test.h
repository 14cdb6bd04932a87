// The window fixture of the GoogleTest cases. Before each test: the start
// scene state, a private working folder (texture files of a kind the test
// picks, or none), a main window and, if asked for, the inset; after it, all
// of them gone and the start state back. Suites derive from WindowTest and
// pass a WindowSetup; their own SetUp and TearDown add to the fixture's.
#pragma once

#include <gtest/gtest.h>

#include "support/gl_test.h"
#include "support/texture_files.h"

namespace gltest {

// What the working folder holds.
enum class Textures {
  kNone,     // no texture file: both surfaces are plain yellow
  kProgram,  // the program's own texture.raw and texture2.raw
  kHalves,   // floor red in rows 0-127 and green in 128-255, the wall the reverse
};

struct WindowSetup {
  int main_size = 600;  // the main window's width and height
  bool inset = false;   // the 200 x 200 inset in its top-left corner
  Textures textures = Textures::kNone;
};

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(WindowSetup setup = {}) : setup_(setup) {}
  void SetUp() override;
  void TearDown() override;

  // Makes the inset window now, current, as subWindow1 (as main() does).
  int add_inset();
  // Draws a frame in `in` (the current window when 0) and fails the test if
  // any step of it raised a GL error.
  const Frame& frame(int in = 0);

  WorkDir dir;     // the working directory while the test runs
  int window = 0;  // the main window
  int inset = 0;   // the inset window, 0 while there is none

 private:
  WindowSetup setup_;
};

// The GL errors of a frame, by the step that raised them.
std::string describe_errors(const Frame& f);

}  // namespace gltest
