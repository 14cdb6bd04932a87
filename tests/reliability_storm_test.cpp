// An input storm: a seeded, reproducible stream of key, special-key, button
// and motion events fed to the real callbacks of both windows, with a frame
// drawn every so often. After every event the scene state keeps its ranges.
//
// VIEWER_STORM_SEED and VIEWER_STORM_EVENTS override the seed and the number
// of events; a failure prints the seed and the events that led to it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "input/mouse.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/window_test.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20261218;
constexpr long kDefaultEvents = 100000;
constexpr int kEventsPerFrame = 97;
constexpr int kMainSize = 600, kInsetSize = 200;

// Every command key but "q", which ends the process.
constexpr char kCommandKeys[] = "+,-.123DLRUabfhlmprstvwxy";
// Every special key GLUT reports: F1 to F12, the arrow, page, home, end and
// insert keys, and freeglut's own up to the super keys; then a few codes it
// never sends.
std::vector<int> special_keys() {
  std::vector<int> keys;
  for (int k = GLUT_KEY_F1; k <= GLUT_KEY_F12; ++k) keys.push_back(k);
  for (int k = GLUT_KEY_LEFT; k <= GLUT_KEY_SUPER_R; ++k) keys.push_back(k);
  keys.insert(keys.end(), {0, 13, 99, 120, 255, -1, 100000});
  return keys;
}

std::uint64_t env_or(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 0) : fallback;
}

enum class Kind { Key, Special, Button, Motion };

struct Event {
  Kind kind = Kind::Key;
  bool inset = false;
  int code = 0;   // key, special key or button
  int state = 0;  // button state
  int x = 0, y = 0;
};

std::string describe(const Event& e) {
  std::ostringstream out;
  out << (e.inset ? "inset " : "main ");
  switch (e.kind) {
    case Kind::Key:
      out << "mykey(" << e.code;
      break;
    case Kind::Special:
      out << "arrowkey(" << e.code;
      break;
    case Kind::Button:
      out << "mymouse(" << e.code << ", " << e.state;
      break;
    case Kind::Motion:
      out << "mymotion(";
      break;
  }
  out << (e.kind == Kind::Motion ? "" : ", ") << e.x << ", " << e.y << ")";
  return out.str();
}

// Generates the stream: a pointer that mostly creeps like a hand on a mouse,
// sometimes jumps inside, outside or far outside the window, and sometimes
// makes the moves that sit on the edges of the drag arithmetic.
class Storm {
 public:
  explicit Storm(std::uint64_t seed) : rng_(seed) {}

  // `scale` is what the scene shows now: like a user, the stream drags back
  // towards a sensible size once the scene has grown or shrunk very far.
  Event next(float scale) {
    Event e;
    e.inset = pick(4) == 0;
    const int size = e.inset ? kInsetSize : kMainSize;
    const int kind = pick(100);
    if (kind < 30) {
      e.kind = Kind::Key;
      do {
        e.code = pick(2) ? kCommandKeys[pick(sizeof kCommandKeys - 1)] : pick(256);
      } while (e.code == 'q');
    } else if (kind < 40) {
      e.kind = Kind::Special;
      e.code = special_[pick(special_.size())];
    } else if (kind < 48) {
      e.kind = Kind::Button;
      e.code = pick(5);               // left, middle, right and the two wheel directions
      e.state = pick(5) < 3 ? 0 : 1;  // presses a little more often than releases
    } else {
      e.kind = Kind::Motion;
      move_pointer(size, scale > 100.0f ? -6 : scale < 0.01f ? 6 : 0);
    }
    e.x = x_, e.y = y_;
    return e;
  }

 private:
  int pick(std::size_t n) { return static_cast<int>(rng_() % n); }
  int between(int lo, int hi) { return lo + pick(static_cast<std::size_t>(hi - lo) + 1); }

  void move_pointer(int size, int y_bias) {
    const int per_mille = pick(1000);
    if (per_mille < 940) {  // creeping
      x_ += between(-15, 15), y_ += between(-15, 15) + y_bias;
    } else if (per_mille < 965) {  // anywhere inside the window
      x_ = between(0, size - 1), y_ = between(0, size - 1);
    } else if (per_mille < 980) {  // just outside it
      x_ = between(-size, 2 * size), y_ = between(-size, 2 * size);
    } else if (per_mille < 985) {  // far outside: past both ends of X's 16-bit coordinates
      x_ = between(-40000, 40000), y_ = between(-40000, 40000);
    } else {  // 60 pixels up exactly (scale factor 0), more (negative), or a turn and more
      const int edge = pick(3);
      if (edge == 0) y_ -= 60;
      if (edge == 1) y_ -= between(61, 400);
      if (edge == 2) x_ += between(1800, 4000) * (pick(2) ? 1 : -1);
    }
  }

  std::mt19937_64 rng_;
  const std::vector<int> special_ = special_keys();
  int x_ = 300, y_ = 300;
};

