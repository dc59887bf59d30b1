// The settings display on a presentation model laid out by the page initialisations.
#include "settings/setting_display.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/settings_controls.h"
#include "settings/settings_layout.h"
#include "settings/settings_map.h"

namespace vixa {
namespace {

void PutText(SettingImageT& img, int reg, int regs, const std::string& s) {
  for (int r = 0; r < regs; ++r) {
    const std::size_t i = static_cast<std::size_t>(2 * r);
    const int hi = i < s.size() ? static_cast<unsigned char>(s[i]) : ' ';
    const int lo = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : ' ';
    img[reg + r] = static_cast<std::uint16_t>(hi << 8 | lo);
  }
}

// A 30 kVA modular cabinet with three 10 kVA modules, lead-acid batteries, as read from the unit.
SettingImageT ModularCabinet30k() {
  SettingImageT img;
  img[301] = 1;  // single
  img[302] = 1;
  img[303] = 0;
  img[304] = 220;
  img[305] = 5;   // 0.5 Hz/s
  img[306] = 20;  // 2.0 Hz
  img[307] = 30;  // 3.0 mV/degree
  img[308] = 2024;
  img[309] = 31;
  img[311] = 40;
  img[312] = 100;
  img[313] = 225;
  img[314] = 235;
  img[315] = 165;
  img[316] = 175;
  img[317] = 10;
  img[318] = 12;
  img[319] = 720;
  img[320] = 2160;
  img[321] = 30;
  img[322] = 30;
  img[323] = 10;
  img[324] = 10;
  img[325] = 220;
  img[326] = 50;
  img[327] = 230;
  img[328] = 50;
  img[329] = 0x0012;  // bits 1 and 4
  img[330] = 0x0400;  // bit 10
  img[331] = 0xFC05;  // mode 5; the top six bits are not shown
  img[333] = 500;
  img[361] = 0x0001;
  img[368] = 0x8000;
  img[369] = 0x0804;  // bits 2 and 11
  img[370] = 5 | 2 << 3 | 1 << 6 | 0x8000;
  img[373] = 5;
  img[374] = 1;
  img[375] = 2 << 3 | 1 << 6 | 1 << 8 | 2 << 12;
  img[376] = 1 | 1 << 1 | 2 << 3 | 1 << 11;
  img[377] = 0x0300;
  img[379] = 0x0A00;
  img[380] = 0x0603;
  img[384] = 180;
  img[385] = 40 << 8 | 45;
  img[386] = 20 << 3;  // lead-acid, charge limit item 20
  img[387] = 30;
  img[389] = 5;
  img[421] = 20000;
  img[422] = 40000;
  img[423] = 43800;
  img[424] = 0x0730;
  img[425] = 0x8914;
  img[426] = 0x0526;
  PutText(img, 427, 5, "UPS30KM");
  PutText(img, 432, 8, "Vixa Power");
  img[440] = 5;
  img[441] = 3;
  img[442] = 90;
  return img;
}

class SettingDisplayTest : public ::testing::Test {
 protected:
  SettingDisplayTest() : image(ModularCabinet30k()) { Layout(0); }

  void Layout(int type, int customer = 0) {
    ctx.upsType = type;
    ctx.customerIndex = customer;
    ctx.language = kLangEn;
    ctx.pcNow = DecodeClock(0x0000, 0x1201, 0x0126);  // 2026-01-01 12:00:00
    SettingImageT scratch;                            // the init blanks the text registers
    RatedPageInit(ui, scratch, ctx);
    ServicePageInit(ui, ctx);
  }
  void Show() { SettingDisplay(ui, image, ctx); }
  const Control& C(std::string_view name) const { return ui.Get(name); }

