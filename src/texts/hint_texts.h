// Range hints of the settings and calibration entries and the messages shared by the connect,
// settings, calibration, programming and logo pages.
#pragma once

#include <array>

#include "texts/local_text.h"

namespace vixa {

inline constexpr int kHintTextCount = 35;
extern const std::array<LocalText, kHintTextCount> HintText;

// Entries used as messages or by their meaning rather than as a field's range hint.
enum HintIndex : int {
  kHintConditionsNotOk = 0,   // calibration not possible now
  kHintCurrentUnitId = 1,     // followed by the unit number
  kHintRange = 2,             // followed by "L-HV"
  kHintRangeAc = 7,           // calibration: AC, input, battery and cabinet references
  kHintRangeDc = 8,           // calibration: inverter DC references
  kHintWrongAddress = 9,      // slave address not 1..254
  kHintPortUnavailable = 10,  // serial port missing or in use
  kHintNoData = 11,           // entry empty or not a number
  kHintCheckValue = 12,       // value out of range
  kHintConfirmOperation = 16,
  kHintSelectTargetFile = 18,  // programming without a file
  kHintTestModeTime = 29,      // customization code in test mode
  kHintRangeTransformer = 33,  // calibration: transformer references
};

// Deep-discharge time hint for UpsType 8, in place of HintText entry 19.
extern const LocalText DeepDischargeHintType8;

}  // namespace vixa
