/*
 * Types keys into mykey and logs redisplay requests and idle callbacks in two process-wide lists,
 * which the wraps at the end append to and InputTest empties before each test.
 */
#include "support/input_support.h"

#include <GL/glut.h>

#include "input/keyboard.h"
#include "support/gl_test.h"

namespace inputtest {
namespace {

std::vector<int>& windows() {
  static std::vector<int> seen;
  return seen;
}

std::vector<Callback>& idles() {
  static std::vector<Callback> seen;
  return seen;
}

}  // namespace

void type(const std::string& keys) {
  // The cast keeps characters above 127 from turning negative.
  for (char k : keys) mykey(static_cast<unsigned char>(k), 0, 0);
}

void reset_record() {
  windows().clear();
  idles().clear();
}

const std::vector<int>& redisplay_windows() { return windows(); }
const std::vector<Callback>& idle_installs() { return idles(); }

void InputTest::SetUp() {
  WindowTest::SetUp();
  glutIdleFunc(nullptr);
  // Comes after glutIdleFunc(nullptr), since that call passes through the wrap and would be
  // recorded.
  reset_record();
}

void InputTest::TearDown() {
  glutIdleFunc(nullptr);
  WindowTest::TearDown();
}

}  // namespace inputtest

// The names the linker gives the wraps.
extern "C" {
void __real_glutPostRedisplay();
void __real_glutIdleFunc(void (*callback)());

void __wrap_glutPostRedisplay() {
  inputtest::windows().push_back(glutGetWindow());
  __real_glutPostRedisplay();
}

void __wrap_glutIdleFunc(void (*callback)()) {
  inputtest::idles().push_back(callback);
  __real_glutIdleFunc(callback);
}
}
