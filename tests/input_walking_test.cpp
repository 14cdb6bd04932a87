// Walking and turning the robot along its four headings, and the first-person
// camera that follows its steps and turns: key sequences checked against the
// whole scene state, so a sign, a step or a stray change shows.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "input/keyboard.h"
#include "state/scene_state.h"
#include "support/gl_test.h"
#include "support/input_support.h"

namespace {

using gltest::State;

using WalkingTest = inputtest::InputTest;

// As a setup this keeps the start-up state; as an expectation it says the keys leave the state
// exactly as the setup made it.
void none(State&) {}

// One key sequence with its outcome. Both functions edit a State value and never the globals; the
// test installs the result of setup before typing.
struct WalkCase {
  const char* name;
  void (*setup)(State&);  // applied to the start-up state before the keys
  // Typed one character at a time through mykey, so each key acts on the state left by the
  // previous one.
  const char* keys;
  void (*expect)(State&);  // applied to the state before the keys
};

// The first-person camera as "m" sets it up.
void first_person(State& s) {
  // These are absolute assignments. An expectation that changes one of these fields must do so
  // after this call, as the s.ez = 4 of the four steps does, or the call would overwrite it.
  s.fps = 1, s.ex = 1, s.ey = 3, s.ez = 0, s.cx = 0, s.cy = 5, s.cz = 20;
}

// turnK is the heading: a forward step goes +z for 1, +x for 2, -z for 3 and -x for 4. A left turn
// advances it, with 4 going back to 1, and adds 90 to turn; a right turn does the reverse. turn
// itself does not wrap, so four lefts give 360 with turnK back at 1. In first-person mode a turn
// also shifts cx or cz by 800, the axis depending on the heading being left. "mlr" therefore
// raises cx to 800 from heading 1, then lowers cz from 20 to -780 from heading 2.
const WalkCase kWalks[] = {
    // The four headings, forward and back.
    {"heading 1 forward", none, "f", [](State& s) { s.forwardz = 1; }},
    {"heading 1 back", none, "b", [](State& s) { s.forwardz = -1; }},
    {"heading 2 forward", none, "lf", [](State& s) { s.turn = 90, s.turnK = 2, s.forwardx = 1; }},
    {"heading 2 back", none, "lb", [](State& s) { s.turn = 90, s.turnK = 2, s.forwardx = -1; }},
    {"heading 3 forward", none, "llf",
     [](State& s) { s.turn = 180, s.turnK = 3, s.forwardz = -1; }},
    {"heading 3 back", none, "llb", [](State& s) { s.turn = 180, s.turnK = 3, s.forwardz = 1; }},
    {"heading 4 forward", none, "lllf",
     [](State& s) { s.turn = 270, s.turnK = 4, s.forwardx = -1; }},
    {"heading 4 back", none, "lllb", [](State& s) { s.turn = 270, s.turnK = 4, s.forwardx = 1; }},
    {"right from start faces -x", none, "rf",
     [](State& s) { s.turn = -90, s.turnK = 4, s.forwardx = -1; }},
    {"right twice faces -z", none, "rr", [](State& s) { s.turn = -180, s.turnK = 3; }},
    {"right three times faces +x", none, "rrr", [](State& s) { s.turn = -270, s.turnK = 2; }},
    {"left then right", none, "lr", none},
    {"right then left", none, "rl", none},
    {"four lefts", none, "llll", [](State& s) { s.turn = 360; }},
    {"four rights", none, "rrrr", [](State& s) { s.turn = -360; }},
    {"walks off the floor", none, "ffffffffffffffffffffffff", [](State& s) { s.forwardz = 24; }},
    {"turns keep the position", [](State& s) { s.forwardx = 3, s.forwardz = -2; }, "lrrl", none},

    // First-person mode.
    {"m after walking is absolute", none, "ffm", [](State& s) { s.forwardz = 2, first_person(s); }},
    {"m twice gives the home camera", none, "mLLUUDm", [](State& s) { s.ey = 2; }},
    {"m twice keeps the robot", none, "fmfm", [](State& s) { s.forwardz = 2; }},
    {"steps carry the eye along +z", none, "mffff",
     [](State& s) { first_person(s), s.forwardz = 4, s.ez = 4; }},
    {"steps back carry the eye", none, "mb",
     [](State& s) { first_person(s), s.forwardz = -1, s.ez = -1; }},
    {"twenty steps reach the centre's z", none, "mffffffffffffffffffff",
     [](State& s) { first_person(s), s.forwardz = 20, s.ez = 20; }},
    {"heading 2 carries the eye along +x", none, "mlf",
     [](State& s) {
       // The left turn takes cx from 0 to 800. The step then raises forwardx to 1 and ex by the
       // same one unit, from the 1 that "m" set to 2.
       first_person(s), s.turn = 90, s.turnK = 2, s.cx = 800, s.forwardx = 1, s.ex = 2;
     }},
    {"heading 3 carries the eye along -z", none, "mllf",
     [](State& s) {
       // The first left, from heading 1, adds 800 to cx; the second, from heading 2, adds 800 to
       // cz, taking 20 to 820. The step in heading 3 then lowers forwardz and ez by one each.
       first_person(s), s.turn = 180, s.turnK = 3, s.cx = 800, s.cz = 820, s.forwardz = -1,
                        s.ez = -1;
     }},
    {"heading 4 carries the eye along -x", none, "mrf",
     [](State& s) {
       // The right turn from heading 1 lowers cx from 0 to -800 and selects heading 4, whose step
       // takes forwardx to -1 and ex from 1 to 0.
       first_person(s), s.turn = -90, s.turnK = 4, s.cx = -800, s.forwardx = -1, s.ex = 0;
     }},
    {"left shifts the centre along x", none, "ml",
     [](State& s) { first_person(s), s.turn = 90, s.turnK = 2, s.cx = 800; }},
    {"second left shifts it along z", none, "mll",
     [](State& s) { first_person(s), s.turn = 180, s.turnK = 3, s.cx = 800, s.cz = 820; }},
    {"left then right does not return", none, "mlr",
     [](State& s) { first_person(s), s.cx = 800, s.cz = -780; }},
    {"right from heading 1 shifts x down", none, "mr",
     [](State& s) { first_person(s), s.turn = -90, s.turnK = 4, s.cx = -800; }},
    {"right from heading 4 shifts z down", none, "mrr",
     [](State& s) { first_person(s), s.turn = -180, s.turnK = 3, s.cx = -800, s.cz = -780; }},
    {"h in first-person keeps the mode", none, "mhf",
     [](State& s) { s.fps = 1, s.forwardz = 1, s.ez = 16; }},
    {"h in first-person, then a turn", none, "mhl",
     [](State& s) { s.fps = 1, s.turn = 90, s.turnK = 2, s.cx = 800; }},

    // The animations' reset and the heading code.
    {"stopping the spin keeps the heading", none, "laaf",
     [](State& s) { s.turnK = 2, s.forwardx = 1; }},
    {"steps follow the code, not the spun yaw", [](State& s) { s.anim = 1, s.turn = 370; }, "f",
     [](State& s) { s.forwardz = 1; }},
    {"stopping in first-person moves the eye only", none, "mfaa",
     [](State& s) { first_person(s), s.forwardz = 1, s.ex = 0, s.ez = 15; }},
    {"stopping the drift in first-person", none, "mxx",
     [](State& s) { first_person(s), s.ex = 0, s.ez = 15; }},

    // Limits: positions and centre shifts stop at the int range.
    {"position saturates forward", [](State& s) { s.forwardz = INT_MAX; }, "f", none},
    {"position saturates back", [](State& s) { s.forwardz = INT_MIN; }, "b", none},
    {"x position saturates", [](State& s) { s.forwardx = INT_MIN, s.turnK = 4; }, "f", none},
    {"eye saturates with the step",
     [](State& s) { s.fps = 1, s.turnK = 2, s.ex = INT_MAX, s.forwardx = INT_MAX - 1; }, "f",
     [](State& s) { s.forwardx = INT_MAX; }},
    {"centre shift saturates up", [](State& s) { s.fps = 1, s.cx = INT_MAX - 799; }, "l",
     [](State& s) { s.turn = 90, s.turnK = 2, s.cx = INT_MAX; }},
    {"centre shift saturates down", [](State& s) { s.fps = 1, s.turnK = 2, s.cz = INT_MIN + 5; },
     "r", [](State& s) { s.turn = -90, s.turnK = 1, s.cz = INT_MIN; }},
};

TEST_F(WalkingTest, KeySequencesChangeExactlyTheirState) {
  for (const WalkCase& c : kWalks) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.keys + "\"");
    // The scene state lives in globals, so each case has to start by undoing what the previous
    // keys did.
    gltest::restore_scene_state();
    State start = gltest::capture();
    c.setup(start);
    // Setup worked on a copy, so its values must be written to the globals before mykey can act on
    // them.
    gltest::install(start);
    // Copied from the state after setup, so expect lists only what the keys change. In "eye
    // saturates with the step" only forwardx is listed, because ex is already at INT_MAX and has
    // to stay there.
    State want = start;
    c.expect(want);
    inputtest::reset_record();
    inputtest::type(c.keys);
    EXPECT_EQ("", gltest::diff(want, gltest::capture()));
    // The keys "a" and "x" can install an idle callback, and clearing it here keeps it from
    // carrying over into the next case.
    glutIdleFunc(nullptr);
  }
}

TEST_F(WalkingTest, WalkingKeysRequestNoRedisplay) {
  // The first "m" enters first-person mode and the second leaves it, so steps and turns are typed
  // in both modes and "m" itself is covered in both directions.
  inputtest::type("fblrmfblrm");
  EXPECT_EQ(0, inputtest::redisplays());
}

}  // namespace
