// Shared by the input tests: typing keys into mykey, and a record of the
// redisplay requests and idle callbacks that the code under test makes. The
// whole scene state as one value is gltest::State (scene_state_copy.h).
//
// The record works through link-time wraps of glutPostRedisplay and
// glutIdleFunc (set in input.cmake for these executables only); both forward
// to freeglut, so the calls still take effect.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scene_state_copy.h"
#include "support/window_test.h"

namespace inputtest {

// Calls mykey once per character, pointer at (0, 0).
void type(const std::string& keys);

using Callback = void (*)();

// Forgets what was recorded so far.
void reset_record();
// The window that was current at each glutPostRedisplay since the reset.
const std::vector<int>& redisplay_windows();
inline int redisplays() { return static_cast<int>(redisplay_windows().size()); }
// Every callback handed to glutIdleFunc since the reset, in order.
const std::vector<Callback>& idle_installs();

// The window fixture with a small window, and a clean record; no idle
// callback before or after, so nothing carries over between tests.
class InputTest : public gltest::WindowTest {
 protected:
  InputTest() : WindowTest({200}) {}
  void SetUp() override;
  void TearDown() override;
};

}  // namespace inputtest
