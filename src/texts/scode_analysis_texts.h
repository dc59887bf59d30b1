// Texts of the maintenance-code analysis: the names of the 128 items a record describes, the
// words for their states, the window's messages.
#pragma once

#include <array>

#include "texts/local_text.h"

namespace vixa {

inline constexpr int kSCodeItemCount = 128;
using SCodeItemTable = std::array<LocalText, kSCodeItemCount>;

// Item names by grid row (group · 16 + item): ModelA(10-600kVA) and every other type.
const SCodeItemTable& SCodeItemNamesFirstType();
const SCodeItemTable& SCodeItemNames();

// State words of an S-group item (S0 items 0..15, then S1 items 0..15) for the digits 0, 1, 2,
// 4, 8, and of an A-group item (A0..A5, 96 items) for the digits 0, 1, 2.
using SCodeStateRow = std::array<LocalText, 5>;
using SCodeAlarmRow = std::array<LocalText, 3>;
const std::array<SCodeStateRow, 32>& SCodeStateTexts();
const std::array<SCodeAlarmRow, 96>& SCodeAlarmTextsFirstType();
const std::array<SCodeAlarmRow, 96>& SCodeAlarmTexts();

// Words that colour a state cell.
enum class SCodeWord { Normal, Fault, Undefined, Reserved, Low, High, Asynchronize };
const LocalText& SCodeColourWord(SCodeWord w);

// 0: after a group's name, its line is malformed or given twice; 1: no record in the text.
extern const std::array<LocalText, 2> SCodeAnalyzeMessages;
extern const LocalText SCodeAlarmCaption;
extern const LocalText SCodeWindowCaption;

}  // namespace vixa
