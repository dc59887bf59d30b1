// The settings display on a presentation model laid out by the page initialisations.
#include "link/setting_words.h"
#include "settings/setting_display.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/controls/main_window_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "settings/settings_layout.h"
#include "settings/settings_map.h"

namespace vixa {
namespace {

// PutText packs a string into regs registers, two characters each with the first in the high byte,
// padding with spaces and cutting what does not fit. For example, UPS30KM in five registers
// becomes UP, S3, 0K, M plus a space, then two spaces.
void PutText(SettingImageT& img, int reg, int regs, const std::string& s) {
  for (int r = 0; r < regs; ++r) {
    const std::size_t i = static_cast<std::size_t>(2 * r);
    // The cast to unsigned char keeps a byte above 0x7F from sign-extending into the high bits.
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
  // 308 and 309 show together as 2024031, with the second padded to three digits.
  img[308] = 2024;
  img[309] = 31;
  // 311 to 317 feed the battery rows: count 40, 100 Ah, then float 2.25, boost 2.35 and EOD 1.65
  // and 1.75 in hundredths, and charge 10.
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
  // Editsyscode1 shows this word in decimal as 18, just as EditCfgCode1 shows 0x0804 from 369 as
  // 2052.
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
  // The high byte, 40, shows as the ambient over-temperature and the low byte, 45, as the battery
  // over-temperature.
  img[385] = 40 << 8 | 45;
  img[386] = 20 << 3;  // lead-acid, charge limit item 20
  img[387] = 30;
  img[389] = 5;
  img[421] = 20000;
  img[422] = 40000;
  img[423] = 43800;
  // The clock words are read as two-digit BCD pairs. 426 = 0x0526 is month 05 of year 26, and 425
  // = 0x8914 is hour 09 on day 14 once its top bit is dropped. 424 = 0x0730 is minute 30 and
  // second 07, giving 2026-05-14 09:30:07.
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

// Each test starts from the cabinet image and a type 0 layout. Layout runs the rated and service
// page initialisations, and Show runs SettingDisplay over the image with the same context.
class SettingDisplayTest : public ::testing::Test {
 protected:
  SettingDisplayTest() : image(ModularCabinet30k()) { Layout(0); }

  void Layout(int type, int customer = 0) {
    ctx.upsType = type;
    ctx.customerIndex = customer;
    ctx.language = kLangEn;
    // pcNow is what the date pickers fall back to when the unit's clock is no real date. Its words
    // use the BCD layout of registers 424 to 426: 0x0126 is month 01 of year 26 and 0x1201 is hour
    // 12 on day 01.
    ctx.pcNow = DecodeClock(0x0000, 0x1201, 0x0126);  // 2026-01-01 12:00:00
    SettingImageT scratch;                            // the init blanks the text registers
    // Passing the scratch image keeps that blanking away from image.
    RatedPageInit(ui, scratch, ctx);
    ServicePageInit(ui, ctx);
  }
  void Show() { SettingDisplay(ui, image, ctx); }
  const Control& C(std::string_view name) const { return ui.Get(name); }

  UiModel ui{ctl::kMainWindow};
  SettingImageT image;
  SettingsContext ctx;
};

struct Expect {
  const char* control;
  const char* caption;
};

// Every caption comes from one Show over the cabinet image. Where a value has no item in a combo's
// list, the combo caption stays empty while its old edit shows the number, as with the low-voltage
// multiplier at 0.00.
TEST_F(SettingDisplayTest, ModularCabinetAsShown) {
  Show();
  const Expect shown[] = {
      {ctl::EditModeOld, "Single"},
      {ctl::ComboBoxMode, "Single"},
      {ctl::EditNumOld, "1"},
      {ctl::ComboBoxNum, "1"},
      {ctl::EditIdOld, "0"},
      {ctl::ComboBoxID, "0"},
      {ctl::EditOutVOld, "220"},
      {ctl::EditOutV, "220"},
      {ctl::EditFreq1Old, "0.5"},
      {ctl::EditFreq1, "0.5"},
      {ctl::EditFreq2Old, "2.0"},
      {ctl::EditFreq2, "2.0"},
      {ctl::EditBlkPrd, "5"},
      {ctl::ComboBoxBklTime, "5"},
      {ctl::EditLogoShowTime, "5"},
      {ctl::EditLogoShowTimeNew, "5"},
      {ctl::Edit3, "2024031"},
      {ctl::Edit4, "2024031"},
      {ctl::EditSdEnableOld, "No"},
      {ctl::EditSdDaysOld, "0"},
      {ctl::EditModRedundantOld, "1"},
      {ctl::ComboBoxModRedundant, "1"},
      {ctl::EditBypVoltUpLmtOld, "+15"},
      {ctl::EditBypVoltDnLmtOld, "-15"},
      {ctl::EditBypFreqRangeOld, "±1"},
      {ctl::ComboBoxBattTxRecDly, "3"},
      {ctl::EditEodEndSysStartOld, "Normal"},
      {ctl::EditAgingCurrOld, "50"},
      {ctl::EditFan3LevelOld, "No"},
      {ctl::EditAllowLostPhsWork, "Yes"},
      {ctl::EditDeltaTmpErrRange, "Level 2"},
      {ctl::EditFanFaultOff, "Level 3"},
      {ctl::EditMotorMode, "No"},
      {ctl::EditOpShortTxBypEn, "Yes"},
      {ctl::EditModFanRunTimeOld, "40000"},
      {ctl::EditBypFanRunTimeNew, "20000"},
      {ctl::EditModCapacitorRunTimeOld, "43800"},
      {ctl::EditPowerMods, "3"},
      {ctl::ComboBoxPowerMods, "3"},
      {ctl::EditSysTimeOld, "2026-05-14 09:30"},
      {ctl::DateTimePickerDataNew, "2026-05-14 09:30:07"},
      {ctl::DateTimePickerTimeNew, "2026-05-14 09:30:07"},
      {ctl::EditCabDustMaintTimeOld, "90"},
      {ctl::EditSoftStartTime, "500"},
      {ctl::ComboBoxSoftStartTime, "500"},
      {ctl::EditIPDry1, "Generator Input"},
      {ctl::EditIPDry2, "BCB Status"},
      {ctl::EditIPDry3, "Generator Input"},
      {ctl::EditOPDry1, "BCB Trip"},
      {ctl::EditOPDry2, "Batt Volt Low"},
      {ctl::EditOPDry3, "General Alarm"},
      {ctl::ComboBoxOPDry4, "Utility Fail"},
      {ctl::EditBattType, "Lead-acid"},
      {ctl::EditBattLmtChgCurrent, "0.20"},
      {ctl::EditBattNumOld, "40"},
      {ctl::ComboBoxBattNum, "40"},
      {ctl::EditBattAh, "100"},
      {ctl::EditBattAhNew, "100"},
      {ctl::EditFloatOld, "2.25"},
      {ctl::ComboBoxFloat, "2.25"},
      {ctl::EditBoostOld, "2.35"},
      {ctl::ComboBoxBoost, "2.35"},
      {ctl::EditEod1Old, "1.65"},
      {ctl::ComboBoxEod1, "1.65"},
      {ctl::EditEod2Old, "1.75"},
      {ctl::ComboBoxEod2, "1.75"},
      {ctl::EditChgOld, "10"},
      {ctl::ComboBoxChg, "10"},
      {ctl::EditTempCompOld, "3.0"},
      {ctl::EditTempComp, "3.0"},
      {ctl::EditDischgPrdOld, "2160"},
      {ctl::EditBattRunTimeNew, "180"},
      {ctl::EditBattOvTmpOld, "45"},
      {ctl::EditBattOvTmpNew, "45"},
      {ctl::EditBattAmbientOvTmpOld, "40"},
      {ctl::EditBattAmbientOvTmpNew, "40"},
      {ctl::EditStandbyTimeOld, "30"},
      {ctl::EditChgModCurrLimitNew, "5"},
      {ctl::EditBattLowVoltMult, "0.00"},
      {ctl::ComboBoxBattLowVoltMult, ""},
      {ctl::Edit21, "30"},
      {ctl::ComboBox16, "30"},
      {ctl::Edit1, "30"},
      {ctl::EditUseCabCap, "30"},
      {ctl::Edit22, "10"},
      {ctl::ComboBox17, "10"},
      {ctl::Edit2, "10"},
      {ctl::EditUseModCap, "10"},
      {ctl::Edit23, "220"},
      {ctl::ComboBox18, "220"},
      {ctl::Edit25, "230"},
      {ctl::ComboBox19, "230"},
      {ctl::Edit26, "50"},
      {ctl::ComboBox21, "50"},
      {ctl::Editsyscode1, "18"},
      {ctl::Editsyscode4, "1024"},
      {ctl::EditUPSModeOld, "5"},
      {ctl::EditUPSModeNew, "5"},
      {ctl::EditUPSTypeOld, "UPS30KM"},
      {ctl::EditUPSTypeNew, "UPS30KM"},
      {ctl::EditCompanyNameOld, "Vixa Power"},
      {ctl::EditCompanyNameNew, "Vixa Power"},
      {ctl::EditCfgCode1, "2052"},
      {ctl::Label72, "EOD Voltage/Cell,@0.6C Current(V)"},
      {ctl::Label73, "EOD Voltage/Cell,@0.15C Current(V)"},
      {ctl::EditDormancyLoadLevelOld, "70"},
      {ctl::EditRotationPrtOld, "3"},
      {ctl::EditGenInChgCurrLevel, "50%"},
      {ctl::EditAmbOvTmpShutdown, "Yes"},
      {ctl::LabelcfgCode, ""},
  };
  for (const Expect& e : shown) EXPECT_EQ(C(e.control).caption, e.caption) << e.control;

  const char* checked[] = {ctl::CheckBox2,       ctl::CheckBox5,   ctl::CheckBox168,
                           ctl::CheckBox147,     ctl::CheckBox153, ctl::CheckBoxSCode0,
                           ctl::CheckBoxSCode127};
  for (const char* name : checked) EXPECT_TRUE(C(name).checked) << name;
  const char* unchecked[] = {ctl::CheckBox1,        ctl::CheckBox3,      ctl::CheckBox161,
                             ctl::CheckBox145,      ctl::CheckBox148,    ctl::CheckBoxSCode1,
                             ctl::CheckBoxSCode126, ctl::CheckBoxSCode16};
  for (const char* name : unchecked) EXPECT_FALSE(C(name).checked) << name;

  EXPECT_EQ(image[425], 0x0914);  // the unused top bit of the hour is cleared in the image
  // The standby time becomes editable for lithium, as the lithium test below shows.
  EXPECT_FALSE(C(ctl::EditStandbyTimeNew).enabled);  // lead-acid
}

// Register 375 packs several fields, each matched against its own list. With the word at 0, all
// seven rows show a value. With every bit set, the bypass voltage limits and the EOD end field
// find no item and show empty. The frequency range, return delay, aging current and fan rows still
// find one.
TEST_F(SettingDisplayTest, EveryFieldOfRegister375IsJudgedAgainstItsOwnList) {
  struct Case {
    std::uint16_t word;
    Expect rows[7];
  };
  const Case cases[] = {
      {0x0000,
       {{ctl::ComboBoxBypVoltUpLmt, "+15"},
        {ctl::ComboBoxBypVoltDnLmt, "-20"},
        {ctl::ComboBoxBypFreqRange, "±5"},
        {ctl::ComboBoxBattTxRecDly, "0"},
        {ctl::ComboBoxEodEndSysStart, "Normal"},
        {ctl::ComboBoxAgingCurr, "30"},
        {ctl::ComboBoxFan3Level, "No"}}},
      {0xFFFF,
       {{ctl::ComboBoxBypVoltUpLmt, ""},
        {ctl::ComboBoxBypVoltDnLmt, ""},
        {ctl::ComboBoxBypFreqRange, "Unlimited"},
        {ctl::ComboBoxBattTxRecDly, "10"},
        {ctl::ComboBoxEodEndSysStart, ""},
        {ctl::ComboBoxAgingCurr, "100"},
        {ctl::ComboBoxFan3Level, "Yes"}}},
  };
  for (const Case& c : cases) {
    image[375] = c.word;
    Show();
    for (const Expect& e : c.rows) {
      EXPECT_EQ(C(e.control).caption, e.caption) << e.control << " " << c.word;
      // An empty caption must go with itemIndex -1, and the reverse.
      EXPECT_EQ(C(e.control).itemIndex == -1, std::string(e.caption).empty()) << e.control;
      // A by-index row with nothing selected shows an empty current edit.
      EXPECT_EQ(C(FindSettingRow(e.control)->current).caption, e.caption) << e.control;
    }
  }
}

// A clock that is a real date is shown zero-padded and sets both pickers to it, seconds included.
// February 30, day 0 or hour 24 shows the raw fields unpadded and leaves the pickers at ctx.pcNow.
// Bit 15 of 425 is cleared in the image each time, so 0xA401 is kept as 0x2401.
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
    // Blanking one caption first shows that a bad clock does not stop Show from filling the rest
    // of the page.
    ui[ctl::EditOutVOld].caption.clear();
    Show();
    EXPECT_EQ(C(ctl::EditSysTimeOld).caption, c.text);
    EXPECT_EQ(C(ctl::DateTimePickerDataNew).caption, c.picker) << c.text;
    EXPECT_EQ(C(ctl::DateTimePickerTimeNew).caption, c.picker) << c.text;
    EXPECT_EQ(image[425], c.keptIn425) << c.text;
    EXPECT_EQ(C(ctl::EditOutVOld).caption, "220") << "the rest of the page is filled";
    EXPECT_EQ(C(ctl::EditCompanyNameOld).caption, "Vixa Power");
  }
}

TEST_F(SettingDisplayTest, BatteryTypeAndChargeLimit) {
  struct Case {
    std::uint16_t r386;
    const char* type;
    const char* limit;
    std::size_t countItems;
  };
  // Bits 0 to 2 of 386 select the chemistry, and the bits from 3 up select the charge-limit item.
  // 0x00F1 is 241, so 241 & 7 = 1 (lithium) and 241 >> 3 = 30. The battery-count list holds 11
  // items for lead-acid and 47 for lithium.
  const Case cases[] = {
      {0x0000, "Lead-acid", "0.20", 11}, {0x0009, "Lithium", "0.01", 47},
      {0x00F1, "Lithium", "0.30", 47},  // field 30: the last item
      {0x00F8, "Lead-acid", "", 11},    // field 31: past the list
      {0x0012, "", "0.02", 11},  // an unknown chemistry selects nothing, lists stay lead-acid
  };
  for (const Case& c : cases) {
    image[386] = c.r386;
    Show();
    EXPECT_EQ(C(ctl::EditBattType).caption, c.type) << c.r386;
    EXPECT_EQ(C(ctl::EditBattLmtChgCurrent).caption, c.limit) << c.r386;
    EXPECT_EQ(C(ctl::ComboBoxBattLmtChgCurrent).caption, c.limit) << c.r386;
    EXPECT_EQ(C(ctl::ComboBoxBattNum).items.size(), c.countItems) << c.r386;
  }
}

// Show must load the lithium lists before matching the battery rows, since the lead-acid lists
// hold no item for 140, 3.45 or 25. Back on lead-acid the selections empty while the old edits
// keep the raw values.
TEST_F(SettingDisplayTest, LithiumListsAreLoadedBeforeTheBatteryRowsAreMatched) {
  image[386] = 0x0001;
  image[311] = 140;
  image[313] = 345;
  image[315] = 270;
  image[317] = 25;
  Show();
  EXPECT_EQ(C(ctl::ComboBoxBattNum).caption, "140");
  EXPECT_EQ(C(ctl::ComboBoxFloat).caption, "3.45");
  EXPECT_EQ(C(ctl::ComboBoxEod1).caption, "2.70");
  EXPECT_EQ(C(ctl::ComboBoxChg).caption, "25");
  EXPECT_TRUE(C(ctl::EditStandbyTimeNew).enabled);

  image[386] = 0x0000;  // back to lead-acid: the same values match nothing
  Show();
  EXPECT_EQ(C(ctl::ComboBoxBattNum).itemIndex, -1);
  EXPECT_EQ(C(ctl::EditBattNumOld).caption, "140");
  EXPECT_EQ(C(ctl::ComboBoxFloat).itemIndex, -1);
  EXPECT_EQ(C(ctl::EditFloatOld).caption, "3.45");
  EXPECT_EQ(C(ctl::ComboBoxChg).itemIndex, -1);
  EXPECT_FALSE(C(ctl::EditStandbyTimeNew).enabled);
}

// These combos are matched item by item. A soft start of 300 sits at index 3 and 1000 at 10, while
// 350 has no item. 19 modules sit at index 19 and 0 at 0, while 25 has none. The edits show the
// raw number either way.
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
    EXPECT_EQ(C(ctl::ComboBoxSoftStartTime).itemIndex, c.soft) << c.r333;
    EXPECT_EQ(C(ctl::ComboBoxPowerMods).itemIndex, c.mods) << c.r441;
    EXPECT_EQ(C(ctl::EditSoftStartTime).caption, std::to_string(c.r333));
    EXPECT_EQ(C(ctl::EditPowerMods).caption, std::to_string(c.r441));
  }
}

