#include "render/floor.h"

#include <GL/glut.h>

#include "app/scene_state.h"
#include "render/texture_loader.h"

void draw_floor(float, float, float) {}
