// Button enabling (ControlStateRefresh): which operation, record, calibration and module buttons
// may be used in busy state `st`, for the link status, the UPS type and the last values read.
#pragma once

#include <string_view>

namespace vixa {

struct AppState;
class UiModel;

void ControlStateRefresh(AppState& s, int st, bool settingReadRequest);

// Sets a control's enabled flag, leaving an unchanged control untouched.
void SetEnabled(UiModel& ui, std::string_view name, bool on);

}  // namespace vixa