// Each system row maps register values to list positions its own way. 302 puts 9 at index 8 and
// finds nothing for 0 or 10, and 303 puts 8 at index 8 but misses 9. 373 shows 0 as Default and 30
// at index 6, and mode 16 on 301 is Self-Aging at index 6. On a miss, the current edit shows the
// number, or stays empty on the sd-enable and mode rows.
TEST_F(SettingDisplayTest, SystemRowsWithTheirOwnRules) {
  struct Case {
    int reg;
    std::uint16_t value;
    const char* combo;
    int index;
    const char* current;
  };
  const Case cases[] = {
      {302, 0, ctl::ComboBoxNum, -1, "0"},
      {302, 9, ctl::ComboBoxNum, 8, "9"},
      {302, 10, ctl::ComboBoxNum, -1, "10"},
      {303, 8, ctl::ComboBoxID, 8, "8"},
      {303, 9, ctl::ComboBoxID, -1, "9"},
      {371, 1, ctl::ComboBoxSdEnable, 1, "Yes"},
      {371, 2, ctl::ComboBoxSdEnable, -1, ""},
      {373, 0, ctl::ComboBoxBklTime, 0, "Default"},
      {373, 2, ctl::ComboBoxBklTime, -1, "2"},
      {373, 30, ctl::ComboBoxBklTime, 6, "30"},
      {374, 10, ctl::ComboBoxModRedundant, -1, "10"},
      {301, 16, ctl::ComboBoxMode, 6, "Self-Aging"},
      {301, 3, ctl::ComboBoxMode, -1, ""},
      {301, 0, ctl::ComboBoxMode, -1, ""},
  };
  for (const Case& c : cases) {
    // The image is not reset between cases, so each case sets only its own register.
    image[c.reg] = c.value;
    Show();
    EXPECT_EQ(C(c.combo).itemIndex, c.index) << c.reg << "=" << c.value;
    EXPECT_EQ(C(FindSettingRow(c.combo)->current).caption, c.current) << c.reg << "=" << c.value;
  }
}

