#include "platform/desktop.h"

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

void desktop_before_init(int, char**) {}
void desktop_main_window(const char*) {}

#else

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/window_status.h"

namespace {

const char* program_name = "viewer";

// freeglut calls this for every fatal error; it must not return, or freeglut
// ends the program with status 1 itself. _Exit, not exit: the exit handlers
// of the GL libraries would talk to the server again, and the error that a
// failed context request left on the way back ends the program with
// Xlib's status 1 and a screenful of protocol detail.
[[noreturn]] void start_failed(const char* format, va_list args) {
  std::array<char, 512> cause{};
  std::vsnprintf(cause.data(), cause.size(), format, args);
  std::fprintf(stderr, "%s: %s\n", program_name, cause.data());
  std::fflush(stderr);
  std::_Exit(kStartFailureStatus);
}

void set_text(Display* display, Window window, const char* property, const std::string& text) {
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, XInternAtom(display, property, False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

}  // namespace

void desktop_before_init(int argc, char** argv) {
  const char* slash = std::strrchr(argv[0], '/');
  program_name = slash ? slash + 1 : argv[0];
  glutInitErrorFunc(start_failed);
  // glutInit opens the display that -display names, or else $DISPLAY; with
  // neither, its message would name an empty display.
  const char* display = std::getenv("DISPLAY");
  bool named = display && *display;
  for (int i = 1; i < argc; ++i) named = named || std::strcmp(argv[i], "-display") == 0;
  if (!named) {
    std::fprintf(stderr, "%s: no display to open: DISPLAY is not set\n", program_name);
    std::exit(kStartFailureStatus);
  }
}

// GLUT's window is the drawable of the current GL context. freeglut maps it
// inside glutCreateWindow, so these properties come just after the map; the
// window manager and task bars follow them as they change.
void desktop_main_window(const char* title) {
  Display* display = glXGetCurrentDisplay();
  const Window window = glXGetCurrentDrawable();
  if (display && window) {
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
    XFlush(display);
  }
  glutWindowStatusFunc(mywindowstatus);
}

#endif
