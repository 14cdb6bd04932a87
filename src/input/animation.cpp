#include "input/animation.h"

#include <GL/glut.h>

#include "state/bounded_int.h"
#include "state/scene_state.h"

namespace {

constexpr int kSpinStep = 10;  // degrees of turn per idle call
constexpr int kStartEx = 0;
constexpr int kStartEz = 15;
constexpr int kStartTurn = 0;

}  // namespace

// The redisplay requests below go to whichever window is current: GLUT picks
// none for an idle callback. The continuous redraw keeps both windows fresh.
void animate() {
  turn = turn_add(turn, kSpinStep);
  glutPostRedisplay();
}

void animcamera() {
  ex = saturating_add(ex, 1);
  ez = saturating_add(ez, 1);
  glutPostRedisplay();
}

void donothing() {}

void resetrobot() {
  ex = kStartEx;
  ez = kStartEz;
  turn = kStartTurn;
  glutPostRedisplay();
}

// Each key reads only its own flag, while both animations share the one idle
// slot: switching one on displaces the other and leaves the other's flag at 1.
void switch_spin() {
  if (anim == 0) {
    glutIdleFunc(animate);
    anim = 1;
  } else {
    anim = 0;
    glutIdleFunc(donothing);
    resetrobot();
  }
}

void switch_drift() {
  if (animcam == 0) {
    animcam = 1;
    glutIdleFunc(animcamera);
  } else {
    animcam = 0;
    glutIdleFunc(donothing);
    resetrobot();
  }
}
