#include "platform/window_status.h"

#include <GL/freeglut.h>

#include "input/animation.h"
#include "input/keyboard.h"
#include "state/scene_state.h"

namespace {

bool main_hidden = false;  // as the last status said

}  // namespace

// The main window stops drawing by itself once it is unmapped: GLUT drops
// the redisplay of a window it knows to be hidden. On X11 the inset needs its
// parent's status: an unmapped parent makes it unviewable without an event
// of its own, so GLUT still thinks it visible and its continuous redraw would
// go on into nothing (freeglut on Windows hides it with its minimised
// parent, and the same steps do no harm there). It is unmapped with its
// parent and mapped again on restore if PIP still wants it, which starts its
// redraw anew; PIP is left as it is. A "p" meanwhile maps or unmaps it below
// the unmapped parent, where it draws nothing either: GLUT marked it hidden
// when it was unmapped, and only the server's word that it is seen again
// brings it back.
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
    map_inset(false);
  } else {
    resume_idle();
    if (PIP == 1) map_inset(true);
  }
}
