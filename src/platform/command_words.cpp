#include "platform/command_words.h"

#include <filesystem>
#include <system_error>

namespace vixa::platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Inside double quotes a backslash escapes only these; before any other character it stays.
bool EscapableInDoubleQuotes(char c) {
  return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n';
}

CommandWords Failed(CommandWordsError error) {
  CommandWords out;
  out.error = error;
  return out;
}

}  // namespace

CommandWords SplitCommandWords(std::string_view text) {
  CommandWords out;
  std::string word;
  // A word exists once anything of it was read, so that "" and '' give an empty word.
  bool inWord = false;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (IsBlank(c)) {
      if (inWord) out.words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (c == '\\') {
      if (i + 1 >= n) return Failed(CommandWordsError::TrailingBackslash);
      ++i;
      // A backslash-newline joins two lines and is no character of the word.
      if (text[i] == '\n') continue;
      word += text[i];
      inWord = true;
    } else if (c == '\'') {
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return Failed(CommandWordsError::OpenSingleQuote);
      word.append(text.substr(i + 1, close - i - 1));
      i = close;
      inWord = true;
    } else if (c == '"') {
      bool closed = false;
      for (++i; i < n; ++i) {
        const char d = text[i];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i + 1 < n && EscapableInDoubleQuotes(text[i + 1])) {
          ++i;
          if (text[i] != '\n') word += text[i];
          continue;
        }
        word += d;
      }
      if (!closed) return Failed(CommandWordsError::OpenDoubleQuote);
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) out.words.push_back(std::move(word));
  return out;
}

CommandWords ProgramCommandWords(const std::string& text) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(text, ec);
  if (!text.empty() && !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st)) {
    CommandWords whole;
    whole.words.push_back(text);
    return whole;
  }
  return SplitCommandWords(text);
}

}  // namespace vixa::platform