// Each case starts from a fresh cabinet image, lays the pages out for its type and customer index,
// and changes one register. CapacityWord builds the word for 6000 VA per type. Type 7 shows it as
// 6 and finds the combo item, while type 0 shows 6000 and finds none.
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
      {8, 0, 301, 4, ctl::EditModeOld, "SingleECO"},
      {8, 0, 301, 2, ctl::EditModeOld, ""},
      {5, 0, 301, 4, ctl::EditModeOld, "SingleECO"},
      {6, 4, 301, 32, ctl::EditModeOld, "50171 Stand by off SO"},
      {6, 0, 301, 32, ctl::EditModeOld, ""},
      // Capacities arrive in VA on type 7 and are kept in kVA; type 0 keeps the raw number.
      {7, 0, 321, CapacityWord(321, 6000, 7), ctl::ComboBox16, "6"},
      {7, 0, 321, CapacityWord(321, 6000, 7), ctl::Edit21, "6"},
      {0, 0, 321, CapacityWord(321, 6000, 0), ctl::ComboBox16, ""},
      {0, 0, 321, CapacityWord(321, 6000, 0), ctl::Edit21, "6000"},
      // The charge limit is amperes x 100 on types 5 to 8.
      {5, 0, 317, 200, ctl::ComboBoxChg, "2.0"},
      {5, 0, 317, 150, ctl::ComboBoxChg, ""},
      {5, 0, 317, 150, ctl::EditChgOld, "1.5"},
      {8, 0, 317, 50, ctl::ComboBoxChg, "0.5"},
      {4, 0, 317, 20, ctl::ComboBoxChg, "20"},
      // The return-delay field means the power-on mode on type 8.
      {8, 0, 375, 2 << 8, ctl::EditBattTxRecDlyOld, "AutoByp"},
      {8, 0, 375, 2 << 10, ctl::EditEodEndSysStartOld, "Manual"},
      {8, 0, 313, 225, ctl::ComboBoxBoost, ""},  // 313 is float; boost keeps its own value
      {8, 0, 314, 230, ctl::ComboBoxBoost, "2.30"},
      {6, 0, 377, 0x0003, ctl::EditIPDry1, "Switch off charger"},
      {6, 0, 380, 0x0900, ctl::EditOPDry4, "Byp Backfeed Trip"},
  };
  for (const Case& c : cases) {
    image = ModularCabinet30k();
    // With boost at 0, the type 8 case on 313 can show that the boost combo does not take the
    // float value.
    image[314] = 0;
    // Layout runs after the image reset and before the register change; its initialisation is
    // handed a scratch image, not image.
    Layout(c.type, c.customer);
    image[c.reg] = c.value;
    Show();
    EXPECT_EQ(C(c.control).caption, c.caption)
        << "type " << c.type << " reg " << c.reg << "=" << c.value;
  }
}

