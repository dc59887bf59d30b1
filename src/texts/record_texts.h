// Texts of the history-log and maintenance-code pages other than the event names.
#pragma once

#include <array>
#include <string>

#include "texts/local_text.h"
#include "texts/shell_texts.h"

namespace vixa {

// Action of a history event: 0 "Clear", 1 "Set". Actions 2 and 3 have no text.
extern const std::array<LocalText, 2> HislogActionText;
// The five headers of the history grid.
extern const std::array<LocalText, 5> HislogGridHeaders;
// Caption of the history save button.
extern const LocalText HislogSaveButton;
// Caption of the label beside the history save button.
extern const LocalText HislogSaveLabel;

// Fixed captions of the maintenance-code pages.
extern const std::array<ControlText, 7> SCodePageTexts;

// The download ended because the UPS kept answering one record badly; `record` is its number.
std::string HislogAbortText(int lang, int record);
std::string SCodeAbortText(int lang, int record);
// The download ended because the line to the UPS hung up or failed.
std::string HislogLineLostText(int lang);
std::string SCodeLineLostText(int lang);

}  // namespace vixa
