// Texts of the UPS events that the alarm check watches, of the alarm-settings page and of the
// home page's diagram.
#pragma once

#include <array>

#include "texts/local_text.h"

namespace vixa {

inline constexpr int kUpsEventCount = 31;

// The warning text of each event, by event index.
extern const std::array<LocalText, kUpsEventCount> UpsEventNames;

// The alarm-settings page: its tab, the check-box group, the speaker label and the items of its
// on/off combo (item 0 off, item 1 on), and the select-all, clear-all and OK buttons.
extern const LocalText UpsEventTabText;
extern const LocalText UpsEventGroupText;
extern const LocalText BeeperLabelText;
extern const std::array<LocalText, 2> BeeperOnOffItems;
extern const LocalText SelectAllText;
extern const LocalText ClearAllText;
extern const LocalText EventOkText;

// The alarm window: its title, the captions of its columns (time of the latest raise, the
// event with its unit prefix, how often it was raised while listed, time of the first raise)
// and its acknowledge button.
inline constexpr int kAlarmColumns = 4;
extern const LocalText AlarmWindowTitleText;
extern const std::array<LocalText, kAlarmColumns> AlarmColumnTexts;
extern const LocalText AlarmAckText;

// Caption of the home page's mains label group: "Main" on the cabinet diagram, "Input" on the
// single-unit diagram.
extern const LocalText HomeMainsGroupCabinet;
extern const LocalText HomeMainsGroupSingle;

}  // namespace vixa
