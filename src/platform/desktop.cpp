#include "platform/desktop.h"

#include <GL/freeglut.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop_platform.h"
#include "platform/window_status.h"
#include "state/exit_status.h"

std::string desktop_program = "scene-viewer";

namespace {

// The package's name and version, the product's name and a line on what it
// is, set by the build. A message box names the product as the user knows it.
std::string version_text() {
  return std::string(platform_tells_in_box() ? VIEWER_PRODUCT_NAME : VIEWER_PACKAGE_NAME) +
         " " VIEWER_VERSION "\n";
}

std::string help_text() {
  const std::string& name = desktop_program;
  // A terminal's lines end at 80 columns; a message box wraps them itself.
  const char* wrap = platform_tells_in_box() ? " " : "\n";
  std::string text = "Usage: " + name + " [GLUT options]\n";
  text += "       " + name + " --help | --version\n";
  text += VIEWER_PRODUCT_NAME ": " VIEWER_SUMMARY ".\n\n";
  text += std::string("The command line goes to GLUT, which takes its own options, such as") + wrap;
  text += std::string(platform_glut_options) + ". The keys and the mouse" + wrap;
  text += std::string("are listed in ") + platform_keys_place + ".\n\n";
  text += "  --help     show this help and exit\n";
  text += "  --version  show the name and version and exit\n";
  return text;
}

// freeglut calls this for every fatal error; it must not return, or freeglut
// ends the program with status 1 itself.
[[noreturn]] void start_failed(const char* format, va_list args) {
  std::array<char, 512> cause{};
  std::vsnprintf(cause.data(), cause.size(), format, args);
  desktop_start_failed(cause.data());
}

}  // namespace

// _Exit, not exit: the exit handlers of the GL libraries would talk to the
// server again, and the error that a failed context request left on the way
// back ends the program with Xlib's status 1 and a screenful of protocol
// detail.
void desktop_start_failed(const std::string& cause) {
  platform_tell_failure(desktop_program + ": " + cause + "\n", cause);
  std::_Exit(kStartFailureStatus);
}

void desktop_before_init(int argc, char** argv) {
  if (argc > 0) desktop_program = platform_program_name(argv[0]);
  // The first of the two options wins; the rest of the line is not read.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0) {
      platform_tell(argv[i][2] == 'h' ? help_text() : version_text());
      std::exit(0);
    }
  }
  glutInitErrorFunc(start_failed);
  platform_before_init(argc, argv);
}

void desktop_main_window(const char* title) {
  platform_main_window(title);
  glutWindowStatusFunc(mywindowstatus);
}

void desktop_inset_window() { platform_inset_window(); }
