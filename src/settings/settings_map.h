// The settings map: for every setting row of the rated-settings, maintenance-code and
// user-service pages, its register field, its controls with their tags, its caption label and
// how the value is shown.
//
// Tags follow the form: a new-value control carries its register (301..480), a current edit
// carries the register minus 300; a bit check box carries its bit number. Edits that the form
// leaves untagged carry 0 here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/controls/settings_controls.h"

namespace vixa {

// How a row shows its register field.
enum class Shown : std::uint8_t {
  Integer,           // current and new edit: the unsigned value
  Tenths,            // current and new edit: one decimal
  IntegerByItem,     // current: the value; new combo: the item with that integer value
  HundredthsByItem,  // current: two decimals; new combo: the item whose value x 100 matches
  ChargeLimit,       // percent by item on UpsType 0..4, amperes x 100 on UpsType 5..8
  ByIndex,           // combo item = field; current: the item text, empty when none
  IndexNumber,       // combo item = field; current: the number
  OneBased,          // combo item = field - 1; current: the number
  Mode,              // combo item from the per-type mode values; current: the item text
  Backlight,         // combo item from the minutes list; current: item text or the number
  BatteryChargeC,    // combo item = field - 1, field 0 selects item 19; current: item text
  SerialNumber,      // registers 308 and 309 as 4 + 3 digits
  Text,              // two ASCII characters per register
  Clock,             // BCD date and time in 424..426
  Bits,              // one check box per bit; current: the register as a number
};

// The default item list of a drop-down row, as the form holds it before a type's lists are
// loaded. Numeric lists are the same in every language.
enum class ItemList : std::uint8_t {
  None,
  NoYes,
  Mode,
  UnitCount,  // "1" .. "9"
  UnitId,     // "0" .. "8"
  Backlight,
  Redundant,       // "0" .. "9"
  BypassVoltUp,    // "+15", "+10", "+20", "+25"
  BypassVoltDown,  // "-20", "-10", "-15", "-30", "-40"
  BypassFreq,
  ReturnDelay,  // "0", "3", "5", "10"
  EodRestart,
  AgingCurrent,  // "30" .. "100"
  Level,
  PowerModules,  // "0" .. "19"
  SoftStart,     // "0" .. "1000" in steps of 100
  BattType,
  BattCount,  // 20, 32, 34 .. 44
  FloatVolt,  // lead-acid lists until a type's lists are loaded
  BoostVolt,
  Eod1Volt,
  Eod2Volt,
  ChargeLimit,      // "1" .. "20"
  LowVoltMultiple,  // "1.05" .. "1.25"
  BattChargeC,      // "0.01" .. "0.30"
  CabinetKva,
  ModuleKva,
  Voltage,
  Frequency,
  SleepLevel,  // "20" .. "90"
  Rotation,
  GeneratorLevel,  // "100%", "50%", "25%", "12.5%"
  InputContact,
  OutputContact,
};
std::vector<std::string> DefaultItems(ItemList list, int lang);

struct SettingRow {
  std::string_view page;   // the sub-page that holds the row
  std::string_view group;  // the group box whose children the row's controls are
  int reg;                 // the register (the first one of a multi-register row)
  int low;                 // the field: bits [low, low + width) of the register
  int width;
  std::string_view current;  // read-only edit with the value last read
  int currentTag;
  std::string_view control;  // the entry the user changes
  int controlTag;
  std::string_view label;  // the row's caption
  Shown shown;
  ItemList list;
};

extern const std::span<const SettingRow> SettingRows;
// The row whose new-value control is `control`, nullptr when there is none.
const SettingRow* FindSettingRow(std::string_view control);

// Check boxes of the code registers, entry b for bit b.
using BitBoxes = std::array<std::string_view, 16>;
extern const BitBoxes SysCode1Boxes;  // register 329, TabSheetSysCode1
extern const BitBoxes SysCode2Boxes;  // register 330, TabSheetSysCode4
extern const BitBoxes CfgCodeBoxes;   // register 369, GroupBoxCfgCode1

// Maintenance-code trigger boxes of GroupBoxSCode: box t shows bit t mod 16 of register
// 361 + t div 16.
inline constexpr int kSCodeBoxCount = 128;
std::string SCodeBoxName(int tag);

// The controls of the system-time row besides its caption and current edit.
inline constexpr std::array<std::string_view, 3> kClockEntries = {
    ctl::DateTimePickerDataNew, ctl::DateTimePickerTimeNew, ctl::SpeedButtonTime};

}  // namespace vixa
