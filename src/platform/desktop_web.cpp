// The web page has no command line, and its GLUT layer reports a canvas
// without WebGL itself (web/glut_canvas.c): nothing to do here.
#include "platform/desktop.h"

void desktop_before_init(int, char**) {}
void desktop_after_init(int, char**) {}
void desktop_main_window(const char*) {}
void desktop_inset_window() {}
