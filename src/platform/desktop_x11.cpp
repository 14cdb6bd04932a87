// The X11 desktop: the display named by DISPLAY or -display, the main
// window's class, name and process for the window manager, and a lost display
// told apart from "q".
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop_platform.h"
#include "state/exit_status.h"

const char* const platform_keys_place = "the manual page, scene-viewer(1)";
const char* const platform_glut_options = "-display DISPLAY, -geometry WxH+X+Y and -iconic";

namespace {

// The program's two windows, once made: a protocol error on either means it
// was destroyed from outside.
std::array<Window, 2> own_windows{};
// Until both windows are made, a window that another client destroys is
// not yet known by its id, and the errors it causes name any of the
// resources freeglut and GLX make for it.
bool starting = true;
XErrorHandler xlib_error_handler = nullptr;  // Xlib's own, for every other error

[[noreturn]] void display_lost(const std::string& what) {
  std::fputs(desktop_line(what).c_str(), stderr);
  std::fflush(stderr);
  // As after a failed start: the GL libraries' exit handlers would talk to
  // the server that is gone.
  std::_Exit(kDisplayLostStatus);
}

// The server went away or the connection broke. Xlib ends the program if
// this returns, so it does not. Before the main window is made, the start
// has failed.
int display_io_error(Display* display) {
  const std::string broke = std::string("the display ") + DisplayString(display) +
                            ": the connection to the X server broke";
  if (own_windows[0] == 0) desktop_start_failed("lost " + broke + " while starting");
  display_lost("lost " + broke);
}

std::string window_id(Window window) {
  std::array<char, 32> id{};
  std::snprintf(id.data(), id.size(), "0x%lx", window);
  return id.data();
}

// An error on one of the program's own windows: another client destroyed it.
// While the windows are being made, an error on a window or drawable that
// the program does not know yet means the same, and any other error fails
// the start: Xlib's handler would end the program through exit(), whose GL
// clean-up can wait forever on a window half made. Once started, every
// other error goes to Xlib's handler, which prints it and ends the program
// with 1.
int display_protocol_error(Display* display, XErrorEvent* error) {
  std::array<char, 128> text{};
  XGetErrorText(display, error->error_code, text.data(), text.size());
  const std::string what = text.data();
  for (const Window window : own_windows) {
    if (window != 0 && error->resourceid == window) {
      display_lost("lost the window " + window_id(window) + ": another program destroyed it (" +
                   what + ")");
    }
  }
  if (starting) {
    if (what.find("Window") != std::string::npos || what.find("Drawable") != std::string::npos) {
      display_lost("lost the window " + window_id(error->resourceid) +
                   " while starting: another program destroyed it (" + what + ")");
    }
    desktop_start_failed("the X server refused a request while starting (" + what + ")");
  }
  return xlib_error_handler ? xlib_error_handler(display, error) : 0;
}

void set_text(Display* display, Window window, const char* property, const std::string& text) {
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, XInternAtom(display, property, False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

}  // namespace

std::string platform_program_name(const char* argv0) {
  const char* slash = std::strrchr(argv0, '/');
  return slash ? slash + 1 : argv0;
}

bool platform_tells_in_box() { return false; }

void platform_tell(const std::string& text) { std::fputs(text.c_str(), stdout); }

void platform_tell_failure(const std::string& line, const std::string&) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void platform_tell_refusal(const std::string& line, const std::string&) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// glutInit opens the display that -display names, or else $DISPLAY; with
// neither, its message would name an empty display. The handlers are
// process-wide and set before the display opens, so that a window lost at
// any moment of the start is told as well.
void platform_before_init(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  bool named = display && *display;
  for (int i = 1; i < argc; ++i) named = named || std::strcmp(argv[i], "-display") == 0;
  if (!named) desktop_start_failed("no display to open: DISPLAY is not set");
  XSetIOErrorHandler(display_io_error);
  xlib_error_handler = XSetErrorHandler(display_protocol_error);
}

// GLUT's window is the drawable of the current GL context. freeglut maps it
// inside glutCreateWindow, so these properties come just after the map; the
// window manager and task bars follow them as they change.
void platform_main_window(const char* title) {
  Display* display = glXGetCurrentDisplay();
  const Window window = glXGetCurrentDrawable();
  if (!display || !window) return;
  // Instance and class alike; Xlib only reads them.
  std::string wm_class = VIEWER_WM_CLASS;
  XClassHint hint{wm_class.data(), wm_class.data()};
  XSetClassHint(display, window, &hint);
  set_text(display, window, "_NET_WM_NAME", title);
  // _NET_WM_PID counts only together with the machine it names.
  std::array<char, 256> host{};
  if (gethostname(host.data(), host.size() - 1) == 0) {
    char* machine = host.data();
    XTextProperty text{};
    if (XStringListToTextProperty(&machine, 1, &text)) {
      XSetWMClientMachine(display, window, &text);
      XFree(text.value);
    }
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  }
  own_windows[0] = window;
  XFlush(display);
}

// main makes the inset last: the start is over.
void platform_inset_window() {
  own_windows[1] = glXGetCurrentDrawable();
  starting = false;
}
