// Fixed texts of the settings pages that no settings row carries: the sub-page tabs, the group
// titles, the Set buttons and the access-code panels that cover the service pages.
#pragma once

#include <array>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

struct ControlText {
  std::string_view control;
  LocalText text;
};

inline constexpr int kSettingsPageTextCount = 20;
extern const std::array<ControlText, kSettingsPageTextCount> SettingsPageTexts;

// The access-code panels: caption before the entry and the button that tries the code.
extern const LocalText AccessCodeCaption;
extern const LocalText AccessCodeButton;

}  // namespace vixa
