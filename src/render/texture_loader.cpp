#include "render/texture_loader.h"

#include <GL/glu.h>
#include <GL/glut.h>

#include "app/scene_state.h"

unsigned LoadTexture(const char*, int) { return 0; }
