// Fixed texts of the remote control and calibration pages that no command or calibration row
// carries: group titles, sub-page tabs, column headings and the row buttons.
#pragma once

#include <array>

#include "texts/settings_page_texts.h"

namespace vixa {

inline constexpr int kControlPageTextCount = 3;
extern const std::array<ControlText, kControlPageTextCount> ControlPageTexts;

inline constexpr int kCalibPageTextCount = 10;
extern const std::array<ControlText, kCalibPageTextCount> CalibPageTexts;

// Caption of every calibration row's button.
extern const LocalText CalibButtonCaption;

}  // namespace vixa
