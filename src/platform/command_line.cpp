/*
 * Sorts command-line words into those to accept and those to refuse, and words the refusal. The
 * scan and the hint read the same two tables, so an option added to either is accepted and
 * suggested alike. The scan compares whole words exactly; only the hint is lenient, and it accepts
 * nothing.
 */
#include "platform/command_line.h"

#include <array>
#include <string_view>

namespace {

// glutInit's options, as freeglut reads them on X11 and on Windows alike.
struct GlutOption {
  std::string_view name;
  // The value is the next argument, not part of the same word.
  bool takes_value;
};
constexpr std::array<GlutOption, 7> kGlutOptions{{{"-display", true},
                                                  {"-geometry", true},
                                                  {"-direct", false},
                                                  {"-indirect", false},
                                                  {"-iconic", false},
                                                  {"-gldebug", false},
                                                  {"-sync", false}}};

// The program's own options, which it answers before GLUT starts.
constexpr std::array<std::string_view, 2> kOwnOptions{"--help", "--version"};

const GlutOption* glut_option(std::string_view argument) {
  for (const GlutOption& option : kGlutOptions) {
    if (option.name == argument) return &option;
  }
  return nullptr;
}

// The option that `argument` most likely meant: the same word with the other
// number of dashes, or without "=value" ("--display=:1", "-help", "-h").
std::string_view meant_option(std::string_view argument) {
  const std::size_t start = argument.find_first_not_of('-');
  // Nothing but dashes, or an empty argument, gets no hint.
  if (start == std::string_view::npos) return {};
  std::string_view word = argument.substr(start);
  word = word.substr(0, word.find('='));
  if (word.empty()) return {};
  for (const GlutOption& option : kGlutOptions) {
    if (option.name.substr(1) == word) return option.name;
  }
  for (const std::string_view option : kOwnOptions) {
    const std::string_view own = option.substr(2);
    // One letter matches only the program's own options: "-v" suggests --version, while "-d" gets
    // no hint.
    if (own == word || (word.size() == 1 && own.front() == word.front())) return option;
  }
  return {};
}

}  // namespace

int first_unknown_argument(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (const GlutOption* option = glut_option(argument)) {
      // Steps over the value unread, so in "-display --foo" the second word is not refused. With
      // "-display" last, i passes argc and the loop ends.
      if (option->takes_value) ++i;
      continue;
    }
    bool own = false;
    for (const std::string_view name : kOwnOptions) own = own || name == argument;
    if (!own) return i;
  }
  // 0 can mean none because the scan starts at index 1.
  return 0;
}

std::string unknown_argument_cause(const std::string& argument) {
  // A lone "-" counts as a plain argument, not as an option.
  if (argument.empty() || argument.front() != '-' || argument == "-") {
    return "unexpected argument '" + argument + "'";
  }
  std::string cause = "unknown option '" + argument + "'";
  // The view points into the static tables, not into `argument`.
  const std::string_view meant = meant_option(argument);
  if (!meant.empty()) cause += " (did you mean " + std::string(meant) + "?)";
  return cause;
}
