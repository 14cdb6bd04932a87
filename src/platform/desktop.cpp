#include "platform/desktop.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/command_line.h"
#include "platform/desktop_platform.h"
#include "platform/message_text.h"
#include "platform/window_status.h"
#include "state/exit_status.h"

std::string desktop_program = VIEWER_PACKAGE_NAME;

namespace {

// The package's name and version, the product's name and a line on what it
// is, set by the build. A message box names the product as the user knows it.
std::string version_text() {
  return std::string(platform_tells_in_box() ? VIEWER_PRODUCT_NAME : VIEWER_PACKAGE_NAME) +
         " " VIEWER_VERSION "\n";
}

std::string usage_text() {
  const std::string& name = desktop_program;
  return "Usage: " + name + " [GLUT options]\n" + "       " + name + " --help | --version\n";
}

std::string help_text() {
  // A terminal's lines end at 80 columns; a message box wraps them itself.
  const char* wrap = platform_tells_in_box() ? " " : "\n";
  std::string text = usage_text();
  text += VIEWER_PRODUCT_NAME ": " VIEWER_SUMMARY ".\n\n";
  text += std::string("Other arguments go to GLUT, which takes its own options, such as") + wrap;
  text += std::string(platform_glut_options) + "; any other is refused." + wrap;
  text += std::string("The keys and the mouse are listed in ") + platform_keys_place + ".\n\n";
  text += "  --help     show this help and exit\n";
  text += "  --version  show the name and version and exit\n";
  return text;
}

// freeglut calls this for every fatal error; it must not return, or freeglut
// ends the program with status 1 itself. The message is formatted whole,
// however long its values: desktop_start_failed cuts them visibly.
[[noreturn]] void start_failed(const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  const int size = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string cause(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  std::vsnprintf(cause.data(), cause.size() + 1, format, args);
  desktop_start_failed(cause);
}

// Whether the process has run out of file descriptors (EMFILE, or the
// system's ENFILE): the GL driver then fails to open its device or its
// shared memory and says something unrelated.
bool out_of_files() {
  std::FILE* probe = std::fopen(".", "r");
  if (probe) {
    std::fclose(probe);
    return false;
  }
  return errno == EMFILE || errno == ENFILE;
}

// A line of the program's own: its name, the cause made safe to print.
std::string own_line(const std::string& cause) { return desktop_program + ": " + cause + "\n"; }

// Text for --help or --version, then the end of the program: status 0 once
// all of it is written, or one line that says it could not be.
[[noreturn]] void tell_and_exit(const std::string& text) {
  platform_tell(text);
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) std::exit(0);
  const int error = errno;
  const std::string cause =
      std::string("write error") + (error != 0 ? std::string(": ") + std::strerror(error) : "");
  std::fputs(own_line(cause).c_str(), stderr);
  std::_Exit(kWriteErrorStatus);
}

// An argument that is neither the program's nor GLUT's: one line that names
// it, then the usage, and EX_USAGE.
[[noreturn]] void refuse_argument(const char* argument) {
  const std::string cause = message_text(unknown_argument_cause(argument));
  platform_tell_refusal(own_line(cause) + usage_text(), own_line(cause) + "\n" + usage_text());
  std::_Exit(kUsageStatus);
}

// The program's name in its lines: printable, of a sensible length, and the
// package's name when argv[0] gives none.
std::string program_label(const char* argv0) {
  const std::string name = platform_program_name(argv0);
  if (name.empty()) return VIEWER_PACKAGE_NAME;
  return printable(shortened(name, kMessageValueLimit));
}

}  // namespace

// _Exit, not exit: the exit handlers of the GL libraries would talk to the
// server again, and the error that a failed context request left on the way
// back ends the program with Xlib's status 1 and a screenful of protocol
// detail.
void desktop_start_failed(const std::string& cause) {
  std::string text = message_text(cause);
  if (out_of_files()) text += " (no file could be opened: too many files open)";
  platform_tell_failure(own_line(text), text);
  std::_Exit(kStartFailureStatus);
}

std::string desktop_line(const std::string& cause) { return own_line(message_text(cause)); }

void desktop_before_init(int argc, char** argv) {
  if (argc > 0) desktop_program = program_label(argv[0]);
  // The first of the two options wins; the rest of the line is not read.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "--version") == 0) {
      tell_and_exit(argv[i][2] == 'h' ? help_text() : version_text());
    }
  }
  if (const int unknown = first_unknown_argument(argc, argv)) refuse_argument(argv[unknown]);
  glutInitErrorFunc(start_failed);
  platform_before_init(argc, argv);
}

// What glutInit left of the command line is what it did not know.
void desktop_after_init(int argc, char** argv) {
  if (argc > 1) refuse_argument(argv[1]);
}

void desktop_main_window(const char* title) {
  platform_main_window(title);
  glutWindowStatusFunc(mywindowstatus);
}

void desktop_inset_window() { platform_inset_window(); }
