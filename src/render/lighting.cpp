#include "render/lighting.h"

#include <GL/glut.h>

#include "app/scene_state.h"

void lighting_phase() {}
void light3_phase() {}
