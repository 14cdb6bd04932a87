/*
 * Defines four functions with empty bodies, so calling them changes nothing.
 */
#include "app/animation.h"

#include <GL/glut.h>

#include "app/scene_state.h"

void animate() {}
void animcamera() {}
void donothing() {}
void resetrobot() {}
