/*
 * Describes, as one static table, each setting row of the rated, system, battery,
 * user-configuration and dry-contact pages. A row gives the register and bit range [low, low +
 * width) it occupies, its current-value edit and new-value control with their tags, its caption
 * label, how it is shown and which default item list it uses. The write builders walk SettingRows
 * and pick rows by group box or register, and FindSettingRow maps a control back to its row.
 * DefaultItems supplies the lists whose item index is often the field value itself. Several rows
 * share one register, each owning its own bit range, and the check-box tables give bit b of a code
 * register at entry b.
 */
#include "settings/settings_map.h"

#include <cstdio>

#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "texts/settings_texts.h"
#include "texts/text_layouts.h"

namespace vixa {

namespace {

// Builds decimal texts first, first + step, … up to and including last when the step lands on it.
// Numbers(30, 100, 10) gives the eight items "30" .. "100", and Numbers(0, 1000, 100) gives
// eleven. The step must be positive; first > last gives an empty list.
std::vector<std::string> Numbers(int first, int last, int step) {
  std::vector<std::string> items;
  for (int v = first; v <= last; v += step) items.push_back(std::to_string(v));
  return items;
}

// Keeps the literals in the order written. For ByIndex rows the position of each text, not its
// number, is what gets written: in BypassVoltUp "+15" is field 0 and "+10" is field 1.
std::vector<std::string> Same(std::initializer_list<const char*> texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

// first/100 .. last/100 in steps of 0.01, two decimals.
std::vector<std::string> Hundredths(int first, int last) {
  std::vector<std::string> items;
  // Sixteen bytes cover every value this table uses; the longest text, "2.45", needs five with its
  // terminator.
  char buf[16];
  for (int v = first; v <= last; ++v) {
    // Splits v into whole units and zero-padded hundredths: v = 5 gives "0.05" and v = 215 gives
    // "2.15". Hundredths(210, 235) therefore yields the 26 items "2.10" .. "2.35".
    std::snprintf(buf, sizeof buf, "%d.%02d", v / 100, v % 100);
    items.emplace_back(buf);
  }
  return items;
}

// These are the page names stored as each row's first field; the rated page is named by its
// literal, the others by their control constants.
constexpr std::string_view kRated = "TabSheet9";
constexpr std::string_view kInfo = ctl::TabSheetSysCode5;
constexpr std::string_view kSystem = ctl::TabSheet15;
constexpr std::string_view kBattery = ctl::TabSheet16;
constexpr std::string_view kUserCfg = ctl::TabSheet17;
constexpr std::string_view kDry = ctl::TabSheet24;

// These are the group boxes stored as each row's second field. RateSettingList, SystemSettingList,
// BatterySettingList and DryContactList select their rows by comparing row.group with these same
// control names.
constexpr std::string_view kRateSet = ctl::GroupBoxRateSet;
constexpr std::string_view kUpsInfo = ctl::GroupBoxUpsInfo;
constexpr std::string_view kSeverSet = ctl::GroupBoxSeverSet;
constexpr std::string_view kBattSet = ctl::GroupBoxBattSet;
constexpr std::string_view kCfgCode1 = ctl::GroupBoxCfgCode1;
constexpr std::string_view kCfgCode2 = ctl::GroupBoxCfgCode2;
constexpr std::string_view kDryGroup = ctl::GroupBoxDryContact;

using S = Shown;
using L = ItemList;

// One row per line, so the table reads like the form.
// clang-format off
const SettingRow kRows[] = {
    // Rated settings, in their stacking order.
    {kRated, kRateSet, 321, 0, 16, ctl::Edit21, 21, ctl::ComboBox16, 321, ctl::Label28, S::IntegerByItem, L::CabinetKva},
    {kRated, kRateSet, 322, 0, 16, ctl::Edit1, 22, ctl::EditUseCabCap, 322, ctl::Label37, S::Integer, L::None},
    {kRated, kRateSet, 323, 0, 16, ctl::Edit22, 23, ctl::ComboBox17, 323, ctl::Label29, S::IntegerByItem, L::ModuleKva},
    {kRated, kRateSet, 324, 0, 16, ctl::Edit2, 24, ctl::EditUseModCap, 324, ctl::Label34, S::Integer, L::None},
    {kRated, kRateSet, 325, 0, 16, ctl::Edit23, 25, ctl::ComboBox18, 325, ctl::Label30, S::IntegerByItem, L::Voltage},
    {kRated, kRateSet, 326, 0, 16, ctl::Edit24, 26, ctl::ComboBox20, 326, ctl::Label31, S::IntegerByItem, L::Frequency},
    {kRated, kRateSet, 327, 0, 16, ctl::Edit25, 27, ctl::ComboBox19, 327, ctl::Label32, S::IntegerByItem, L::Voltage},
    {kRated, kRateSet, 328, 0, 16, ctl::Edit26, 28, ctl::ComboBox21, 328, ctl::Label33, S::IntegerByItem, L::Frequency},
    {ctl::TabSheetSysCode1, ctl::TabSheetSysCode1, 329, 0, 16, ctl::Editsyscode1, 0, ctl::TabSheetSysCode1, 0, ctl::TabSheetSysCode1, S::Bits, L::None},
    {ctl::TabSheetSysCode4, ctl::TabSheetSysCode4, 330, 0, 16, ctl::Editsyscode4, 0, ctl::TabSheetSysCode4, 0, ctl::TabSheetSysCode4, S::Bits, L::None},
    {kInfo, kUpsInfo, 331, 0, 10, ctl::EditUPSModeOld, 0, ctl::EditUPSModeNew, 331, ctl::LabelUPSMode, S::Integer, L::None},
    {kInfo, kUpsInfo, 427, 0, 16, ctl::EditUPSTypeOld, 0, ctl::EditUPSTypeNew, 0, ctl::LabelUPSType, S::Text, L::None},
    {kInfo, kUpsInfo, 432, 0, 16, ctl::EditCompanyNameOld, 0, ctl::EditCompanyNameNew, 0, ctl::LabelCompanyName, S::Text, L::None},

    // System settings, in their default top-to-bottom order.
    {kSystem, kSeverSet, 301, 0, 16, ctl::EditModeOld, 1, ctl::ComboBoxMode, 301, ctl::LabelMode, S::Mode, L::Mode},
    {kSystem, kSeverSet, 302, 0, 16, ctl::EditNumOld, 2, ctl::ComboBoxNum, 302, ctl::LabelNum, S::OneBased, L::UnitCount},
    {kSystem, kSeverSet, 303, 0, 16, ctl::EditIdOld, 3, ctl::ComboBoxID, 303, ctl::LabelID, S::IndexNumber, L::UnitId},
    {kSystem, kSeverSet, 304, 0, 16, ctl::EditOutVOld, 4, ctl::EditOutV, 304, ctl::LabelOutV, S::Integer, L::None},
    {kSystem, kSeverSet, 305, 0, 16, ctl::EditFreq1Old, 5, ctl::EditFreq1, 305, ctl::LabelFreq1, S::Tenths, L::None},
    {kSystem, kSeverSet, 306, 0, 16, ctl::EditFreq2Old, 6, ctl::EditFreq2, 306, ctl::LabelFreq2, S::Tenths, L::None},
    {kSystem, kSeverSet, 373, 0, 16, ctl::EditBlkPrd, 73, ctl::ComboBoxBklTime, 373, ctl::LabelBklTime, S::Backlight, L::Backlight},
    {kSystem, kSeverSet, 440, 0, 16, ctl::EditLogoShowTime, 140, ctl::EditLogoShowTimeNew, 440, ctl::LabelLogoShowTime, S::Integer, L::None},
    {kSystem, kSeverSet, 308, 0, 16, ctl::Edit3, 8, ctl::Edit4, 308, ctl::LabelSerialNo, S::SerialNumber, L::None},
    {kSystem, kSeverSet, 371, 0, 16, ctl::EditSdEnableOld, 71, ctl::ComboBoxSdEnable, 371, ctl::LabelSdEnable, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 372, 0, 16, ctl::EditSdDaysOld, 72, ctl::EditSdDays, 372, ctl::LabelSdDays, S::Integer, L::None},
    {kSystem, kSeverSet, 374, 0, 16, ctl::EditModRedundantOld, 74, ctl::ComboBoxModRedundant, 374, ctl::LabelModRedundant, S::IndexNumber, L::Redundant},
    {kSystem, kSeverSet, 375, 0, 3, ctl::EditBypVoltUpLmtOld, 75, ctl::ComboBoxBypVoltUpLmt, 375, ctl::LabelBypVoltUpLmt, S::ByIndex, L::BypassVoltUp},
    {kSystem, kSeverSet, 375, 3, 3, ctl::EditBypVoltDnLmtOld, 75, ctl::ComboBoxBypVoltDnLmt, 375, ctl::LabelBypVoltDnLmt, S::ByIndex, L::BypassVoltDown},
    {kSystem, kSeverSet, 375, 6, 2, ctl::EditBypFreqRangeOld, 75, ctl::ComboBoxBypFreqRange, 375, ctl::LabelBypFreqRange, S::ByIndex, L::BypassFreq},
    {kSystem, kSeverSet, 375, 8, 2, ctl::EditBattTxRecDlyOld, 75, ctl::ComboBoxBattTxRecDly, 375, ctl::LabelBattTxRecDelay, S::ByIndex, L::ReturnDelay},
    {kSystem, kSeverSet, 375, 10, 2, ctl::EditEodEndSysStartOld, 75, ctl::ComboBoxEodEndSysStart, 375, ctl::LabelEodEndSysStart, S::ByIndex, L::EodRestart},
    {kSystem, kSeverSet, 375, 12, 3, ctl::EditAgingCurrOld, 75, ctl::ComboBoxAgingCurr, 375, ctl::LabelAgingCurr, S::ByIndex, L::AgingCurrent},
    {kSystem, kSeverSet, 375, 15, 1, ctl::EditFan3LevelOld, 75, ctl::ComboBoxFan3Level, 375, ctl::LabelFan3Level, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 0, 1, ctl::EditAllowLostPhsWork, 76, ctl::ComboBoxAllowLostPhsWork, 376, ctl::LabelAllowLostPhsWork, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 1, 2, ctl::EditDeltaTmpErrRange, 76, ctl::ComboBoxDeltaTmpErrRange, 376, ctl::LabelDeltaTmpErrRange, S::ByIndex, L::Level},
    {kSystem, kSeverSet, 376, 3, 2, ctl::EditFanFaultOff, 76, ctl::ComboBoxFanFaultOff, 376, ctl::LabelFanFaultOff, S::ByIndex, L::Level},
    {kSystem, kSeverSet, 376, 5, 1, ctl::EditMotorMode, 76, ctl::ComboBoxMotorMode, 376, ctl::LabelMotorMode, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 6, 1, ctl::EditFreqTransMode, 76, ctl::ComboBoxFreqTransMode, 376, ctl::LabelFreqTransMode, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 7, 1, ctl::EditBypBackfeedProtectEnable, 76, ctl::ComboBoxBypBackfeedProtectEnable, 376, ctl::LabelBypBackfeedProtectEnable, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 9, 1, ctl::EditOverVoltFastCheck, 76, ctl::ComboBoxOverVoltFastCheck, 376, ctl::LabelOverVoltFastCheck, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 10, 1, ctl::EditChgFailAlmEn, 76, ctl::ComboBoxChgFailAlmEn, 376, ctl::LabelChgFailAlmEn, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 11, 1, ctl::EditOpShortTxBypEn, 76, ctl::ComboBoxOpShortTxBypEn, 376, ctl::LabelOpShortTxBypEn, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 422, 0, 16, ctl::EditModFanRunTimeOld, 122, ctl::EditModFanRunTimeNew, 422, ctl::LabelModFanRunTime, S::Integer, L::None},
    {kSystem, kSeverSet, 421, 0, 16, ctl::EditBypFanRunTimeOld, 121, ctl::EditBypFanRunTimeNew, 421, ctl::LabelBypFanRunTime, S::Integer, L::None},
    {kSystem, kSeverSet, 423, 0, 16, ctl::EditModCapacitorRunTimeOld, 123, ctl::EditModCapacitorRunTimeNew, 423, ctl::LabelModCapacitorRunTime, S::Integer, L::None},
    {kSystem, kSeverSet, 388, 0, 16, ctl::EditSlaveStandbyTimeOld, 88, ctl::EditSlaveStandbyTimeNew, 388, ctl::LabelSlaveStandbyTime, S::Integer, L::None},
    {kSystem, kSeverSet, 376, 12, 1, ctl::EditGenInChgOff, 76, ctl::ComboBoxGenInChgOff, 376, ctl::LabelGenInChgOff, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 13, 1, ctl::EditMainFBDetEn, 76, ctl::ComboBoxMainFBDetEn, 376, ctl::LabelMainFBDetEn, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 14, 1, ctl::EditInvCtrWay, 76, ctl::ComboBoxInvCtrWay, 376, ctl::LabelInvCtrWay, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 441, 0, 16, ctl::EditPowerMods, 141, ctl::ComboBoxPowerMods, 441, ctl::LabelPowerMods, S::IntegerByItem, L::PowerModules},
    {kSystem, kSeverSet, 376, 15, 1, ctl::EditGenInExtChgrModEn, 76, ctl::ComboBoxGenInExtChgrModEn, 376, ctl::LabelGenInExtChgrModEn, S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 424, 0, 16, ctl::EditSysTimeOld, 76, ctl::DateTimePickerDataNew, 0, ctl::LabelSysTime, S::Clock, L::None},
    {kSystem, kSeverSet, 442, 0, 16, ctl::EditCabDustMaintTimeOld, 142, ctl::EditCabDustMaintTimeNew, 442, ctl::LabelCabDustMaintTime, S::Integer, L::None},
    {kSystem, kSeverSet, 333, 0, 16, ctl::EditSoftStartTime, 33, ctl::ComboBoxSoftStartTime, 333, ctl::LabelSoftStartTime, S::IntegerByItem, L::SoftStart},

    // Battery settings, in their stacking order.
    {kBattery, kBattSet, 386, 0, 3, ctl::EditBattType, 86, ctl::ComboBoxBattType, 386, ctl::LabelBattType, S::ByIndex, L::BattType},
    {kBattery, kBattSet, 311, 0, 16, ctl::EditBattNumOld, 11, ctl::ComboBoxBattNum, 311, ctl::LabelBattNum, S::IntegerByItem, L::BattCount},
    {kBattery, kBattSet, 312, 0, 16, ctl::EditBattAh, 12, ctl::EditBattAhNew, 312, ctl::LabelBattAh, S::Integer, L::None},
    {kBattery, kBattSet, 313, 0, 16, ctl::EditFloatOld, 13, ctl::ComboBoxFloat, 313, ctl::LabelFloat, S::HundredthsByItem, L::FloatVolt},
    {kBattery, kBattSet, 314, 0, 16, ctl::EditBoostOld, 14, ctl::ComboBoxBoost, 314, ctl::LabelBoost, S::HundredthsByItem, L::BoostVolt},
    {kBattery, kBattSet, 315, 0, 16, ctl::EditEod1Old, 15, ctl::ComboBoxEod1, 315, ctl::Label72, S::HundredthsByItem, L::Eod1Volt},
    {kBattery, kBattSet, 316, 0, 16, ctl::EditEod2Old, 16, ctl::ComboBoxEod2, 316, ctl::Label73, S::HundredthsByItem, L::Eod2Volt},
    {kBattery, kBattSet, 317, 0, 16, ctl::EditChgOld, 17, ctl::ComboBoxChg, 317, ctl::Label74, S::ChargeLimit, L::ChargeLimit},
    {kBattery, kBattSet, 307, 0, 16, ctl::EditTempCompOld, 7, ctl::EditTempComp, 307, ctl::LabelTempComp, S::Tenths, L::None},
    {kBattery, kBattSet, 318, 0, 16, ctl::EditBoostLmtOld, 18, ctl::EditBoostLmt, 318, ctl::LabelBoostLmt, S::Integer, L::None},
    {kBattery, kBattSet, 319, 0, 16, ctl::EditBoostPrdOld, 19, ctl::EditBoostPrd, 319, ctl::LabelBoostPrd, S::Integer, L::None},
    {kBattery, kBattSet, 320, 0, 16, ctl::EditDischgPrdOld, 20, ctl::EditDischgPrd, 320, ctl::LabelDischgPrd, S::Integer, L::None},
    {kBattery, kBattSet, 381, 0, 16, ctl::EditDeepDischgTimeOld, 81, ctl::EditDeepDischgTime, 381, ctl::LabelDeepDischgTime, S::Integer, L::None},
    {kBattery, kBattSet, 382, 0, 16, ctl::EditNoBattDetPrdOld, 82, ctl::EditNoBattDetPrd, 382, ctl::LabelNoBattDetPrd, S::Integer, L::None},
    {kBattery, kBattSet, 383, 0, 16, ctl::EditNoBattDetOffTimeOld, 83, ctl::EditNoBattDetOffTime, 383, ctl::LabelNoBattDetOffTime, S::Integer, L::None},
    {kBattery, kBattSet, 384, 0, 16, ctl::EditBattRunTimeOld, 84, ctl::EditBattRunTimeNew, 384, ctl::LabelBattRunTime, S::Integer, L::None},
    {kBattery, kBattSet, 385, 0, 8, ctl::EditBattOvTmpOld, 85, ctl::EditBattOvTmpNew, 385, ctl::LabelBattOvTmp, S::Integer, L::None},
    {kBattery, kBattSet, 385, 8, 8, ctl::EditBattAmbientOvTmpOld, 85, ctl::EditBattAmbientOvTmpNew, 385, ctl::LabelBattAmbientOvTmp, S::Integer, L::None},
    {kBattery, kBattSet, 387, 0, 16, ctl::EditStandbyTimeOld, 87, ctl::EditStandbyTimeNew, 387, ctl::LabelStandbyTime, S::Integer, L::None},
    {kBattery, kBattSet, 389, 0, 16, ctl::EditChgModCurrLimitOld, 89, ctl::EditChgModCurrLimitNew, 389, ctl::LabelChgModCurrLimit, S::Integer, L::None},
    {kBattery, kBattSet, 332, 0, 16, ctl::EditBattLowVoltMult, 32, ctl::ComboBoxBattLowVoltMult, 332, ctl::LabelBattLowVoltMult, S::HundredthsByItem, L::LowVoltMultiple},
    {kBattery, kBattSet, 386, 3, 5, ctl::EditBattLmtChgCurrent, 86, ctl::ComboBoxBattLmtChgCurrent, 386, ctl::LabelBattLmtChgCurrent, S::BatteryChargeC, L::BattChargeC},

    // User configuration.
    {kUserCfg, kCfgCode1, 369, 0, 16, ctl::EditCfgCode1, 0, ctl::GroupBoxCfgCode1, 0, ctl::GroupBoxCfgCode1, S::Bits, L::None},
    {kUserCfg, kCfgCode2, 370, 0, 3, ctl::EditDormancyLoadLevelOld, 70, ctl::ComboBoxDormancyLoadLevel, 370, ctl::LabelDormancyLoadLevel, S::ByIndex, L::SleepLevel},
    {kUserCfg, kCfgCode2, 370, 3, 3, ctl::EditRotationPrtOld, 70, ctl::ComboBoxRotationPrt, 370, ctl::LabelRotationPrt, S::ByIndex, L::Rotation},
    {kUserCfg, kCfgCode2, 370, 15, 1, ctl::EditAmbOvTmpShutdown, 70, ctl::ComboBoxAmbOvTmpShutdown, 370, ctl::Label94, S::ByIndex, L::NoYes},
    {kUserCfg, kCfgCode2, 370, 6, 2, ctl::EditGenInChgCurrLevel, 70, ctl::ComboBoxGenInChgCurrLevel, 370, ctl::LabelGenInChgCurrLevel, S::ByIndex, L::GeneratorLevel},

    // Dry contacts: one byte per contact.
    {kDry, kDryGroup, 377, 0, 8, ctl::EditIPDry1, 77, ctl::ComboBoxIPDry1, 377, ctl::LabelIPDry1, S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 377, 8, 8, ctl::EditIPDry2, 77, ctl::ComboBoxIPDry2, 377, ctl::LabelIPDry2, S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 378, 0, 8, ctl::EditIPDry3, 78, ctl::ComboBoxIPDry3, 378, ctl::LabelIPDry3, S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 378, 8, 8, ctl::EditIPDry4, 78, ctl::ComboBoxIPDry4, 378, ctl::LabelIPDry4, S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 379, 0, 8, ctl::EditOPDry1, 79, ctl::ComboBoxOPDry1, 379, ctl::LabelOPDry1, S::ByIndex, L::OutputContact},
    {kDry, kDryGroup, 379, 8, 8, ctl::EditOPDry2, 79, ctl::ComboBoxOPDry2, 379, ctl::LabelOPDry2, S::ByIndex, L::OutputContact},
    {kDry, kDryGroup, 380, 0, 8, ctl::EditOPDry3, 80, ctl::ComboBoxOPDry3, 380, ctl::LabelOPDry3, S::ByIndex, L::OutputContact},
    {kDry, kDryGroup, 380, 8, 8, ctl::EditOPDry4, 80, ctl::ComboBoxOPDry4, 380, ctl::LabelOPDry4, S::ByIndex, L::OutputContact},
};
// clang-format on

}  // namespace

// Exposes the whole table in declared order, and that order matters. FindSettingRow and
// RegisterCaption return the first matching row, and the write loops add registers in table order.
// So for register 375 the caption comes from the first row listed, the one labelled
// LabelBypVoltUpLmt.
const std::span<const SettingRow> SettingRows(kRows);

// Linear search on the new-value control name only. The code-register rows use a tab sheet or
// group box as their control, so TabSheetSysCode1 finds row 329. An unknown name gives nullptr,
// and callers that dereference the result, such as PackedWord, rely on every name they pass being
// in the table.
const SettingRow* FindSettingRow(std::string_view control) {
  for (const SettingRow& row : SettingRows)
    if (row.control == control) return &row;
  return nullptr;
}

// Localized lists come from BlockItems in the requested language. Numeric and signed lists are
// built here and are the same for any lang.
std::vector<std::string> DefaultItems(ItemList list, int lang) {
  switch (list) {
    case L::None:
      return {};
    case L::NoYes:
      return BlockItems(NoYesItems, lang);
    case L::Mode:
      return BlockItems(ModeItems, lang);
    case L::UnitCount:
      // The items are the counts themselves and the row is OneBased, so item index 0 ("1") stands
      // for field 1.
      return Numbers(1, 9, 1);
    case L::UnitId:
      // Starts at 0, so item index, text and field agree. CheckSystemValues limits the selected ID
      // to the unit count minus one.
      return Numbers(0, 8, 1);
    case L::Backlight:
      return BlockItems(BacklightItems, lang);
    case L::Redundant:
      return Numbers(0, 9, 1);
    case L::BypassVoltUp:
      return Same({"+15", "+10", "+20", "+25"});
    case L::BypassVoltDown:
      return Same({"-20", "-10", "-15", "-30", "-40"});
    case L::BypassFreq:
      return BlockItems(BypassFreqItems, lang);
    case L::ReturnDelay:
      return Same({"0", "3", "5", "10"});
    case L::EodRestart:
      return BlockItems(EodRestartItems, lang);
    case L::AgingCurrent:
      // Eight items (30, 40, … 100) stored by index in a three-bit field of 375, so index 7
      // ("100") is the largest the field can hold.
      return Numbers(30, 100, 10);
    case L::Level:
      return BlockItems(LevelItems, lang);
    case L::PowerModules:
      // Twenty items; register 441 takes the selected item's text as its number, not the index.
      return Numbers(0, 19, 1);
    case L::SoftStart:
      return Numbers(0, 1000, 100);
    case L::BattType:
      return BlockItems(BattTypeItems, lang);
    case L::BattCount:
      // The counts are not evenly spaced, so register 311 is written from the item text, never
      // from the index.
      return Same({"20", "32", "34", "36", "38", "40", "42", "44"});
    case L::FloatVolt:
      // BatterySettingList sends the selected value times 100, so "2.25" reaches register 313 as
      // 225.
      return Hundredths(210, 235);
    case L::BoostVolt:
      return Hundredths(220, 245);
    case L::Eod1Volt:
      return Hundredths(150, 185);
    case L::Eod2Volt:
      return Hundredths(155, 190);
    case L::ChargeLimit:
      // These are used as percentages on UpsType 0..4; on 5..8 the write path reads the selected
      // text as amperes with one decimal instead.
      return Numbers(1, 20, 1);
    case L::LowVoltMultiple:
      return Hundredths(105, 125);
    case L::BattChargeC:
      // Thirty items "0.01" .. "0.30". The five-bit field of 386 holds index + 1, so "0.20" at
      // index 19 is field 20.
      return Hundredths(1, 30);
    case L::CabinetKva:
      // Thirty-six values; row 321 writes the selected text's integer, so the position in this
      // list never reaches the register.
      return Same({"1",   "2",   "3",   "6",   "10",  "12",  "15",  "18",  "20",
                   "24",  "30",  "36",  "40",  "45",  "48",  "50",  "60",  "72",
                   "80",  "90",  "100", "108", "120", "140", "150", "160", "180",
                   "200", "210", "250", "300", "360", "400", "500", "540", "600"});
    case L::ModuleKva:
      return Same({"1", "2", "3", "4", "5", "6", "7", "9", "10", "12", "15", "18", "20", "25", "30",
                   "40", "50"});
    case L::Voltage:
      return Same({"100", "110", "115", "120", "127", "200", "208", "220", "230", "240"});
    case L::Frequency:
      return Same({"50", "60"});
    case L::SleepLevel:
      return Numbers(20, 90, 10);
    case L::Rotation:
      return BlockItems(RotationItems, lang);
    case L::GeneratorLevel:
      // Four items for the two-bit field at bit 6 of register 370; field 0 is "100%".
      return Same({"100%", "50%", "25%", "12.5%"});
    case L::InputContact:
      return BlockItems(InputContactItems, lang);
    case L::OutputContact:
      return BlockItems(OutputContactItems, lang);
  }
  // Reached only for a value outside the enumeration, and gives an empty list like L::None.
  return {};
}

// Entry b is the box for bit b of register 329, so the names run out of numeric order: bit 9 is
// CheckBox13 and bit 12 is CheckBox10. BitGroup packs the boxes in exactly this order.
const BitBoxes SysCode1Boxes = {ctl::CheckBox1,  ctl::CheckBox2,  ctl::CheckBox3,  ctl::CheckBox4,
                                ctl::CheckBox5,  ctl::CheckBox6,  ctl::CheckBox7,  ctl::CheckBox8,
                                ctl::CheckBox9,  ctl::CheckBox13, ctl::CheckBox12, ctl::CheckBox14,
                                ctl::CheckBox10, ctl::CheckBox15, ctl::CheckBox11, ctl::CheckBox16};
// Bit order for register 330. From bit 6 to bit 11 the names run downwards, CheckBox172 to
// CheckBox167.
const BitBoxes SysCode2Boxes = {
    ctl::CheckBox161, ctl::CheckBox162, ctl::CheckBox163, ctl::CheckBox164,
    ctl::CheckBox165, ctl::CheckBox166, ctl::CheckBox172, ctl::CheckBox171,
    ctl::CheckBox170, ctl::CheckBox169, ctl::CheckBox168, ctl::CheckBox167,
    ctl::CheckBox174, ctl::CheckBox173, ctl::CheckBox175, ctl::CheckBox176};
// Bit order for register 369; bit 3 is CheckBox160 and bit 15 is CheckBox148.
const BitBoxes CfgCodeBoxes = {
    ctl::CheckBox145, ctl::CheckBox146, ctl::CheckBox147, ctl::CheckBox160,
    ctl::CheckBox156, ctl::CheckBox150, ctl::CheckBox159, ctl::CheckBox149,
    ctl::CheckBox154, ctl::CheckBox151, ctl::CheckBox152, ctl::CheckBox153,
    ctl::CheckBox155, ctl::CheckBox158, ctl::CheckBox157, ctl::CheckBox148};

// Indexes kSCodeBoxes by tag with no range check, so tag must lie in 0 .. kSCodeBoxCount - 1. Tag
// 35 names the box for bit 3 of register 363.
std::string SCodeBoxName(int tag) { return ctl::kSCodeBoxes[tag]; }

}  // namespace vixa
