// The Set buttons of the settings pages: each turns its page's entries into a write list,
// copies the values into SettingEditImage, checks them and hands the list to the link, which
// writes what differs from SettingImage and reads the settings back.
//
// Only enabled entries contribute (the per-type layout disables the rows a type does not have)
// except where a register is built from all of its controls. A list without a selection keeps
// its field or register as last read, so an unset list never writes all ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/app_state.h"
#include "link/block_list.h"
#include "link/monitor_link.h"
#include "model/ui_model.h"
#include "settings/settings_layout.h"

namespace vixa {

enum class SetPage : std::uint8_t { Rated, System, Battery, UserConfig, DryContact };

// A write list as a Set click builds it. `typed` holds, per entry, the number the user typed
// before it was cut to 16 bits (the range checks look at it); entries built otherwise carry
// their register value there.
struct WriteBuild {
  std::vector<WriteEntry> list;
  std::vector<long long> typed;
  int hint = -1;  // HintText index of a message that ends the click (no data)
  // A conversion that failed outside the page's own checks, and the text it failed on.
  bool conversionFailed = false;
  std::string badText;
  void FailConversion(std::string text) {
    conversionFailed = true;
    badText = std::move(text);
  }
  void Add(int reg, long long value) {
    list.push_back({static_cast<std::uint16_t>(reg), static_cast<std::uint16_t>(value)});
    typed.push_back(value);
  }
  bool Failed() const { return hint >= 0 || conversionFailed; }
};

// The integer of a decimal text: optional sign and digits only, within 32 bits.
std::optional<long long> IntegerOfText(std::string_view text);

// The lists of the five buttons. `image` is SettingImage (the values last read).
WriteBuild RateSettingList(const UiModel& ui, const SettingImageT& image,
                           const SettingsContext& ctx);
WriteBuild SystemSettingList(const UiModel& ui, const SettingImageT& image,
                             const SettingsContext& ctx);
WriteBuild BatterySettingList(const UiModel& ui, const SettingImageT& image,
                              const SettingsContext& ctx);
WriteBuild CfgCodeList(const UiModel& ui, const SettingImageT& image);
WriteBuild DryContactList(const UiModel& ui, const SettingImageT& image);

// The checks of the system and battery buttons on the copied values: the HintText index of the
// message (12) for the first value out of range, -1 when all pass.
int CheckSystemValues(const UiModel& ui, const WriteBuild& build, const Images& img);
int CheckBatteryValues(const UiModel& ui, const WriteBuild& build, const Images& img,
                       int upsType);

enum class SetClickEnd : std::uint8_t {
  Started,     // the batch runs
  PortClosed,  // the list and SettingEditImage are filled, nothing is sent
  Refused,     // a message was shown, nothing is sent
  Busy,        // a batch, read or command holds the port (the buttons are disabled then)
  Covered,     // the page's access panel is up: nothing happens
};

// One Set click: build, copy, check, start. Messages go to the presentation model.
SetClickEnd SetClick(SetPage page, AppState& s, MonitorLink& link, const SettingsContext& ctx);
// What a Set click of `page` would refuse with, without sending or changing anything: the
// message the click would show, or empty when it would start its batch.
std::string SetClickRefusal(SetPage page, const AppState& s, const SettingsContext& ctx);

// The caption a register's row shows on the settings pages ("Register n" when none).
std::string RegisterCaption(const UiModel& ui, int reg);
// The message that lists the entries of a batch that did not take; empty when all took.
std::string NotTakenMessage(const UiModel& ui, const WriteBatchResult& result, int lang);

}  // namespace vixa