  UiModel ui;
  SettingImageT image;
  SettingsContext ctx;
};

struct Expect {
  const char* control;
  const char* caption;
};

TEST_F(SettingDisplayTest, ModularCabinetAsShown) {
  Show();
  const Expect shown[] = {
      {"EditModeOld", "Single"},
      {"ComboBoxMode", "Single"},
      {"EditNumOld", "1"},
      {"ComboBoxNum", "1"},
      {"EditIdOld", "0"},
      {"ComboBoxID", "0"},
      {"EditOutVOld", "220"},
      {"EditOutV", "220"},
      {"EditFreq1Old", "0.5"},
      {"EditFreq1", "0.5"},
      {"EditFreq2Old", "2.0"},
      {"EditFreq2", "2.0"},
      {"EditBlkPrd", "5"},
      {"ComboBoxBklTime", "5"},
      {"EditLogoShowTime", "5"},
      {"EditLogoShowTimeNew", "5"},
      {"Edit3", "2024031"},
      {"Edit4", "2024031"},
      {"EditSdEnableOld", "No"},
      {"EditSdDaysOld", "0"},
      {"EditModRedundantOld", "1"},
      {"ComboBoxModRedundant", "1"},
      {"EditBypVoltUpLmtOld", "+15"},
      {"EditBypVoltDnLmtOld", "-15"},
      {"EditBypFreqRangeOld", "±1"},
      {"ComboBoxBattTxRecDly", "3"},
      {"EditEodEndSysStartOld", "Normal"},
      {"EditAgingCurrOld", "50"},
      {"EditFan3LevelOld", "No"},
      {"EditAllowLostPhsWork", "Yes"},
      {"EditDeltaTmpErrRange", "Level 2"},
      {"EditFanFaultOff", "Level 3"},
      {"EditMotorMode", "No"},
      {"EditOpShortTxBypEn", "Yes"},
      {"EditModFanRunTimeOld", "40000"},
      {"EditBypFanRunTimeNew", "20000"},
      {"EditModCapacitorRunTimeOld", "43800"},
      {"EditPowerMods", "3"},
      {"ComboBoxPowerMods", "3"},
      {"EditSysTimeOld", "2026-05-14 09:30"},
      {"DateTimePickerDataNew", "2026-05-14 09:30:07"},
      {"DateTimePickerTimeNew", "2026-05-14 09:30:07"},
      {"EditCabDustMaintTimeOld", "90"},
      {"EditSoftStartTime", "500"},
      {"ComboBoxSoftStartTime", "500"},
      {"EditIPDry1", "Generator Input"},
      {"EditIPDry2", "BCB Status"},
      {"EditIPDry3", "Generator Input"},
      {"EditOPDry1", "BCB Trip"},
      {"EditOPDry2", "Batt Volt Low"},
      {"EditOPDry3", "General Alarm"},
      {"ComboBoxOPDry4", "Utility Fail"},
      {"EditBattType", "Lead-acid"},
      {"EditBattLmtChgCurrent", "0.20"},
      {"EditBattNumOld", "40"},
      {"ComboBoxBattNum", "40"},
      {"EditBattAh", "100"},
      {"EditBattAhNew", "100"},
      {"EditFloatOld", "2.25"},
      {"ComboBoxFloat", "2.25"},
      {"EditBoostOld", "2.35"},
      {"ComboBoxBoost", "2.35"},
      {"EditEod1Old", "1.65"},
      {"ComboBoxEod1", "1.65"},
      {"EditEod2Old", "1.75"},
      {"ComboBoxEod2", "1.75"},
      {"EditChgOld", "10"},
      {"ComboBoxChg", "10"},
      {"EditTempCompOld", "3.0"},
      {"EditTempComp", "3.0"},
      {"EditDischgPrdOld", "2160"},
      {"EditBattRunTimeNew", "180"},
      {"EditBattOvTmpOld", "45"},
      {"EditBattOvTmpNew", "45"},
      {"EditBattAmbientOvTmpOld", "40"},
      {"EditBattAmbientOvTmpNew", "40"},
      {"EditStandbyTimeOld", "30"},
      {"EditChgModCurrLimitNew", "5"},
      {"EditBattLowVoltMult", "0.00"},
      {"ComboBoxBattLowVoltMult", ""},
      {"Edit21", "30"},
      {"ComboBox16", "30"},
      {"Edit1", "30"},
      {"EditUseCabCap", "30"},
      {"Edit22", "10"},
      {"ComboBox17", "10"},
      {"Edit2", "10"},
      {"EditUseModCap", "10"},
      {"Edit23", "220"},
      {"ComboBox18", "220"},
      {"Edit25", "230"},
      {"ComboBox19", "230"},
      {"Edit26", "50"},
      {"ComboBox21", "50"},
      {"Editsyscode1", "18"},
      {"Editsyscode4", "1024"},
      {"EditUPSModeOld", "5"},
      {"EditUPSModeNew", "5"},
      {"EditUPSTypeOld", "UPS30KM"},
      {"EditUPSTypeNew", "UPS30KM"},
      {"EditCompanyNameOld", "Vixa Power"},
      {"EditCompanyNameNew", "Vixa Power"},
      {"EditCfgCode1", "2052"},
      {"Label72", "EOD Voltage/Cell,@0.6C Current(V)"},
      {"Label73", "EOD Voltage/Cell,@0.15C Current(V)"},
      {"EditDormancyLoadLevelOld", "70"},
      {"EditRotationPrtOld", "3"},
      {"EditGenInChgCurrLevel", "50%"},
      {"EditAmbOvTmpShutdown", "Yes"},
      {"LabelcfgCode", ""},
  };
  for (const Expect& e : shown) EXPECT_EQ(C(e.control).caption, e.caption) << e.control;

  const char* checked[] = {"CheckBox2",   "CheckBox5",      "CheckBox168",     "CheckBox147",
                           "CheckBox153", "CheckBoxSCode0", "CheckBoxSCode127"};
  for (const char* name : checked) EXPECT_TRUE(C(name).checked) << name;
  const char* unchecked[] = {"CheckBox1",        "CheckBox3",      "CheckBox161",
                             "CheckBox145",      "CheckBox148",    "CheckBoxSCode1",
                             "CheckBoxSCode126", "CheckBoxSCode16"};
  for (const char* name : unchecked) EXPECT_FALSE(C(name).checked) << name;

  EXPECT_EQ(image[425], 0x0914);  // the unused top bit of the hour is cleared in the image
  EXPECT_FALSE(C("EditStandbyTimeNew").enabled);  // lead-acid
}

TEST_F(SettingDisplayTest, EveryFieldOfRegister375IsJudgedAgainstItsOwnList) {
  struct Case {
    std::uint16_t word;
    Expect rows[7];
  };
  const Case cases[] = {
      {0x0000,
       {{"ComboBoxBypVoltUpLmt", "+15"},
        {"ComboBoxBypVoltDnLmt", "-20"},
        {"ComboBoxBypFreqRange", "±5"},
        {"ComboBoxBattTxRecDly", "0"},
        {"ComboBoxEodEndSysStart", "Normal"},
        {"ComboBoxAgingCurr", "30"},
        {"ComboBoxFan3Level", "No"}}},
      {0xFFFF,
       {{"ComboBoxBypVoltUpLmt", ""},
        {"ComboBoxBypVoltDnLmt", ""},
        {"ComboBoxBypFreqRange", "Unlimited"},
        {"ComboBoxBattTxRecDly", "10"},
        {"ComboBoxEodEndSysStart", ""},
        {"ComboBoxAgingCurr", "100"},
        {"ComboBoxFan3Level", "Yes"}}},
  };
  for (const Case& c : cases) {
    image[375] = c.word;
    Show();
    for (const Expect& e : c.rows) {
      EXPECT_EQ(C(e.control).caption, e.caption) << e.control << " " << c.word;
      EXPECT_EQ(C(e.control).itemIndex == -1, std::string(e.caption).empty()) << e.control;
      // A by-index row with nothing selected shows an empty current edit.
      EXPECT_EQ(C(FindSettingRow(e.control)->current).caption, e.caption) << e.control;
    }
  }
}

TEST_F(SettingDisplayTest, Clock) {
  struct Case {
    std::uint16_t r424, r425, r426;
    const char* text;
    const char* picker;
    std::uint16_t keptIn425;
  };
  const Case cases[] = {
      {0x0759, 0x8931, 0x1225, "2025-12-31 09:59", "2025-12-31 09:59:07", 0x0931},
      {0x0015, 0x1030, 0x0225, "2025-2-30 10:15", "2026-01-01 12:00:00", 0x1030},
      {0x0015, 0x9000, 0x0325, "2025-3-0 10:15", "2026-01-01 12:00:00", 0x1000},
      {0x0000, 0xA401, 0x0125, "2025-1-1 24:0", "2026-01-01 12:00:00", 0x2401},
  };
  for (const Case& c : cases) {
    image[424] = c.r424;
    image[425] = c.r425;
    image[426] = c.r426;
    ui["EditOutVOld"].caption.clear();
    Show();
    EXPECT_EQ(C("EditSysTimeOld").caption, c.text);
    EXPECT_EQ(C("DateTimePickerDataNew").caption, c.picker) << c.text;
    EXPECT_EQ(C("DateTimePickerTimeNew").caption, c.picker) << c.text;
    EXPECT_EQ(image[425], c.keptIn425) << c.text;
    EXPECT_EQ(C("EditOutVOld").caption, "220") << "the rest of the page is filled";
    EXPECT_EQ(C("EditCompanyNameOld").caption, "Vixa Power");
  }
}

TEST_F(SettingDisplayTest, BatteryTypeAndChargeLimit) {
  struct Case {
    std::uint16_t r386;
    const char* type;
    const char* limit;
    std::size_t countItems;
  };
  const Case cases[] = {
      {0x0000, "Lead-acid", "0.20", 11}, {0x0009, "Lithium", "0.01", 47},
      {0x00F1, "Lithium", "0.30", 47},  // field 30: the last item
      {0x00F8, "Lead-acid", "", 11},    // field 31: past the list
      {0x0012, "", "0.02", 11},  // an unknown chemistry selects nothing, lists stay lead-acid
  };
  for (const Case& c : cases) {
    image[386] = c.r386;
    Show();
    EXPECT_EQ(C("EditBattType").caption, c.type) << c.r386;
    EXPECT_EQ(C("EditBattLmtChgCurrent").caption, c.limit) << c.r386;
    EXPECT_EQ(C("ComboBoxBattLmtChgCurrent").caption, c.limit) << c.r386;
    EXPECT_EQ(C("ComboBoxBattNum").items.size(), c.countItems) << c.r386;
  }
}

TEST_F(SettingDisplayTest, LithiumListsAreLoadedBeforeTheBatteryRowsAreMatched) {
  image[386] = 0x0001;
  image[311] = 140;
  image[313] = 345;
  image[315] = 270;
  image[317] = 25;
  Show();
  EXPECT_EQ(C("ComboBoxBattNum").caption, "140");
  EXPECT_EQ(C("ComboBoxFloat").caption, "3.45");
  EXPECT_EQ(C("ComboBoxEod1").caption, "2.70");
  EXPECT_EQ(C("ComboBoxChg").caption, "25");
  EXPECT_TRUE(C("EditStandbyTimeNew").enabled);

  image[386] = 0x0000;  // back to lead-acid: the same values match nothing
  Show();
  EXPECT_EQ(C("ComboBoxBattNum").itemIndex, -1);
  EXPECT_EQ(C("EditBattNumOld").caption, "140");
  EXPECT_EQ(C("ComboBoxFloat").itemIndex, -1);
  EXPECT_EQ(C("EditFloatOld").caption, "3.45");
  EXPECT_EQ(C("ComboBoxChg").itemIndex, -1);
  EXPECT_FALSE(C("EditStandbyTimeNew").enabled);
}

TEST_F(SettingDisplayTest, ByItemCombosAreJudgedOneByOne) {
  struct Case {
    std::uint16_t r333, r441;
    int soft, mods;
  };
  const Case cases[] = {{300, 25, 3, -1}, {350, 19, -1, 19}, {1000, 0, 10, 0}};
  for (const Case& c : cases) {
    image[333] = c.r333;
    image[441] = c.r441;
    Show();
    EXPECT_EQ(C("ComboBoxSoftStartTime").itemIndex, c.soft) << c.r333;
    EXPECT_EQ(C("ComboBoxPowerMods").itemIndex, c.mods) << c.r441;
    EXPECT_EQ(C("EditSoftStartTime").caption, std::to_string(c.r333));
    EXPECT_EQ(C("EditPowerMods").caption, std::to_string(c.r441));
  }
}

TEST_F(SettingDisplayTest, SystemRowsWithTheirOwnRules) {
  struct Case {
    int reg;
    std::uint16_t value;
    const char* combo;
    int index;
    const char* current;
  };
  const Case cases[] = {
      {302, 0, "ComboBoxNum", -1, "0"},
      {302, 9, "ComboBoxNum", 8, "9"},
      {302, 10, "ComboBoxNum", -1, "10"},
      {303, 8, "ComboBoxID", 8, "8"},
      {303, 9, "ComboBoxID", -1, "9"},
      {371, 1, "ComboBoxSdEnable", 1, "Yes"},
      {371, 2, "ComboBoxSdEnable", -1, ""},
      {373, 0, "ComboBoxBklTime", 0, "Default"},
      {373, 2, "ComboBoxBklTime", -1, "2"},
      {373, 30, "ComboBoxBklTime", 6, "30"},
      {374, 10, "ComboBoxModRedundant", -1, "10"},
      {301, 16, "ComboBoxMode", 6, "Self-Aging"},
      {301, 3, "ComboBoxMode", -1, ""},
      {301, 0, "ComboBoxMode", -1, ""},
  };
  for (const Case& c : cases) {
    image[c.reg] = c.value;
    Show();
    EXPECT_EQ(C(c.combo).itemIndex, c.index) << c.reg << "=" << c.value;
    EXPECT_EQ(C(FindSettingRow(c.combo)->current).caption, c.current) << c.reg << "=" << c.value;
  }
}

TEST_F(SettingDisplayTest, PerTypeRules) {
  struct Case {
    int type, customer;
    int reg;
    std::uint16_t value;
    const char* control;
    const char* caption;
  };
  const Case cases[] = {
      // The mode list and its register values differ per type.
      {8, 0, 301, 4, "EditModeOld", "SingleECO"},
      {8, 0, 301, 2, "EditModeOld", ""},
      {5, 0, 301, 4, "EditModeOld", "SingleECO"},
      {6, 4, 301, 32, "EditModeOld", "50171 Stand by off SO"},
      {6, 0, 301, 32, "EditModeOld", ""},
      // Capacities arrive in VA on type 7 and are kept in kVA; type 0 keeps the raw number.
      {7, 0, 321, CapacityWord(321, 6000, 7), "ComboBox16", "6"},
      {7, 0, 321, CapacityWord(321, 6000, 7), "Edit21", "6"},
      {0, 0, 321, CapacityWord(321, 6000, 0), "ComboBox16", ""},
      {0, 0, 321, CapacityWord(321, 6000, 0), "Edit21", "6000"},
      // The charge limit is amperes x 100 on types 5 to 8.
      {5, 0, 317, 200, "ComboBoxChg", "2.0"},
      {5, 0, 317, 150, "ComboBoxChg", ""},
      {5, 0, 317, 150, "EditChgOld", "1.5"},
      {8, 0, 317, 50, "ComboBoxChg", "0.5"},
      {4, 0, 317, 20, "ComboBoxChg", "20"},
      // The return-delay field means the power-on mode on type 8.
      {8, 0, 375, 2 << 8, "EditBattTxRecDlyOld", "AutoByp"},
      {8, 0, 375, 2 << 10, "EditEodEndSysStartOld", "Manual"},
      {8, 0, 313, 225, "ComboBoxBoost", ""},  // 313 is float; boost keeps its own value
      {8, 0, 314, 230, "ComboBoxBoost", "2.30"},
      {6, 0, 377, 0x0003, "EditIPDry1", "Switch off charger"},
      {6, 0, 380, 0x0900, "EditOPDry4", "Byp Backfeed Trip"},
  };
  for (const Case& c : cases) {
    image = ModularCabinet30k();
    image[314] = 0;
    Layout(c.type, c.customer);
    image[c.reg] = c.value;
    Show();
    EXPECT_EQ(C(c.control).caption, c.caption)
        << "type " << c.type << " reg " << c.reg << "=" << c.value;
  }
}

TEST_F(SettingDisplayTest, EodCaptionsAndTestModeNotice) {
  struct Case {
    int type;
    std::uint16_t r330;
    const char* label72;
    const char* label73;
  };
  const Case cases[] = {
      {7, 0x0200, "Battery Boot EOD(V)", "Utility to Battery EOD(V)"},
      {5, 0x0200, "Battery Boot EOD(V)", "Utility to Battery EOD(V)"},
      {8, 0x0200, "Battery Boot EOD(V)", "Utility to Battery EOD(V)"},
      {7, 0xFDFF, "EOD Voltage/Cell,@0.6C Current(V)", "EOD Voltage/Cell,@0.15C Current(V)"},
      {6, 0x0200, "EOD Voltage/Cell,@0.6C Current(V)", "EOD Voltage/Cell,@0.15C Current(V)"},
      {0, 0x0200, "EOD Voltage/Cell,@0.6C Current(V)", "EOD Voltage/Cell,@0.15C Current(V)"},
  };
  for (const Case& c : cases) {
    Layout(c.type);
    image[330] = c.r330;
    Show();
    EXPECT_EQ(C("Label72").caption, c.label72) << c.type;
    EXPECT_EQ(C("Label73").caption, c.label73) << c.type;
  }
  Layout(0);
  image[370] = 1 << 3;
  Show();
  EXPECT_EQ(C("ComboBoxRotationPrt").caption, "Test Mode");
  EXPECT_EQ(C("LabelcfgCode").caption, "Time, 9 Minute");
  image[370] = 7 << 3;
  Show();
  EXPECT_EQ(C("ComboBoxRotationPrt").caption, "24");
  EXPECT_EQ(C("LabelcfgCode").caption, "");
}

TEST_F(SettingDisplayTest, TextFields) {
  struct Case {
    std::string stored;
    const char* shown;
  };
  const Case cases[] = {
      {"ABCDEFG   ", "ABCDEFG"},
      {"ABC\x07"
       "EFGHIJ",
       "ABC"},
      {"", ""},  // spaces only, as the page initialisation leaves them
  };
  for (const Case& c : cases) {
    PutText(image, 427, 5, c.stored);
    Show();
    EXPECT_EQ(C("EditUPSTypeOld").caption, c.shown);
    EXPECT_EQ(C("EditUPSTypeNew").caption, c.shown);
  }
}

TEST_F(SettingDisplayTest, WritesOnlyDeclaredControls) {
  std::set<std::string> declared;
  for (const SettingsControl& c : kSettingsControls) {
    if (c.count == 1) declared.insert(std::string(c.name));
    for (int i = 0; c.count > 1 && i < c.count; ++i)
      declared.insert(std::string(c.name) + std::to_string(i));
  }
  UiModel fresh;
  ui = fresh;
  Show();  // also without a layout first: every name it creates must be declared
  std::size_t count = 0;
  for (const auto& entry : ui.All()) {
    EXPECT_TRUE(declared.count(entry.first)) << entry.first;
    ++count;
  }
  EXPECT_GT(count, 300u);
}

}  // namespace
}  // namespace vixa
