#include "input/window_status.h"

#include <GL/freeglut.h>

#include "input/animation.h"
#include "state/scene_state.h"

namespace {

bool main_hidden = false;

// Shows or hides the inset window and puts the current window back.
void set_inset_mapped(bool mapped) {
  if (subWindow1 == 0) return;
  const int current = glutGetWindow();
  glutSetWindow(subWindow1);
  if (mapped)
    glutShowWindow();
  else
    glutHideWindow();
  if (current != 0) glutSetWindow(current);
}

}  // namespace

// The main window stops drawing by itself once it is unmapped: GLUT drops
// the redisplay of a window it knows to be hidden. The inset needs its
// parent's status: an unmapped parent makes it unviewable without an event
// of its own, so GLUT still thinks it visible and its continuous redraw would
// go on into nothing. It is unmapped with its parent and mapped again on
// restore if PIP still wants it, which starts its redraw anew; PIP is left as
// it is. A "p" meanwhile maps or unmaps it below the unmapped parent, where it
// draws nothing either (GLUT draws a sub-window only once it has been seen).
//
// The idle slot pauses as well: with a callback installed GLUT's loop never
// waits, and a minimised program would spin a core on it. A running
// animation so stands still until the window is back.
void mywindowstatus(int state) {
  const bool hidden = state == GLUT_HIDDEN;
  if (hidden == main_hidden) return;
  main_hidden = hidden;
  if (hidden) {
    pause_idle();
    set_inset_mapped(false);
  } else {
    resume_idle();
    if (PIP == 1) set_inset_mapped(true);
  }
}
