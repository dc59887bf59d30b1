// libFuzzer target for the program field's word splitting: any text splits without a crash,
// and the words, each quoted back in single quotes, split into the same words again.
//
// Build with UPSVIXA_FUZZ=ON (clang), target command_words_fuzz.
// Run:   build-fuzz/command_words_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/command_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vixa::platform::CommandWordsError;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vixa::platform::CommandWords w = vixa::platform::SplitCommandWords(text);
  if (w.error != CommandWordsError::None) {
    if (!w.words.empty()) std::abort();
    return 0;
  }
  std::string quoted;
  for (const std::string& word : w.words) {
    quoted += '\'';
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "' ";
  }
  const vixa::platform::CommandWords again = vixa::platform::SplitCommandWords(quoted);
  if (again.error != CommandWordsError::None || again.words != w.words) std::abort();
  return 0;
}
