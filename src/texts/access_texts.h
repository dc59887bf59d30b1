// What every access-code panel (the settings, calibration, remote control, maintenance-code
// trigger and programming pages) says to a wrong code.
#pragma once

#include "texts/local_text.h"

namespace vixa {

// Shown when a panel is given a wrong code; the entry is cleared for the next try.
extern const LocalText AccessCodeWrong;

}  // namespace vixa
