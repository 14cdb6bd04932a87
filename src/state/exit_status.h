// The program's own exit statuses, on every platform: the desktop program's
// and the web page's GLUT layer (C) end with these. A window manager's close
// ends it with freeglut's 0.
#pragma once

enum {
  // "q": 1, not 0, so that a script that started the viewer sees it end.
  kQuitStatus = 1,
  // An argument that neither the program nor GLUT knows: EX_USAGE.
  kUsageStatus = 64,
  // No display, a display that cannot be opened, or no OpenGL window on it:
  // EX_UNAVAILABLE of sysexits.h.
  kStartFailureStatus = 69,
  // The display went away under the running program (the connection to the
  // X server broke), or a window of the program was destroyed from outside:
  // EX_IOERR of sysexits.h.
  kDisplayLostStatus = 74,
  // --help or --version could not write its text: EX_IOERR as well.
  kWriteErrorStatus = 74
};