bool in_range(float angle) { return angle >= -180.0f && angle <= 180.0f; }

// The ranges of the scene state; empty when they all hold.
std::string range_violations() {
  std::ostringstream out;
  const std::pair<const char*, int> flags[] = {
      {"wireframe", wireframe}, {"shade", shade},    {"light1", light1},
      {"light2", light2},       {"light3", light3},  {"texon", texon},
      {"view", view},           {"fps", fps},        {"PIP", PIP},
      {"anim", anim},           {"animcam", animcam}};
  for (const auto& [name, value] : flags)
    if (value != 0 && value != 1) out << name << " = " << value << "; ";
  if (xform_mode < 0 || xform_mode > 2) out << "xform_mode = " << xform_mode << "; ";
  if (turnK < 1 || turnK > 4) out << "turnK = " << turnK << "; ";
  if (headangle < -30 || headangle > 30 || headangle % 10 != 0)
    out << "headangle = " << headangle << "; ";
  if (!(scale_size > 0.0f)) out << "scale_size = " << scale_size << "; ";
  if (!std::isfinite(x_angle) || !std::isfinite(y_angle))
    out << "drag angles " << x_angle << ", " << y_angle << "; ";
  return out.str();
}

// Textures on, so that the frames in the storm load files as well.
class StormTest : public gltest::WindowTest {
 protected:
  StormTest() : WindowTest({kMainSize, true, gltest::Textures::kHalves}) {}
};

TEST_F(StormTest, RangesHoldAfterEveryEvent) {
  const std::uint64_t seed = env_or("VIEWER_STORM_SEED", kDefaultSeed);
  const long events = static_cast<long>(env_or("VIEWER_STORM_EVENTS", kDefaultEvents));
  std::cout << "storm seed " << seed << ", " << events << " events" << std::endl;
  RecordProperty("seed", std::to_string(seed));

  Storm storm(seed);
  std::array<Event, 8> recent{};
  auto history = [&](long i) {
    std::string out = "seed " + std::to_string(seed) + ", event " + std::to_string(i) +
                      "; the events up to it:\n";
    for (long j = std::max(0L, i - static_cast<long>(recent.size()) + 1); j <= i; ++j)
      out += "  #" + std::to_string(j) + " " + describe(recent[j % recent.size()]) + "\n";
    return out;
  };

  long frames = 0, rotations = 0, angles_in_range = 0;
  for (long i = 0; i < events; ++i) {
    const Event e = storm.next(scale_size);
    recent[i % recent.size()] = e;
    glutSetWindow(e.inset ? inset : window);  // as GLUT does before a callback

    const float x_before = x_angle, y_before = y_angle;
    const int press_x_before = press_x, press_y_before = press_y, mode_before = xform_mode;
    switch (e.kind) {
      case Kind::Key:
        mykey(static_cast<unsigned char>(e.code), e.x, e.y);
        break;
      case Kind::Special:
        arrowkey(e.code, e.x, e.y);
        break;
      case Kind::Button:
        mymouse(e.code, e.state, e.x, e.y);
        break;
      case Kind::Motion:
        mymotion(e.x, e.y);
        break;
    }

    std::string bad = range_violations();
    const bool rotated = e.kind == Kind::Motion && mode_before == 1;
    // A move of less than a full turn from inside the range ends inside it;
    // nothing but a rotating move changes the angles at all.
    const auto check_angle = [&](const char* name, float before, float after, int from, int to) {
      const double turned = (static_cast<double>(to) - from) / 5.0;
      if (!rotated) {
        if (after != before) bad += std::string(name) + " changed without a rotating move; ";
      } else if (in_range(before) && std::fabs(turned) < 360.0 && !in_range(after)) {
        bad += std::string(name) + " = " + std::to_string(after) + " after a move of " +
               std::to_string(turned) + " degrees from " + std::to_string(before) + "; ";
      }
    };
    check_angle("x_angle", x_before, x_angle, press_x_before, e.x);
    check_angle("y_angle", y_before, y_angle, press_y_before, e.y);
    ASSERT_EQ(bad, "") << history(i);
    rotations += rotated;
    angles_in_range += in_range(x_angle) && in_range(y_angle);

    if (i % kEventsPerFrame == kEventsPerFrame - 1) {
      glutMainLoopEvent();  // let the server's side of show/hide and redraws go through
      glutSetWindow(frames % 2 ? inset : window);
      const gltest::Frame& f = gltest::draw_frame();
      ++frames;
      ASSERT_TRUE(f.clean()) << "GL error in step " << f.errors.front().first << "\n" << history(i);
      ASSERT_EQ(glIsTexture(texture), GL_FALSE) << history(i);
    }
  }
  // How much of the stream the angle checks covered.
  std::cout << frames << " frames, " << rotations << " rotating moves, angles in range after "
            << angles_in_range << " events; final scale " << scale_size << std::endl;
}

}  // namespace
