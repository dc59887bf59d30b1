// The code-security key and target ID edits of the programming page (EditKey0..7, EditID0..7):
// four hexadecimal digits each, the keys of KeyPressAccepted. A paste or drop is taken or refused
// whole, like a typed key.
#pragma once

#include <string>
#include <string_view>

#include "model/entry_rule.h"

namespace vixa {

inline constexpr int kKeyWordLength = 4;

// Whether a key or ID edit takes the user's change of its text from `before` to `after`.
EntryVerdict KeyWordChange(std::string_view before, std::string_view after);
// The words shown when a key or ID edit refused a change.
std::string KeyWordRefusal(EntryVerdict verdict, int lang);

}  // namespace vixa
