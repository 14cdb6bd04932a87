#include "input/mouse.h"

#include <GL/glut.h>

#include <algorithm>
#include <cfloat>

#include "state/bounded_int.h"
#include "state/scene_state.h"

namespace {

constexpr double kPixelsPerDegree = 5.0;
constexpr double kPixelsPerDoubling = 60.0;  // downward motion that doubles the scale

constexpr int kNone = 0, kRotate = 1, kScale = 2;

// Adds the rotation for a pointer move from `from` to `to`, then brings the
// angle back into -180..180 once; a jump of more than a full turn stays out
// of range until the next event.
void rotate_by(float& angle, int& from, int to) {
  angle = static_cast<float>(angle + (static_cast<double>(to) - from) / kPixelsPerDegree);
  const double stored = angle;
  if (stored > 180.0)
    angle = static_cast<float>(stored - 360.0);
  else if (stored < -180.0)
    angle = static_cast<float>(stored + 360.0);
  from = to;
}

// Multiplies the scale by the factor of one motion event. A factor of zero or
// less, or a product too small for a float, would leave the scene a point for
// the rest of the run (or mirror it), so the old scale stays then; the scale
// stops at the float range.
void scale_by(int y) {
  const double factor = 1.0 + (static_cast<double>(y) - press_y) / kPixelsPerDoubling;
  if (factor > 0.0) {
    const float scaled = static_cast<float>(std::min<double>(scale_size * factor, FLT_MAX));
    if (scaled > 0.0f) scale_size = scaled;
  }
  press_y = y;
}

}  // namespace

// Any press records where the drag starts; left rotates, right scales, and
// the middle button keeps the mode. Any release ends the drag.
void mymouse(int button, int state, int x, int y) {
  if (state == GLUT_DOWN) {
    press_x = x;
    press_y = y;
    if (button == GLUT_LEFT_BUTTON)
      xform_mode = kRotate;
    else if (button == GLUT_RIGHT_BUTTON)
      xform_mode = kScale;
  } else if (state == GLUT_UP) {
    xform_mode = kNone;
  }
}

void mymotion(int x, int y) {
  if (xform_mode == kRotate) {
    rotate_by(x_angle, press_x, x);
    rotate_by(y_angle, press_y, y);
  } else if (xform_mode == kScale) {
    scale_by(y);
  }
  glutPostRedisplay();
}

// The arrow keys move the look-at point; every other special key is ignored.
void arrowkey(int key, int, int) {
  switch (key) {
    case GLUT_KEY_LEFT:
      cx = saturating_add(cx, -1);
      glutPostRedisplay();
      break;
    case GLUT_KEY_UP:
      cy = saturating_add(cy, 1);
      glutPostRedisplay();
      break;
    case GLUT_KEY_RIGHT:
      cx = saturating_add(cx, 1);  // relies on the continuous redraw
      break;
    case GLUT_KEY_DOWN:
      cy = saturating_add(cy, -1);
      glutPostRedisplay();
      break;
    default:
      break;
  }
}
