#include "settings/settings_map.h"

#include <cstdio>

#include "texts/settings_texts.h"
#include "texts/text_layouts.h"

namespace vixa {

namespace {

std::vector<std::string> Numbers(int first, int last, int step) {
  std::vector<std::string> items;
  for (int v = first; v <= last; v += step) items.push_back(std::to_string(v));
  return items;
}

std::vector<std::string> Same(std::initializer_list<const char*> texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

// first/100 .. last/100 in steps of 0.01, two decimals.
std::vector<std::string> Hundredths(int first, int last) {
  std::vector<std::string> items;
  char buf[16];
  for (int v = first; v <= last; ++v) {
    std::snprintf(buf, sizeof buf, "%d.%02d", v / 100, v % 100);
    items.emplace_back(buf);
  }
  return items;
}

constexpr std::string_view kRated = "TabSheet9";
constexpr std::string_view kInfo = "TabSheetSysCode5";
constexpr std::string_view kSystem = "TabSheet15";
constexpr std::string_view kBattery = "TabSheet16";
constexpr std::string_view kUserCfg = "TabSheet17";
constexpr std::string_view kDry = "TabSheet24";

constexpr std::string_view kRateSet = "GroupBoxRateSet";
constexpr std::string_view kUpsInfo = "GroupBoxUpsInfo";
constexpr std::string_view kSeverSet = "GroupBoxSeverSet";
constexpr std::string_view kBattSet = "GroupBoxBattSet";
constexpr std::string_view kCfgCode1 = "GroupBoxCfgCode1";
constexpr std::string_view kCfgCode2 = "GroupBoxCfgCode2";
constexpr std::string_view kDryGroup = "GroupBoxDryContact";

using S = Shown;
using L = ItemList;

// One row per line, so the table reads like the form.
// clang-format off
const SettingRow kRows[] = {
    // Rated settings, in their stacking order.
    {kRated, kRateSet, 321, 0, 16, "Edit21", 21, "ComboBox16", 321, "Label28", S::IntegerByItem, L::CabinetKva},
    {kRated, kRateSet, 322, 0, 16, "Edit1", 22, "EditUseCabCap", 322, "Label37", S::Integer, L::None},
    {kRated, kRateSet, 323, 0, 16, "Edit22", 23, "ComboBox17", 323, "Label29", S::IntegerByItem, L::ModuleKva},
    {kRated, kRateSet, 324, 0, 16, "Edit2", 24, "EditUseModCap", 324, "Label34", S::Integer, L::None},
    {kRated, kRateSet, 325, 0, 16, "Edit23", 25, "ComboBox18", 325, "Label30", S::IntegerByItem, L::Voltage},
    {kRated, kRateSet, 326, 0, 16, "Edit24", 26, "ComboBox20", 326, "Label31", S::IntegerByItem, L::Frequency},
    {kRated, kRateSet, 327, 0, 16, "Edit25", 27, "ComboBox19", 327, "Label32", S::IntegerByItem, L::Voltage},
    {kRated, kRateSet, 328, 0, 16, "Edit26", 28, "ComboBox21", 328, "Label33", S::IntegerByItem, L::Frequency},
    {"TabSheetSysCode1", "TabSheetSysCode1", 329, 0, 16, "Editsyscode1", 0, "TabSheetSysCode1", 0, "TabSheetSysCode1", S::Bits, L::None},
    {"TabSheetSysCode4", "TabSheetSysCode4", 330, 0, 16, "Editsyscode4", 0, "TabSheetSysCode4", 0, "TabSheetSysCode4", S::Bits, L::None},
    {kInfo, kUpsInfo, 331, 0, 10, "EditUPSModeOld", 0, "EditUPSModeNew", 331, "LabelUPSMode", S::Integer, L::None},
    {kInfo, kUpsInfo, 427, 0, 16, "EditUPSTypeOld", 0, "EditUPSTypeNew", 0, "LabelUPSType", S::Text, L::None},
    {kInfo, kUpsInfo, 432, 0, 16, "EditCompanyNameOld", 0, "EditCompanyNameNew", 0, "LabelCompanyName", S::Text, L::None},

    // System settings, in their default top-to-bottom order.
    {kSystem, kSeverSet, 301, 0, 16, "EditModeOld", 1, "ComboBoxMode", 301, "LabelMode", S::Mode, L::Mode},
    {kSystem, kSeverSet, 302, 0, 16, "EditNumOld", 2, "ComboBoxNum", 302, "LabelNum", S::OneBased, L::UnitCount},
    {kSystem, kSeverSet, 303, 0, 16, "EditIdOld", 3, "ComboBoxID", 303, "LabelID", S::IndexNumber, L::UnitId},
    {kSystem, kSeverSet, 304, 0, 16, "EditOutVOld", 4, "EditOutV", 304, "LabelOutV", S::Integer, L::None},
    {kSystem, kSeverSet, 305, 0, 16, "EditFreq1Old", 5, "EditFreq1", 305, "LabelFreq1", S::Tenths, L::None},
    {kSystem, kSeverSet, 306, 0, 16, "EditFreq2Old", 6, "EditFreq2", 306, "LabelFreq2", S::Tenths, L::None},
    {kSystem, kSeverSet, 373, 0, 16, "EditBlkPrd", 73, "ComboBoxBklTime", 373, "LabelBklTime", S::Backlight, L::Backlight},
    {kSystem, kSeverSet, 440, 0, 16, "EditLogoShowTime", 140, "EditLogoShowTimeNew", 440, "LabelLogoShowTime", S::Integer, L::None},
    {kSystem, kSeverSet, 308, 0, 16, "Edit3", 8, "Edit4", 308, "LabelSerialNo", S::SerialNumber, L::None},
    {kSystem, kSeverSet, 371, 0, 16, "EditSdEnableOld", 71, "ComboBoxSdEnable", 371, "LabelSdEnable", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 372, 0, 16, "EditSdDaysOld", 72, "EditSdDays", 372, "LabelSdDays", S::Integer, L::None},
    {kSystem, kSeverSet, 374, 0, 16, "EditModRedundantOld", 74, "ComboBoxModRedundant", 374, "LabelModRedundant", S::IndexNumber, L::Redundant},
    {kSystem, kSeverSet, 375, 0, 3, "EditBypVoltUpLmtOld", 75, "ComboBoxBypVoltUpLmt", 375, "LabelBypVoltUpLmt", S::ByIndex, L::BypassVoltUp},
    {kSystem, kSeverSet, 375, 3, 3, "EditBypVoltDnLmtOld", 75, "ComboBoxBypVoltDnLmt", 375, "LabelBypVoltDnLmt", S::ByIndex, L::BypassVoltDown},
    {kSystem, kSeverSet, 375, 6, 2, "EditBypFreqRangeOld", 75, "ComboBoxBypFreqRange", 375, "LabelBypFreqRange", S::ByIndex, L::BypassFreq},
    {kSystem, kSeverSet, 375, 8, 2, "EditBattTxRecDlyOld", 75, "ComboBoxBattTxRecDly", 375, "LabelBattTxRecDelay", S::ByIndex, L::ReturnDelay},
    {kSystem, kSeverSet, 375, 10, 2, "EditEodEndSysStartOld", 75, "ComboBoxEodEndSysStart", 375, "LabelEodEndSysStart", S::ByIndex, L::EodRestart},
    {kSystem, kSeverSet, 375, 12, 3, "EditAgingCurrOld", 75, "ComboBoxAgingCurr", 375, "LabelAgingCurr", S::ByIndex, L::AgingCurrent},
    {kSystem, kSeverSet, 375, 15, 1, "EditFan3LevelOld", 75, "ComboBoxFan3Level", 375, "LabelFan3Level", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 0, 1, "EditAllowLostPhsWork", 76, "ComboBoxAllowLostPhsWork", 376, "LabelAllowLostPhsWork", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 1, 2, "EditDeltaTmpErrRange", 76, "ComboBoxDeltaTmpErrRange", 376, "LabelDeltaTmpErrRange", S::ByIndex, L::Level},
    {kSystem, kSeverSet, 376, 3, 2, "EditFanFaultOff", 76, "ComboBoxFanFaultOff", 376, "LabelFanFaultOff", S::ByIndex, L::Level},
    {kSystem, kSeverSet, 376, 5, 1, "EditMotorMode", 76, "ComboBoxMotorMode", 376, "LabelMotorMode", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 6, 1, "EditFreqTransMode", 76, "ComboBoxFreqTransMode", 376, "LabelFreqTransMode", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 7, 1, "EditBypBackfeedProtectEnable", 76, "ComboBoxBypBackfeedProtectEnable", 376, "LabelBypBackfeedProtectEnable", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 9, 1, "EditOverVoltFastCheck", 76, "ComboBoxOverVoltFastCheck", 376, "LabelOverVoltFastCheck", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 10, 1, "EditChgFailAlmEn", 76, "ComboBoxChgFailAlmEn", 376, "LabelChgFailAlmEn", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 11, 1, "EditOpShortTxBypEn", 76, "ComboBoxOpShortTxBypEn", 376, "LabelOpShortTxBypEn", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 422, 0, 16, "EditModFanRunTimeOld", 122, "EditModFanRunTimeNew", 422, "LabelModFanRunTime", S::Integer, L::None},
    {kSystem, kSeverSet, 421, 0, 16, "EditBypFanRunTimeOld", 121, "EditBypFanRunTimeNew", 421, "LabelBypFanRunTime", S::Integer, L::None},
    {kSystem, kSeverSet, 423, 0, 16, "EditModCapacitorRunTimeOld", 123, "EditModCapacitorRunTimeNew", 423, "LabelModCapacitorRunTime", S::Integer, L::None},
    {kSystem, kSeverSet, 388, 0, 16, "EditSlaveStandbyTimeOld", 88, "EditSlaveStandbyTimeNew", 388, "LabelSlaveStandbyTime", S::Integer, L::None},
    {kSystem, kSeverSet, 376, 12, 1, "EditGenInChgOff", 76, "ComboBoxGenInChgOff", 376, "LabelGenInChgOff", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 13, 1, "EditMainFBDetEn", 76, "ComboBoxMainFBDetEn", 376, "LabelMainFBDetEn", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 376, 14, 1, "EditInvCtrWay", 76, "ComboBoxInvCtrWay", 376, "LabelInvCtrWay", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 441, 0, 16, "EditPowerMods", 141, "ComboBoxPowerMods", 441, "LabelPowerMods", S::IntegerByItem, L::PowerModules},
    {kSystem, kSeverSet, 376, 15, 1, "EditGenInExtChgrModEn", 76, "ComboBoxGenInExtChgrModEn", 376, "LabelGenInExtChgrModEn", S::ByIndex, L::NoYes},
    {kSystem, kSeverSet, 424, 0, 16, "EditSysTimeOld", 76, "DateTimePickerDataNew", 0, "LabelSysTime", S::Clock, L::None},
    {kSystem, kSeverSet, 442, 0, 16, "EditCabDustMaintTimeOld", 142, "EditCabDustMaintTimeNew", 442, "LabelCabDustMaintTime", S::Integer, L::None},
    {kSystem, kSeverSet, 333, 0, 16, "EditSoftStartTime", 33, "ComboBoxSoftStartTime", 333, "LabelSoftStartTime", S::IntegerByItem, L::SoftStart},

    // Battery settings, in their stacking order.
    {kBattery, kBattSet, 386, 0, 3, "EditBattType", 86, "ComboBoxBattType", 386, "LabelBattType", S::ByIndex, L::BattType},
    {kBattery, kBattSet, 311, 0, 16, "EditBattNumOld", 11, "ComboBoxBattNum", 311, "LabelBattNum", S::IntegerByItem, L::BattCount},
    {kBattery, kBattSet, 312, 0, 16, "EditBattAh", 12, "EditBattAhNew", 312, "LabelBattAh", S::Integer, L::None},
    {kBattery, kBattSet, 313, 0, 16, "EditFloatOld", 13, "ComboBoxFloat", 313, "LabelFloat", S::HundredthsByItem, L::FloatVolt},
    {kBattery, kBattSet, 314, 0, 16, "EditBoostOld", 14, "ComboBoxBoost", 314, "LabelBoost", S::HundredthsByItem, L::BoostVolt},
    {kBattery, kBattSet, 315, 0, 16, "EditEod1Old", 15, "ComboBoxEod1", 315, "Label72", S::HundredthsByItem, L::Eod1Volt},
    {kBattery, kBattSet, 316, 0, 16, "EditEod2Old", 16, "ComboBoxEod2", 316, "Label73", S::HundredthsByItem, L::Eod2Volt},
    {kBattery, kBattSet, 317, 0, 16, "EditChgOld", 17, "ComboBoxChg", 317, "Label74", S::ChargeLimit, L::ChargeLimit},
    {kBattery, kBattSet, 307, 0, 16, "EditTempCompOld", 7, "EditTempComp", 307, "LabelTempComp", S::Tenths, L::None},
    {kBattery, kBattSet, 318, 0, 16, "EditBoostLmtOld", 18, "EditBoostLmt", 318, "LabelBoostLmt", S::Integer, L::None},
    {kBattery, kBattSet, 319, 0, 16, "EditBoostPrdOld", 19, "EditBoostPrd", 319, "LabelBoostPrd", S::Integer, L::None},
    {kBattery, kBattSet, 320, 0, 16, "EditDischgPrdOld", 20, "EditDischgPrd", 320, "LabelDischgPrd", S::Integer, L::None},
    {kBattery, kBattSet, 381, 0, 16, "EditDeepDischgTimeOld", 81, "EditDeepDischgTime", 381, "LabelDeepDischgTime", S::Integer, L::None},
    {kBattery, kBattSet, 382, 0, 16, "EditNoBattDetPrdOld", 82, "EditNoBattDetPrd", 382, "LabelNoBattDetPrd", S::Integer, L::None},
    {kBattery, kBattSet, 383, 0, 16, "EditNoBattDetOffTimeOld", 83, "EditNoBattDetOffTime", 383, "LabelNoBattDetOffTime", S::Integer, L::None},
    {kBattery, kBattSet, 384, 0, 16, "EditBattRunTimeOld", 84, "EditBattRunTimeNew", 384, "LabelBattRunTime", S::Integer, L::None},
    {kBattery, kBattSet, 385, 0, 8, "EditBattOvTmpOld", 85, "EditBattOvTmpNew", 385, "LabelBattOvTmp", S::Integer, L::None},
    {kBattery, kBattSet, 385, 8, 8, "EditBattAmbientOvTmpOld", 85, "EditBattAmbientOvTmpNew", 385, "LabelBattAmbientOvTmp", S::Integer, L::None},
    {kBattery, kBattSet, 387, 0, 16, "EditStandbyTimeOld", 87, "EditStandbyTimeNew", 387, "LabelStandbyTime", S::Integer, L::None},
    {kBattery, kBattSet, 389, 0, 16, "EditChgModCurrLimitOld", 89, "EditChgModCurrLimitNew", 389, "LabelChgModCurrLimit", S::Integer, L::None},
    {kBattery, kBattSet, 332, 0, 16, "EditBattLowVoltMult", 32, "ComboBoxBattLowVoltMult", 332, "LabelBattLowVoltMult", S::HundredthsByItem, L::LowVoltMultiple},
    {kBattery, kBattSet, 386, 3, 5, "EditBattLmtChgCurrent", 86, "ComboBoxBattLmtChgCurrent", 386, "LabelBattLmtChgCurrent", S::BatteryChargeC, L::BattChargeC},

    // User configuration.
    {kUserCfg, kCfgCode1, 369, 0, 16, "EditCfgCode1", 0, "GroupBoxCfgCode1", 0, "GroupBoxCfgCode1", S::Bits, L::None},
    {kUserCfg, kCfgCode2, 370, 0, 3, "EditDormancyLoadLevelOld", 70, "ComboBoxDormancyLoadLevel", 370, "LabelDormancyLoadLevel", S::ByIndex, L::SleepLevel},
    {kUserCfg, kCfgCode2, 370, 3, 3, "EditRotationPrtOld", 70, "ComboBoxRotationPrt", 370, "LabelRotationPrt", S::ByIndex, L::Rotation},
    {kUserCfg, kCfgCode2, 370, 15, 1, "EditAmbOvTmpShutdown", 70, "ComboBoxAmbOvTmpShutdown", 370, "Label94", S::ByIndex, L::NoYes},
    {kUserCfg, kCfgCode2, 370, 6, 2, "EditGenInChgCurrLevel", 70, "ComboBoxGenInChgCurrLevel", 370, "LabelGenInChgCurrLevel", S::ByIndex, L::GeneratorLevel},

    // Dry contacts: one byte per contact.
    {kDry, kDryGroup, 377, 0, 8, "EditIPDry1", 77, "ComboBoxIPDry1", 377, "LabelIPDry1", S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 377, 8, 8, "EditIPDry2", 77, "ComboBoxIPDry2", 377, "LabelIPDry2", S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 378, 0, 8, "EditIPDry3", 78, "ComboBoxIPDry3", 378, "LabelIPDry3", S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 378, 8, 8, "EditIPDry4", 78, "ComboBoxIPDry4", 378, "LabelIPDry4", S::ByIndex, L::InputContact},
    {kDry, kDryGroup, 379, 0, 8, "EditOPDry1", 79, "ComboBoxOPDry1", 379, "LabelOPDry1", S::ByIndex, L::OutputContact},
    {kDry, kDryGroup, 379, 8, 8, "EditOPDry2", 79, "ComboBoxOPDry2", 379, "LabelOPDry2", S::ByIndex, L::OutputContact},
    {kDry, kDryGroup, 380, 0, 8, "EditOPDry3", 80, "ComboBoxOPDry3", 380, "LabelOPDry3", S::ByIndex, L::OutputContact},
    {kDry, kDryGroup, 380, 8, 8, "EditOPDry4", 80, "ComboBoxOPDry4", 380, "LabelOPDry4", S::ByIndex, L::OutputContact},
};
// clang-format on

}  // namespace

const std::span<const SettingRow> SettingRows(kRows);

const SettingRow* FindSettingRow(std::string_view control) {
  for (const SettingRow& row : SettingRows)
    if (row.control == control) return &row;
  return nullptr;
}

std::vector<std::string> DefaultItems(ItemList list, int lang) {
  switch (list) {
    case L::None:
      return {};
    case L::NoYes:
      return BlockItems(NoYesItems, lang);
    case L::Mode:
      return BlockItems(ModeItems, lang);
    case L::UnitCount:
      return Numbers(1, 9, 1);
    case L::UnitId:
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
      return Numbers(30, 100, 10);
    case L::Level:
      return BlockItems(LevelItems, lang);
    case L::PowerModules:
      return Numbers(0, 19, 1);
    case L::SoftStart:
      return Numbers(0, 1000, 100);
    case L::BattType:
      return BlockItems(BattTypeItems, lang);
    case L::BattCount:
      return Same({"20", "32", "34", "36", "38", "40", "42", "44"});
    case L::FloatVolt:
      return Hundredths(210, 235);
    case L::BoostVolt:
      return Hundredths(220, 245);
    case L::Eod1Volt:
      return Hundredths(150, 185);
    case L::Eod2Volt:
      return Hundredths(155, 190);
    case L::ChargeLimit:
      return Numbers(1, 20, 1);
    case L::LowVoltMultiple:
      return Hundredths(105, 125);
    case L::BattChargeC:
      return Hundredths(1, 30);
    case L::CabinetKva:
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
      return Same({"100%", "50%", "25%", "12.5%"});
    case L::InputContact:
      return BlockItems(InputContactItems, lang);
    case L::OutputContact:
      return BlockItems(OutputContactItems, lang);
  }
  return {};
}

const BitBoxes SysCode1Boxes = {"CheckBox1",  "CheckBox2",  "CheckBox3",  "CheckBox4",
                                "CheckBox5",  "CheckBox6",  "CheckBox7",  "CheckBox8",
                                "CheckBox9",  "CheckBox13", "CheckBox12", "CheckBox14",
                                "CheckBox10", "CheckBox15", "CheckBox11", "CheckBox16"};
const BitBoxes SysCode2Boxes = {"CheckBox161", "CheckBox162", "CheckBox163", "CheckBox164",
                                "CheckBox165", "CheckBox166", "CheckBox172", "CheckBox171",
                                "CheckBox170", "CheckBox169", "CheckBox168", "CheckBox167",
                                "CheckBox174", "CheckBox173", "CheckBox175", "CheckBox176"};
const BitBoxes CfgCodeBoxes = {"CheckBox145", "CheckBox146", "CheckBox147", "CheckBox160",
                               "CheckBox156", "CheckBox150", "CheckBox159", "CheckBox149",
                               "CheckBox154", "CheckBox151", "CheckBox152", "CheckBox153",
                               "CheckBox155", "CheckBox158", "CheckBox157", "CheckBox148"};

std::string SCodeBoxName(int tag) { return "CheckBoxSCode" + std::to_string(tag); }

}  // namespace vixa
