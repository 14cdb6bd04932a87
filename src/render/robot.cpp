#include "render/robot.h"

#include <GL/glut.h>

#include "app/scene_state.h"

void draw_cone(float, float, float) {}
void draw_legs(float, float, float) {}
void draw_eyes(float, float, float) {}
void robot_phase() {}
