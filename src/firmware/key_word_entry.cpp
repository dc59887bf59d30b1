/*
 * Judges a change to a key or ID edit with the shared JudgeChange rule (at most four characters,
 * only KeyPressAccepted's keys) and words the refusal shown.
 */
#include "firmware/key_word_entry.h"

#include "firmware/dsp_programmer.h"
#include "texts/entry_texts.h"

namespace vixa {

EntryVerdict KeyWordChange(std::string_view before, std::string_view after) {
  return JudgeChange(before, after, kKeyWordLength,
                     [](char key, std::string_view) { return KeyPressAccepted(key); });
}

std::string KeyWordRefusal(EntryVerdict verdict, int lang) {
  if (verdict == EntryVerdict::TooLong) return EntryTooLongText(kKeyWordLength, lang);
  return EntryTakes(EntryKind::HexDigits).Str(lang);
}

}  // namespace vixa
