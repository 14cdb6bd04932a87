#include "input/keyboard.h"

#include <GL/glut.h>

#include "app/scene_state.h"

void mykey(unsigned char, int, int) {}