// Types 5, 7 and 8 with bit 9 of 330 (0x0200) set relabel the two EOD rows. With the bit clear, or
// on types 0 and 6, the cell-voltage captions stay. Bits 3 to 5 of 370 at 1 read Test Mode and put
// a notice in LabelcfgCode, which a field value of 7 clears.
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
    EXPECT_EQ(C(ctl::Label72).caption, c.label72) << c.type;
    EXPECT_EQ(C(ctl::Label73).caption, c.label73) << c.type;
  }
  Layout(0);
  image[370] = 1 << 3;
  Show();
  EXPECT_EQ(C(ctl::ComboBoxRotationPrt).caption, "Test Mode");
  EXPECT_EQ(C(ctl::LabelcfgCode).caption, "Time, 9 Minute");
  image[370] = 7 << 3;
  Show();
  EXPECT_EQ(C(ctl::ComboBoxRotationPrt).caption, "24");
  EXPECT_EQ(C(ctl::LabelcfgCode).caption, "");
}

// The text registers are shown without trailing spaces and up to the 0x07 byte, with the old and
// new edits alike. PutText turns the empty case into all spaces.
TEST_F(SettingDisplayTest, TextFields) {
  struct Case {
    std::string stored;
    const char* shown;
  };
  // The literal is split after \x07 because a hex escape takes every hex digit that follows it,
  // and the E would join the escape.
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
    EXPECT_EQ(C(ctl::EditUPSTypeOld).caption, c.shown);
    EXPECT_EQ(C(ctl::EditUPSTypeNew).caption, c.shown);
  }
}

// The model refuses undeclared names: showing the settings without a layout first still writes
// only declared controls, and it writes the whole pages.
TEST_F(SettingDisplayTest, WritesOnlyDeclaredControls) {
  // A fresh model that no page initialisation has touched.
  ui = UiModel{ctl::kMainWindow};
  // Show must not throw on that model.
  EXPECT_NO_THROW(Show());
  std::size_t count = 0;
  for (const auto& entry : ui.All()) {
    (void)entry;
    ++count;
  }
  EXPECT_GT(count, 300u);
}

}  // namespace
}  // namespace vixa
