// The program's place on the desktop, on X11 and on Windows: its two options
// of its own, how it reports a start that fails, what the window system
// learns about its windows, and the main window's status. The web page links
// only empty stand-ins (desktop_web.cpp).
#pragma once

// Before glutInit, with main's arguments. "--help" or "--version" answers and
// ends the program with status 0 before any window opens, or with
// kWriteErrorStatus and one line when its text cannot be written. Every
// other argument must be one of GLUT's options: the first that is not is
// named in one line, with the usage, and ends the program with kUsageStatus.
// From here until the main window is made, a start that
// fails (no display to open, a fatal error of GLUT: display unreachable, no
// GL visual or context) is reported as one line, "PROGRAM: cause", and ends
// the program with kStartFailureStatus (state/exit_status.h).
void desktop_before_init(int argc, char** argv);

// Just after glutInit, with what it left of the arguments: any left is
// refused as above.
void desktop_after_init(int argc, char** argv);

// With the main window just made and current: tells the window system about
// it (on X11 its class, _NET_WM_NAME and process), watches its status
// (platform/window_status.h), and from now on a lost display ends the
// program with one line and kDisplayLostStatus.
void desktop_main_window(const char* title);

// With the inset window just made and current: a window of the program too,
// whose destruction from outside ends the program as a lost display does.
void desktop_inset_window();
