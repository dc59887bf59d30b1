// The alarm settings as the settings file keeps them: the UPS event selection (section
// "UPSEvents", one key per check box) and the speaker switch ("Beeper" / "BeepOnOff").
#pragma once

#include "model/ui_model.h"
#include "shell/app_settings.h"

namespace vixa {

// Ticks the event check boxes as saved and sets ComboBoxBeeperOnOff to the saved item (an item
// outside 0..1 gives the default, on).
void LoadAlarmSettings(UiModel& ui, const AppSettings& settings);
// ButtonOKClick: writes every event check box (true when ticked). True when all are on disk.
bool SaveUpsEventSelection(const UiModel& ui, AppSettings& settings);
// ComboBoxBeeperOnOffClick: writes the combo's item index at once.
bool SaveBeeperOnOff(const UiModel& ui, AppSettings& settings);

}  // namespace vixa
