// Text from a file, made safe to quote in a message that may reach a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vixa {

// Characters a quoted text keeps before it is cut.
inline constexpr std::size_t kQuoteMaxChars = 80;

// `text` with every byte below 0x20 and 0x7F written as \xNN, so no escape sequence from a file
// reaches the terminal, and cut after 80 characters (UTF-8 sequences counted as one, never split)
// with "…" added.
std::string QuoteForTerminal(std::string_view text);

}  // namespace vixa
