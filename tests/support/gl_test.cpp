/*
 * Opens freeglut windows for tests and keeps one Frame per window id, which the rest of the code
 * reaches through current(). draw_frame empties the error list and calls display(); the linker
 * wraps at the end fill in the Frame as the phases and the swap run. The lighting wrap stores the
 * viewport that the swap wrap uses to size and read the pixels, so lighting has to come before the
 * swap. The probes then project scene points with the stored matrices and look the colours up in
 * the stored pixels.
 */
#include "support/gl_test.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "render/frame.h"

namespace gltest {
namespace {

// Map nodes do not move, so a Frame reference stays good while other windows are added;
// destroy_window ends it.
std::map<int, Frame>& frames() {
  static std::map<int, Frame> by_window;
  return by_window;
}

Frame& current() {
  Frame& f = frames()[glutGetWindow()];
  f.window = glutGetWindow();
  return f;
}

// Draining here, right after a step, pins each error on that step instead of a later one.
void note_errors(const char* step) {
  for (GLenum e : drain_errors()) current().errors.emplace_back(step, e);
}

void noop_display() {}

}  // namespace

void init_glut() {
  static bool done = false;
  if (done) return;
  done = true;
  int argc = 1;
  char name[] = "viewer-test";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  // By default freeglut ends the process when a window is closed.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
}

void pump_events() {
  for (int i = 0; i < 5; ++i) {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

namespace {

// A new window drawing nothing until a test asks, mapped, current and with
// no GL error pending.
int ready(int id) {
  // freeglut aborts if its loop reaches a window without a display callback, so this precedes
  // pump_events.
  glutDisplayFunc(noop_display);
  pump_events();
  // Handling events can change the current window, so it is set again before the errors are
  // drained.
  glutSetWindow(id);
  drain_errors();
  return id;
}

}  // namespace

int create_main_window(int width, int height) {
  init_glut();
  glutInitWindowSize(width, height);
  glutInitWindowPosition(0, 0);
  return ready(glutCreateWindow("viewer-test"));
}

int create_inset_window(int parent, int x, int y, int size) {
  init_glut();
  return ready(glutCreateSubWindow(parent, x, y, size, size));
}

void destroy_window(int id) {
  frames().erase(id);
  glutDestroyWindow(id);
  pump_events();
}

std::vector<GLenum> drain_errors() {
  std::vector<GLenum> seen;
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    seen.push_back(e);
    if (seen.size() > 64) break;  // a lost context can report forever
  }
  return seen;
}

std::string error_names(const std::vector<GLenum>& errors) {
  std::string out;
  for (GLenum e : errors) {
    const auto* s = reinterpret_cast<const char*>(gluErrorString(e));
    out += s ? s : "unknown";
    out += "; ";
  }
  return out;
}

Rgb Frame::pixel(int x, int y) const {
  const int w = viewport[2], h = viewport[3];
  // The -1 colour marks a pixel outside the capture, or no capture yet; none of the colour
  // families accepts it. In a 600 wide frame, pixel (2, 1) starts at byte (600 + 2) * 4 = 2408.
  if (x < 0 || y < 0 || x >= w || y >= h || rgba.empty()) return {-1, -1, -1};
  const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

bool Frame::project(double px, double py, double pz, double* wx, double* wy) const {
  double wz = 0;
  if (gluProject(px, py, pz, view.data(), projection.data(), viewport.data(), wx, wy, &wz) ==
      GL_FALSE)
    return false;
  // Depth strictly between 0 and 1 means between the near and far planes.
  return wz > 0.0 && wz < 1.0;
}

Rgb Frame::at(double px, double py, double pz) const {
  double wx = 0, wy = 0;
  if (!project(px, py, pz, &wx, &wy)) return {-1, -1, -1};
  // gluProject includes the viewport's origin but pixel() counts from its corner: wx 310.7 with
  // origin 10 reads column 300.
  return pixel(static_cast<int>(wx) - viewport[0], static_cast<int>(wy) - viewport[1]);
}

const Frame& draw_frame() {
  current().errors.clear();
  drain_errors();
  display();
  return current();
}

const Frame& last_frame() { return current(); }

bool is_black(const Rgb& c) { return c.r >= 0 && c.r < 16 && c.g < 16 && c.b < 16; }
// The margin of 25 demands a clear lead: (30, 30, 60) passes, (40, 30, 60) does not.
bool is_blueish(const Rgb& c) { return c.b > 40 && c.b > c.r + 25 && c.b > c.g + 25; }
bool is_greenish(const Rgb& c) { return c.g > 40 && c.g > c.r + 25 && c.g > c.b + 25; }
bool is_reddish(const Rgb& c) { return c.r > 40 && c.r > c.g + 25 && c.r > c.b + 25; }
bool is_yellowish(const Rgb& c) { return c.r > 40 && c.g > 40 && c.b + 25 < c.r && c.b + 25 < c.g; }

}  // namespace gltest

// Link-time wraps (-Wl,--wrap=...) around the frame's phases and its swap.
// They record the matrices, the GL errors of each step and the back buffer,
// then hand over to the real functions, so tests watch the real frame.
using gltest::current;
using gltest::note_errors;

extern "C" {
// The linker matches mangled names, where 14 is the length of "lighting_phase".
void __real__Z14lighting_phasev();
void __real__Z12object_phasev();
void __real__Z12light3_phasev();
void __real__Z11robot_phasev();
void __real_glutSwapBuffers();

void __wrap__Z14lighting_phasev() {
  note_errors("before");
  glGetDoublev(GL_MODELVIEW_MATRIX, current().view.data());
  glGetDoublev(GL_PROJECTION_MATRIX, current().projection.data());
  glGetIntegerv(GL_VIEWPORT, current().viewport.data());
  __real__Z14lighting_phasev();
  note_errors("lighting");
}
void __wrap__Z12object_phasev() {
  __real__Z12object_phasev();
  note_errors("objects");
}
void __wrap__Z12light3_phasev() {
  __real__Z12light3_phasev();
  note_errors("light3");
}
void __wrap__Z11robot_phasev() {
  __real__Z11robot_phasev();
  note_errors("robot");
}
void __wrap_glutSwapBuffers() {
  gltest::Frame& f = current();
  glGetDoublev(GL_MODELVIEW_MATRIX, f.at_swap.data());
  const int w = f.viewport[2], h = f.viewport[3];
  f.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  GLint pack = 4, read_buffer = GL_BACK;
  glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
  glGetIntegerv(GL_READ_BUFFER, &read_buffer);
  // Rows must be packed without padding to match pixel()'s index; both settings are put back so
  // the code under test keeps its own.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(f.viewport[0], f.viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
  glReadBuffer(static_cast<GLenum>(read_buffer));
  glPixelStorei(GL_PACK_ALIGNMENT, pack);
  ++f.count;
  // The swap comes last because it leaves the back buffer's contents undefined.
  __real_glutSwapBuffers();
}
}
