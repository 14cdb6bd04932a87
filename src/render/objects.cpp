#include "render/objects.h"

#include <GL/glut.h>

#include "app/scene_state.h"
#include "render/floor.h"

void draw_cube(float, float, float) {}
void draw_teapot(float, float, float) {}
void object_phase() {}
