// Destroys the next top-level window that any client makes, a given time
// after the server announced it: another program killing a window while its
// owner is still setting it up. Prints "ready" once it watches the root
// window, so that the owner can be started after it, and then closes its
// standard output; says which window it destroyed on standard error.
//
// Usage: destroy_new_window MICROSECONDS
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MICROSECONDS\n", argv[0]);
    return 2;
  }
  const auto delay = static_cast<useconds_t>(std::strtoul(argv[1], nullptr, 10));
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open the display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fclose(stdout);
  XEvent event{};
  do {
    XNextEvent(display, &event);
  } while (event.type != CreateNotify || event.xcreatewindow.parent != root);
  if (delay > 0) usleep(delay);
  // The window may be gone already, with its owner: that is no error here.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XDestroyWindow(display, event.xcreatewindow.window);
  XSync(display, False);
  std::fprintf(stderr, "destroyed 0x%lx\n", event.xcreatewindow.window);
  XCloseDisplay(display);
  return 0;
}
