// What each desktop does its own way: desktop_x11.cpp and desktop_windows.cpp
// hold these, desktop.cpp what both do alike.
#pragma once

#include <string>

// The program's name as desktop_before_init found it, made safe to print,
// put before every line the program writes.
extern std::string desktop_program;

// A line of the program's own, "PROGRAM: cause\n", with the cause's values
// made safe to print (platform/message_text.h).
std::string desktop_line(const std::string& cause);

// Where a user finds the keys and the mouse described, and GLUT's options
// that work on this desktop, for --help.
extern const char* const platform_keys_place;
extern const char* const platform_glut_options;

// Whether platform_tell shows its text in a message box, which wraps lines
// itself and speaks to a user rather than to a script, instead of writing it
// to standard output.
bool platform_tells_in_box();

// The name to put before a message: the program's file name as it was
// started, without its folder.
std::string platform_program_name(const char* argv0);

// Text the user asked for (--help, --version), ending in a newline: on
// standard output.
void platform_tell(const std::string& text);

// The one line of a failed start, ending in a newline: on standard error.
// `cause` is the line without the program's name.
void platform_tell_failure(const std::string& line, const std::string& cause);

// A refused command line: `line` (the program's line and the usage) on
// standard error; `text`, the same for a reader, where a user sees it.
void platform_tell_refusal(const std::string& line, const std::string& text);

// Ends a failed start: the line "PROGRAM: cause" through
// platform_tell_failure, and kStartFailureStatus.
[[noreturn]] void desktop_start_failed(const std::string& cause);

// Before glutInit: a start that cannot succeed and that GLUT would report
// badly fails here.
void platform_before_init(int argc, char** argv);

// The main window and the inset just made and current (desktop.h); a main
// window that GLUT made without a GL context fails the start here.
void platform_main_window(const char* title);
void platform_inset_window();
