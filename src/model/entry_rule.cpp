/*
 * Finds the one stretch where an entry's text changed, then judges it. ChangeBetween strips the
 * common start and end. JudgeChange tests each inserted character against the text built so far,
 * and only then checks the length.
 */
#include "model/entry_rule.h"

#include <algorithm>
#include <string>

namespace vixa {

TextChange ChangeBetween(std::string_view before, std::string_view after) {
  std::size_t start = 0;
  const std::size_t shorter = std::min(before.size(), after.size());
  while (start < shorter && before[start] == after[start]) ++start;
  std::size_t end = 0;  // common characters at the end, not overlapping the common start
  // Capping end at shorter - start keeps the common end from overlapping the common start: for
  // "aa" to "aaa", start is 2 and end stays 0, so the change inserts one "a" at 2 and removes
  // nothing.
  while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
    ++end;
  return TextChange{start, before.size() - start - end,
                    after.substr(start, after.size() - start - end)};
}

EntryVerdict JudgeChange(std::string_view before, std::string_view after, int maxLength,
                         const KeyTaken& keyTaken) {
  const TextChange change = ChangeBetween(before, after);
  std::string around(before.substr(0, change.at));
  around += before.substr(change.at + change.removed);
  for (char c : change.inserted) {
    if (static_cast<unsigned char>(c) < 0x20 || !keyTaken(c, around))
      return EntryVerdict::RefusedCharacter;
    around.push_back(c);
  }
  if (maxLength > 0 && after.size() > static_cast<std::size_t>(maxLength) &&
      after.size() > before.size())
    return EntryVerdict::TooLong;
  return EntryVerdict::Taken;
}

}  // namespace vixa
