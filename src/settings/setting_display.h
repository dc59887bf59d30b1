// Shows the settings image on the settings pages: every current edit gets the value the unit
// holds, every entry is preset to the same value, every code check box shows its bit.
//
// The steps run in a fixed order because the battery-type step reloads item lists that the
// later battery rows are matched against. The display never writes to the unit; the only change
// to the image is that the unused bit 15 of register 425 (clock hour) is cleared.
//
// After the display the caller refreshes what depends on the system codes: the calibration
// layout, the measurement grid texts and the measurement pages.
#pragma once

#include "link/images.h"
#include "model/ui_model.h"
#include "settings/settings_layout.h"

namespace vixa {

void SettingDisplay(UiModel& ui, SettingImageT& image, const SettingsContext& ctx);

// ComboBoxRotationPrt shows another item (the display's or the user's choice): LabelcfgCode
// shows the test-mode time while item 1 (test mode) is chosen and is empty otherwise.
void RotationPrtChange(UiModel& ui, int lang);

}  // namespace vixa
