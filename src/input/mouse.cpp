#include "input/mouse.h"

#include <GL/glut.h>

#include "app/scene_state.h"

void mymouse(int, int, int, int) {}
void mymotion(int, int) {}
void arrowkey(int, int, int) {}
