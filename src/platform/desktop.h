// The program's place on the desktop: how it reports a start that fails,
// and what the window system learns about its main window. On X11 only; on
// Windows and on the web page these do nothing.
#pragma once

// Exit status when the window system or OpenGL cannot be had: EX_UNAVAILABLE
// of sysexits.h. "q" ends with 1 and a window manager's close with 0. An enum,
// so that the web page's GLUT layer (C) ends a start without WebGL the same.
enum { kStartFailureStatus = 69 };

// Before glutInit, with main's arguments: no display to open, or a fatal
// error of GLUT (display unreachable, no GLX, no visual or GL context), is
// then printed as one line, "PROGRAM: cause", and ends the program with
// kStartFailureStatus.
void desktop_before_init(int argc, char** argv);

// With the main window just made and current: sets its class (WM_CLASS, the
// desktop entry's StartupWMClass), its title as _NET_WM_NAME and the
// process id, and watches its status (input/window_status.h).
void desktop_main_window(const char* title);
