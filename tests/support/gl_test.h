// Test support: real freeglut windows on the virtual display, frames captured
// from the back buffer just before the swap, scene points projected with the
// frame's own matrices, and GL error collection.
#pragma once

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

#include "support/scene_state_copy.h"

namespace gltest {

// glutInit once per process (uses $DISPLAY); safe to call many times.
void init_glut();

// A top-level double-buffered RGBA window with depth, made current. The
// window is mapped and its first events processed before this returns.
int create_main_window(int width = 600, int height = 600);
// A sub-window of `parent` at (x, y), made current.
int create_inset_window(int parent, int x = 0, int y = 0, int size = 200);
void destroy_window(int id);

// Processes pending X events without running any display callback.
void pump_events();

// Reads glGetError until GL_NO_ERROR and returns every code seen.
std::vector<GLenum> drain_errors();
std::string error_names(const std::vector<GLenum>& errors);

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// What the last frame of a window left at its swap.
struct Frame {
  int window = 0;
  int count = 0;                     // frames captured for this window
  std::array<double, 16> view{};     // modelview when the lighting phase began
  std::array<double, 16> at_swap{};  // modelview at the swap
  std::array<double, 16> projection{};
  std::array<int, 4> viewport{};
  std::vector<unsigned char> rgba;  // back buffer, bottom row first
  // GL errors read after each step of the frame: "before", "lighting",
  // "objects", "light3", "robot".
  std::vector<std::pair<std::string, GLenum>> errors;

  // Colour at window pixel (x, y), GL convention: origin at the bottom left.
  Rgb pixel(int x, int y) const;
  // Window coordinates of scene point p under the view matrix; false if it
  // lies behind the eye.
  bool project(double px, double py, double pz, double* wx, double* wy) const;
  // Colour where scene point p projects.
  Rgb at(double px, double py, double pz) const;
  bool clean() const { return errors.empty(); }
};

// Runs display() once for the current window and returns its capture.
const Frame& draw_frame();
// The last capture of the current window.
const Frame& last_frame();

// Colour families for probes.
bool is_black(const Rgb& c);
bool is_blueish(const Rgb& c);
bool is_greenish(const Rgb& c);
bool is_reddish(const Rgb& c);
bool is_yellowish(const Rgb& c);

}  // namespace gltest
