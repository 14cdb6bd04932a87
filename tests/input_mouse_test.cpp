// Mouse drags and the arrow keys: the drag state table, rotation at five
// pixels a degree with one wrap per event, scaling per event (a factor of zero
// or less keeps the scale), the arrow keys and their redisplay requests.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "input/mouse.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/input_support.h"

namespace {

using gltest::State;

using MouseTest = inputtest::InputTest;

// One pointer event: a press or release of a button at (x, y), or a motion.
struct Event {
  // A kMove event goes to mymotion, which takes no button; the other two go to mymouse with
  // GLUT_DOWN or GLUT_UP.
  enum Kind { kDown, kUp, kMove } kind;
  int button, x, y;
};
Event down(int button, int x, int y) { return {Event::kDown, button, x, y}; }
Event up(int button, int x, int y) { return {Event::kUp, button, x, y}; }
Event move(int x, int y) { return {Event::kMove, 0, x, y}; }

// Calls the handlers directly, in list order and without the GLUT event loop, so each event sees
// the drag mode and press position left by the one before. Nothing is reset here; the caller
// restores the scene state first.
void run(const std::vector<Event>& events) {
  for (const Event& e : events) {
    if (e.kind == Event::kMove)
      mymotion(e.x, e.y);
    else
      mymouse(e.button, e.kind == Event::kDown ? GLUT_DOWN : GLUT_UP, e.x, e.y);
  }
}

constexpr int L = GLUT_LEFT_BUTTON, M = GLUT_MIDDLE_BUTTON, R = GLUT_RIGHT_BUTTON;

// Button events against every drag mode: presses record the position, left
// and right pick the mode, any release ends the drag. None redraws.
TEST_F(MouseTest, ButtonEventsFollowTheDragStateTable) {
  struct Row {
    int button, state;
    // Indexed by the mode before the event. The middle press row {0, 1, 2} therefore means the
    // mode stays as it was, while {0, 0, 0} ends a drag from any mode.
    int mode_after[3];  // from modes 0, 1, 2
  };
  const Row rows[] = {
      {L, GLUT_DOWN, {1, 1, 1}}, {R, GLUT_DOWN, {2, 2, 2}}, {M, GLUT_DOWN, {0, 1, 2}},
      {L, GLUT_UP, {0, 0, 0}},   {R, GLUT_UP, {0, 0, 0}},   {M, GLUT_UP, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    for (int mode = 0; mode < 3; ++mode) {
      SCOPED_TRACE("button " + std::to_string(row.button) + " state " + std::to_string(row.state) +
                   " in mode " + std::to_string(mode));
      // The previous mymouse call changed the mode and perhaps the press position, so each of the
      // eighteen combinations starts from restored globals.
      gltest::restore_scene_state();
      // 7 and 9 differ from the event's 120 and 45, so a release that recorded its position would
      // show up in the diff.
      xform_mode = mode, press_x = 7, press_y = 9;
      // Captured after the seeding, so fields the row does not mention must keep the values they
      // had just before the event.
      State want = gltest::capture();
      want.xform_mode = row.mode_after[mode];
      if (row.state == GLUT_DOWN) want.press_x = 120, want.press_y = 45;
      mymouse(row.button, row.state, 120, 45);
      EXPECT_EQ("", gltest::diff(want, gltest::capture()));
    }
  }
  // The record is not reset inside the loops, so this zero covers all eighteen calls.
  EXPECT_EQ(0, inputtest::redisplays());
}

struct DragCase {
  const char* name;
  std::vector<Event> events;
  // Edits a State copy, not the globals. The lambdas in the table capture nothing, which is what
  // lets them convert to this plain function pointer.
  void (*expect)(State&);  // the start-up state changed as the drag should change it
};

// Rotation adds the pixel distance divided by 5 to each angle, and both press coordinates follow
// the pointer. Scaling multiplies scale_size by 1 + dy / 60, and only press_y follows: after
// moving to (500, 160), press_x is still 10. A factor of zero or less leaves the scale alone but
// still moves press_y, so 100 to 20 is ignored and 20 to 50 then gives 1 + 30 / 60 = 1.5.
const DragCase kDrags[] = {
    {"50 px right is 10 degrees about y",
     {down(L, 100, 100), move(150, 100)},
     [](State& s) { s.xform_mode = 1, s.x_angle = 10, s.press_x = 150, s.press_y = 100; }},
    {"50 px down is 10 degrees about x",
     {down(L, 100, 100), move(100, 150)},
     [](State& s) { s.xform_mode = 1, s.y_angle = 10, s.press_x = 100, s.press_y = 150; }},
    {"left and up are negative",
     {down(L, 100, 100), move(90, 85)},
     [](State& s) {
       s.xform_mode = 1, s.x_angle = -2, s.y_angle = -3, s.press_x = 90, s.press_y = 85;
     }},
    {"exactly 180 stays",
     {down(L, 0, 0), move(900, -900)},
     [](State& s) {
       // 900 / 5 is exactly 180. The correction applies only beyond 180 in either direction, so
       // both ends of the range are kept.
       s.xform_mode = 1, s.x_angle = 180, s.y_angle = -180, s.press_x = 900, s.press_y = -900;
     }},
    {"190 wraps to -170, -190 to 170",
     {down(L, 0, 0), move(950, -950)},
     [](State& s) {
       // 950 / 5 = 190 is past 180, so 360 is subtracted and -170 remains; the other axis mirrors
       // this by adding 360 to -190.
       s.xform_mode = 1, s.x_angle = -170, s.y_angle = 170, s.press_x = 950, s.press_y = -950;
     }},
    {"the wrap adds up over events",
     {down(L, 0, 0), move(500, 0), move(1000, 0)},
     [](State& s) { s.xform_mode = 1, s.x_angle = -160, s.press_x = 1000; }},
    // 550 degrees in one event: one correction leaves 190, the next event's
    // correction (even without motion) brings it to -170.
    {"a jump past a full turn wraps once",
     {down(L, 0, 0), move(2750, 0)},
     [](State& s) { s.xform_mode = 1, s.x_angle = 190, s.press_x = 2750; }},
    {"and the next event wraps again",
     {down(L, 0, 0), move(2750, 0), move(2750, 0)},
     [](State& s) { s.xform_mode = 1, s.x_angle = -170, s.press_x = 2750; }},
    {"60 px down doubles the scale",
     {down(R, 10, 100), move(500, 160)},
     [](State& s) { s.xform_mode = 2, s.scale_size = 2, s.press_x = 10, s.press_y = 160; }},
    {"30 px up halves it",
     {down(R, 10, 100), move(10, 70)},
     [](State& s) { s.xform_mode = 2, s.scale_size = 0.5f, s.press_x = 10, s.press_y = 70; }},
    {"horizontal motion does not scale",
     {down(R, 10, 100), move(300, 100)},
     [](State& s) { s.xform_mode = 2, s.press_x = 10, s.press_y = 100; }},
    {"a negative factor keeps the scale, the motion is lost",
     {down(R, 0, 100), move(0, 20), move(0, 50)},
     [](State& s) { s.xform_mode = 2, s.scale_size = 1.5f, s.press_y = 50; }},
    {"a zero factor keeps the scale",
     {down(R, 0, 100), move(0, 40), move(0, 70)},
     [](State& s) { s.xform_mode = 2, s.scale_size = 1.5f, s.press_y = 70; }},
    {"a middle press restarts the rotation from there",
     {down(L, 0, 0), move(50, 0), down(M, 300, 300), move(325, 300)},
     [](State& s) { s.xform_mode = 1, s.x_angle = 15, s.press_x = 325, s.press_y = 300; }},
    {"a middle release ends the drag with the left button held",
     {down(L, 0, 0), down(M, 0, 0), up(M, 0, 0), move(100, 100)},
     [](State& s) { s.xform_mode = 0; }},
    {"a right press during a rotation scales from there",
     {down(L, 0, 0), move(50, 0), down(R, 50, 200), move(60, 260)},
     [](State& s) {
       // The rotation leaves 50 / 5 = 10 degrees. The right press then records y = 200, so moving
       // to 260 is 60 pixels and doubles the scale, while press_x stays at the pressed 50 and not
       // the pointer's 60.
       s.xform_mode = 2, s.x_angle = 10, s.scale_size = 2, s.press_x = 50, s.press_y = 260;
     }},
    {"a left press during scaling rotates from there",
     {down(R, 0, 0), move(0, 60), down(L, 10, 10), move(15, 10)},
     [](State& s) {
       // The left press records (10, 10), so the move to x = 15 is 5 pixels, or 1 degree. The
       // scale of 2 from the earlier drag survives the change of mode.
       s.xform_mode = 1, s.scale_size = 2, s.x_angle = 1, s.press_x = 15, s.press_y = 10;
     }},
    {"motion with only the middle button changes nothing",
     {down(M, 5, 6), move(400, 400)},
     [](State& s) { s.press_x = 5, s.press_y = 6; }},
    {"motion after release changes nothing",
     {down(L, 0, 0), up(L, 0, 0), move(400, 400)},
     [](State&) {}},
};

TEST_F(MouseTest, DragsChangeExactlyTheirState) {
  for (const DragCase& c : kDrags) {
    SCOPED_TRACE(c.name);
    gltest::restore_scene_state();
    inputtest::reset_record();
    // The expected state is built from a copy before the events run, so it holds the start-up
    // values plus the edits made by expect.
    State want = gltest::capture();
    c.expect(want);
    run(c.events);
    EXPECT_EQ("", gltest::diff(want, gltest::capture()));
    int moves = 0;
    for (const Event& e : c.events) moves += e.kind == Event::kMove;
    // The parentheses build a vector of moves copies of window. The comparison thus checks both
    // how many requests were made and which window was current, and it expects an empty list when
    // there are no moves.
    EXPECT_EQ(std::vector<int>(moves, window), inputtest::redisplay_windows())
        << "every motion event, and only those, requests a redisplay";
  }
}

// The factor applies per event: sixty one-pixel steps give (61/60)^60.
TEST_F(MouseTest, ScaleFactorAppliesPerMotionEvent) {
  mymouse(R, GLUT_DOWN, 0, 0);
  for (int y = 1; y <= 60; ++y) mymotion(0, y);
  // The result is about 2.696, where a single 60 pixel drag would give exactly 2. The tolerance
  // leaves room for float rounding over sixty products.
  EXPECT_NEAR(std::pow(61.0 / 60.0, 60), scale_size, 1e-4);
  EXPECT_GT(scale_size, 2.69f);
}

// The wrap is computed in double and stored as a float once per axis.
TEST_F(MouseTest, RotationAccumulatesFractionsOfADegree) {
  mymouse(L, GLUT_DOWN, 0, 0);
  // The angle passes 180 just after x = 900, drops by 360 and climbs on to -179.2. Dividing the
  // one-pixel steps as integers would add 0 each time and leave the angle unmoved.
  for (int x = 1; x <= 904; ++x) mymotion(x, 0);  // 180.8 degrees in 0.2 steps
  EXPECT_NEAR(-179.2, x_angle, 1e-2);
}

// Extreme pointer positions and scales: no int overflow, no float overflow,
// and the scale never collapses to zero.
TEST_F(MouseTest, ExtremeDragsStayInRange) {
  // The distance to the next position is 4294967295 on each axis, more than an int holds, so the
  // subtraction needs a wider type.
  mymouse(L, GLUT_DOWN, INT_MIN, INT_MAX);
  mymotion(INT_MAX, INT_MIN);
  EXPECT_TRUE(std::isfinite(x_angle) && std::isfinite(y_angle));
  // Near 859 million, neighbouring floats are 64 apart, hence the wide tolerance.
  EXPECT_NEAR(4294967295.0 / 5 - 360, x_angle, 1e3);  // one wrap only
  EXPECT_NEAR(-4294967295.0 / 5 + 360, y_angle, 1e3);

  mymouse(R, GLUT_DOWN, 0, 0);
  // Each pass multiplies the scale by 1 + 600000 / 60 = 10001. Starting from 1, the tenth product
  // would be about 1e40, beyond the float range, and the remaining passes must hold at the limit.
  for (int i = 0; i < 20; ++i) {
    mymotion(0, 600000);
    // Pressing again puts press_y back to 0. Without it the next motion would cover no distance
    // and its factor would be 1.
    mymouse(R, GLUT_DOWN, 0, 0);
  }
  EXPECT_EQ(FLT_MAX, scale_size);

  // FLT_MIN is the smallest normal float, so dividing by 60 repeatedly soon falls below even the
  // smallest subnormal one. Scaling mode and press_y = 0 carry over from the loop above.
  scale_size = FLT_MIN;
  mymotion(0, -59);  // factor 1/60 each time
  mymouse(R, GLUT_DOWN, 0, 0);
  for (int i = 0; i < 10; ++i) {
    mymotion(0, -59);
    mymouse(R, GLUT_DOWN, 0, 0);
  }
  // A scale of zero could not be dragged back, because every later factor multiplies it.
  EXPECT_GT(scale_size, 0.0f);
}

TEST_F(MouseTest, ArrowKeysMoveTheCentreAsTheirTableSays) {
  struct Arrow {
    int key;
    int dcx, dcy;
    // Kept per key because the right arrow moves cx with no redisplay request, while the other
    // three make one.
    int redisplays;
  };
  const Arrow arrows[] = {{GLUT_KEY_LEFT, -1, 0, 1},
                          {GLUT_KEY_UP, 0, 1, 1},
                          {GLUT_KEY_RIGHT, 1, 0, 0},
                          {GLUT_KEY_DOWN, 0, -1, 1}};
  for (const Arrow& a : arrows) {
    SCOPED_TRACE("special key " + std::to_string(a.key));
    gltest::restore_scene_state();
    inputtest::reset_record();
    State want = gltest::capture();
    want.cx += a.dcx, want.cy += a.dcy;
    // The pointer position 3, 4 must leave no trace: want keeps press_x and press_y unchanged.
    arrowkey(a.key, 3, 4);
    EXPECT_EQ("", gltest::diff(want, gltest::capture()));
    EXPECT_EQ(std::vector<int>(a.redisplays, window), inputtest::redisplay_windows());

    // At the int limit the centre stays put.
    cx = a.dcx > 0 ? INT_MAX : INT_MIN, cy = a.dcy > 0 ? INT_MAX : INT_MIN;
    // Taken again after the limits are written, so it expects no change at all. The axis an arrow
    // does not move sits at INT_MIN and must stay there too.
    want = gltest::capture();
    arrowkey(a.key, 0, 0);
    EXPECT_EQ("", gltest::diff(want, gltest::capture()));
  }
}

TEST_F(MouseTest, OtherSpecialKeysDoNothing) {
  // The plain numbers 99 and 104 lie on either side of the arrow codes, which run from 100 to 103.
  const int others[] = {GLUT_KEY_F1,
                        GLUT_KEY_F5,
                        GLUT_KEY_F12,
                        GLUT_KEY_PAGE_UP,
                        GLUT_KEY_PAGE_DOWN,
                        GLUT_KEY_HOME,
                        GLUT_KEY_END,
                        GLUT_KEY_INSERT,
                        0,
                        99,
                        104,
                        -1};
  const State start = gltest::capture();
  for (int key : others) arrowkey(key, 0, 0);
  EXPECT_EQ("", gltest::diff(start, gltest::capture()));
  EXPECT_EQ(0, inputtest::redisplays());
}

}  // namespace
