// What the program puts into its one-line messages, made safe to print: a
// name or a value from the command line or the environment can hold control
// characters (a newline would split the line, an escape sequence would talk
// to the terminal) and can be of any length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Longest name or quoted value a message shows, in bytes; a longer one is cut
// and ends in "…".
constexpr std::size_t kMessageValueLimit = 200;

// `text` with every control character written as an escape: \n, \r, \t, \e,
// or \xHH (C0 controls, DEL, and the UTF-8 encodings of the C1 controls).
std::string printable(std::string_view text);

// `text` cut to at most `limit` bytes, not inside a UTF-8 character, with
// "…" after the cut; unchanged when it is no longer.
std::string shortened(std::string_view text, std::size_t limit);

// A message as the program prints it: its quoted value (from its first ' to
// its last ') shortened to kMessageValueLimit with the closing quote kept,
// any other text beyond a few values' length shortened, and all of it
// printable.
std::string message_text(std::string_view text);
