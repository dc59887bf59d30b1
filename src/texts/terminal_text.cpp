/*
 * Copies file text byte by byte, writing control bytes and 0x7F as \xNN, and stops before the 81st
 * character.
 */
#include "texts/terminal_text.h"

namespace vixa {

std::string QuoteForTerminal(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() < 4 * kQuoteMaxChars ? text.size() + 8 : 4 * kQuoteMaxChars + 8);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool continuation = (b & 0xC0u) == 0x80u;
    if (!continuation) {
      // Checked at each new character's first byte: exactly 80 characters get no "…", and a UTF-8
      // sequence is never split.
      if (chars == kQuoteMaxChars) {
        out += "…";
        return out;
      }
      ++chars;
    }
    if (b < 0x20u || b == 0x7Fu) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0x0Fu];
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

}  // namespace vixa
