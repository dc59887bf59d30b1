// A program's command line as typed by the user (the shutdown page's program field), turned into
// the argument vector a program is started with, by the word rules of a POSIX shell but without
// a shell: blanks separate words; single quotes keep everything up to the next single quote;
// double quotes group words and keep everything but a backslash before one of  " \ $ `  and a
// backslash-newline; a backslash outside quotes takes the next character as it is. Nothing is
// expanded or run: "$HOME", "`cmd`", "$(cmd)", "*" and "~" stay as they are typed, and "#", ";",
// "|" and "&" are ordinary characters of a word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vixa::platform {

enum class CommandWordsError : std::uint8_t {
  None,
  OpenSingleQuote,    // a single quote is not closed
  OpenDoubleQuote,    // a double quote is not closed
  TrailingBackslash,  // the text ends in a backslash that escapes nothing
};

struct CommandWords {
  std::vector<std::string> words;  // empty on an error, or for a text of blanks only
  CommandWordsError error = CommandWordsError::None;
};

// The words of `text` by the rules above.
CommandWords SplitCommandWords(std::string_view text);

// The argument vector of a program field: a text that names an existing file as a whole (a
// path with blanks or quotes in it) is that one program without arguments; any other text is
// split into words.
CommandWords ProgramCommandWords(const std::string& text);

}  // namespace vixa::platform
