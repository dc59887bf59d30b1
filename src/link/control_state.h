// Button enabling (ControlStateRefresh): which operation, record, calibration and module buttons
// may be used in busy state `st`, for the link status, the UPS type and the last values read.
#pragma once

#include <string_view>

namespace vixa {

struct AppState;
class UiModel;

void ControlStateRefresh(AppState& s, int st, bool settingReadRequest);

// Everything the button enabling depends on besides the buttons themselves. Equal inputs over an
// unchanged model give the same buttons, so the refresh each tick can be skipped then.
struct ControlStateInputs {
  int st = -1;
  bool settingReadRequest = false;
  bool linkOk = false;
  int upsType = -1;
  unsigned status81 = 0;
  unsigned data71 = 0;
  unsigned setting329 = 0;
  int moduleCount = 0;
  bool operator==(const ControlStateInputs&) const = default;
};
ControlStateInputs ControlStateInputsOf(const AppState& s, int st, bool settingReadRequest);

// Sets a control's enabled flag, leaving an unchanged control untouched.
void SetEnabled(UiModel& ui, std::string_view name, bool on);

}  // namespace vixa
