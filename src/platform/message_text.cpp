/*
 * Turns a message that may carry outside text into one bounded, printable line. The message is
 * split at its outermost quotes, and each part is cut first and escaped second, so a cut never
 * splits an escape, though escaping can lengthen the result past the limits.
 */
#include "platform/message_text.h"

#include <array>
#include <cstdio>

namespace {

// Everything but a quoted value: a cause is one short sentence.
constexpr std::size_t kMessageLimit = 4 * kMessageValueLimit;

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A C1 control is two bytes, C2 then 80 to 9F; C2 A0 is ordinary text and passes.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte >= 0x20 && byte != 0x7F && !c1) {
      out += text[i];
      continue;
    }
    switch (byte) {
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case 0x1B:
        out += "\\e";
        continue;
      default:
        break;
    }
    std::array<char, 5> escape{};
    std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
    out += escape.data();
    // Consumes the second byte too, which would otherwise pass as printable: C2 9B gives \xC2\x9B.
    if (c1) {
      std::snprintf(escape.data(), escape.size(), "\\x%02X", static_cast<unsigned char>(text[++i]));
      out += escape.data();
    }
  }
  return out;
}

std::string shortened(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[cut] is the first byte dropped. With limit 200 and a three-byte character at 199 to 201,
  // cut steps back to 199.
  std::size_t cut = limit;
  while (cut > 0 && continuation(static_cast<unsigned char>(text[cut]))) --cut;
  return std::string(text.substr(0, cut)) + "…";
}

std::string message_text(std::string_view text) {
  const std::size_t open = text.find('\'');
  const std::size_t close = text.rfind('\'');
  // No quote, or a single one as in an apostrophe, encloses no value.
  if (open == std::string_view::npos || close == open) {
    return printable(shortened(text, kMessageLimit));
  }
  const std::string_view before = text.substr(0, open + 1);
  const std::string_view value = text.substr(open + 1, close - open - 1);
  const std::string_view after = text.substr(close);
  return printable(shortened(before, kMessageLimit)) +
         printable(shortened(value, kMessageValueLimit)) +
         printable(shortened(after, kMessageLimit));
}
