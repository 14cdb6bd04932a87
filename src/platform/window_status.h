// The main window's status as GLUT reports it, on X11 and on Windows: while
// the window is unmapped (minimised, or on a workspace that is not shown)
// neither window draws and the idle animations pause, until it is seen again.
#pragma once

// The window-status callback of the main window.
void mywindowstatus(int state);
