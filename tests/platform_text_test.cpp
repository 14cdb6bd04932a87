// What the program's own lines are made of: values from the command line and
// the environment made safe to print, and which arguments are GLUT's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/message_text.h"

namespace {

struct TextCase {
  std::string in;
  std::string want;
};

TEST(PlatformText, PrintableEscapesControlCharacters) {
  const TextCase cases[] = {
      {"scene-viewer", "scene-viewer"},
      {"a\nb", "a\\nb"},
      {"tab\there\r", "tab\\there\\r"},
      {"\x1b[31mred", "\\e[31mred"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"del\x7f", "del\\x7F"},
      {"\xc2\x9b"
       "2J",
       "\\xC2\\x9B2J"},                                          // C1 CSI in UTF-8
      {"caf\xc3\xa9 \xe2\x86\x90", "caf\xc3\xa9 \xe2\x86\x90"},  // printable UTF-8 stays
      {"back\\slash", "back\\slash"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(printable(c.in), c.want) << c.in;
}

TEST(PlatformText, ShortenedCutsWithEllipsisOutsideCharacters) {
  EXPECT_EQ(shortened("abcdef", 6), "abcdef");
  EXPECT_EQ(shortened("abcdefg", 6), "abcdef…");
  // "é" is two bytes: a cut inside it keeps it out whole.
  EXPECT_EQ(shortened("abcde\xc3\xa9z", 6), "abcde…");
  EXPECT_EQ(shortened("", 0), "");
}

TEST(PlatformText, MessageKeepsTheClosingQuoteOfALongValue) {
  const std::string value(100000, 'x');
  const std::string text = message_text("failed to open display '" + value + "'");
  EXPECT_EQ(text, "failed to open display '" + std::string(kMessageValueLimit, 'x') + "…'");
  // A value with a newline and a quote of its own stays one line, whole.
  EXPECT_EQ(message_text("unknown option '-a'b\n' (hint)"), "unknown option '-a'b\\n' (hint)");
  EXPECT_EQ(message_text("no display to open: DISPLAY is not set"),
            "no display to open: DISPLAY is not set");
  // Text without quotes is cut too.
  EXPECT_LT(message_text(std::string(100000, 'y')).size(), 1000U);
}

struct ArgumentsCase {
  std::vector<const char*> argv;  // after argv[0]
  int want;                       // index of the first unknown, 0 for none
};

TEST(PlatformCommandLine, FirstUnknownArgument) {
  const ArgumentsCase cases[] = {
      {{}, 0},
      {{"-display", ":1", "-geometry", "10x10+0+0", "-iconic", "-direct", "-indirect", "-gldebug",
        "-sync"},
       0},
      {{"--help"}, 0},
      {{"--version", "-iconic"}, 0},
      // A value that looks like an option is still the value.
      {{"-geometry", "-display"}, 0},
      {{"-display", "--foo"}, 0},
      {{"--display", ":2"}, 1},
      {{"-iconic", "-dispaly", ":2"}, 2},
      {{"-h"}, 1},
      {{"file.raw"}, 1},
      {{"-display", ":1", "extra"}, 3},
      {{"-"}, 1},
      {{""}, 1},
      // A missing value is GLUT's to report.
      {{"-display"}, 0},
  };
  for (const ArgumentsCase& c : cases) {
    std::vector<const char*> argv{"scene-viewer"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    std::string line;
    for (const char* a : c.argv) line += std::string(a) + " ";
    EXPECT_EQ(first_unknown_argument(static_cast<int>(argv.size()), argv.data()), c.want) << line;
  }
}

TEST(PlatformCommandLine, RefusalNamesTheArgumentAndANearMiss) {
  const TextCase cases[] = {
      {"--display", "unknown option '--display' (did you mean -display?)"},
      {"--display=:2", "unknown option '--display=:2' (did you mean -display?)"},
      {"--geometry", "unknown option '--geometry' (did you mean -geometry?)"},
      {"-help", "unknown option '-help' (did you mean --help?)"},
      {"-h", "unknown option '-h' (did you mean --help?)"},
      {"-version", "unknown option '-version' (did you mean --version?)"},
      {"-dispaly", "unknown option '-dispaly'"},
      {"--foo", "unknown option '--foo'"},
      {"---", "unknown option '---'"},
      {"-", "unexpected argument '-'"},
      {"", "unexpected argument ''"},
      {"texture.raw", "unexpected argument 'texture.raw'"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(unknown_argument_cause(c.in), c.want) << c.in;
}

}  // namespace
