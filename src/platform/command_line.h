// The command line as GLUT reads it: which arguments glutInit takes, so that
// any other is refused before a display is opened, with a hint for a
// near miss such as "--display".
#pragma once

#include <string>

// The index of the first argument after argv[0] that is neither one of
// GLUT's options (with its value) nor --help or --version; 0 if there is
// none. An option whose value is missing is left to GLUT, which reports it.
int first_unknown_argument(int argc, const char* const* argv);

// The cause a refusal of `argument` gives: "unknown option '--display'
// (GLUT's option is -display)", "unexpected argument 'x'".
std::string unknown_argument_cause(const std::string& argument);
