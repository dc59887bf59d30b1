/*
 * Copies the UPS event check boxes and the beeper combo between the UI model and AppSettings, with
 * one settings key per entry of kUpsEventTable.
 */
#include "shell/alarm_settings.h"

#include "display/ups_events.h"

namespace vixa {

void LoadAlarmSettings(UiModel& ui, const AppSettings& settings) {
  for (const UpsEventDef& d : kUpsEventTable) {
    ui[d.checkBox].checked = settings.UpsEventEnabled(d.checkBox);
  }
  const int item = settings.BeepOnOff();
  // A stored item such as 7 or -1 falls back to kBeepOnOffDefault, so the combo never gets an
  // index outside its two items.
  ui[ctl::ComboBoxBeeperOnOff].itemIndex = item == 0 || item == 1 ? item : kBeepOnOffDefault;
}

bool SaveUpsEventSelection(const UiModel& ui, AppSettings& settings) {
  bool ok = true;
  for (const UpsEventDef& d : kUpsEventTable) {
    // The call comes before `&& ok`, so every box is still written after one write fails; the
    // result is false if any write failed.
    ok = settings.SetUpsEventEnabled(d.checkBox, ui.Get(d.checkBox).checked) && ok;
  }
  return ok;
}

bool SaveBeeperOnOff(const UiModel& ui, AppSettings& settings) {
  const int item = ui.Get(ctl::ComboBoxBeeperOnOff).itemIndex;
  if (item != 0 && item != 1) return false;
  return settings.SetBeepOnOff(item);
}

}  // namespace vixa
