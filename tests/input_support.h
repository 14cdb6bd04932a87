// Shared by the input tests: the whole scene state as one value that can be
// compared field by field, typing keys into mykey, and a record of the
// redisplay requests and idle callbacks that the code under test makes.
//
// The record works through link-time wraps of glutPostRedisplay and
// glutIdleFunc (set in input.cmake for these executables only); both forward
// to freeglut, so the calls still take effect.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every scene-state variable with its type.
// clang-format off
#define INPUT_STATE_FIELDS(X)                                                            \
  X(int, ex) X(int, ey) X(int, ez) X(int, cx) X(int, cy) X(int, cz)                       \
  X(int, ux) X(int, uy) X(int, uz)                                                        \
  X(float, x_angle) X(float, y_angle) X(float, scale_size)                                \
  X(int, xform_mode) X(int, press_x) X(int, press_y)                                      \
  X(int, forwardx) X(int, forwardz) X(int, turn) X(int, turnK) X(int, headangle)          \
  X(int, wireframe) X(int, shade) X(int, light1) X(int, light2) X(int, light3)            \
  X(int, shiny) X(int, texon) X(int, view) X(int, fps) X(int, PIP)                        \
  X(int, anim) X(int, animcam) X(int, subWindow1) X(unsigned, texture)
// clang-format on

namespace inputtest {

struct State {
#define INPUT_STATE_MEMBER(type, name) type name;
  INPUT_STATE_FIELDS(INPUT_STATE_MEMBER)
#undef INPUT_STATE_MEMBER
};

State capture();             // the globals as they are now
void install(const State&);  // sets every global
// "" when equal, otherwise one "name: want W, got G" per differing field.
std::string diff(const State& want, const State& got);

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

// A small window made current, a clean record and the start state; no idle
// callback before or after, so nothing carries over between tests.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  int window = 0;
};

}  // namespace inputtest
