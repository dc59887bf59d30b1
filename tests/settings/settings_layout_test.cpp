// Per-type settings layouts: rows shown and their slots, code check boxes, captions, item lists,
// and the page initialisations applied to a presentation model.
#include "settings/settings_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/controls/main_window_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/gbk.h"
#include "settings/settings_map.h"
#include "texts/settings_texts.h"

namespace vixa {
namespace {

using Names = std::vector<std::string>;

// Returns the control names of the rows PlaceRows lays out for a group and type, in the order they
// are placed.
Names Shown(RowGroup group, int type) {
  Names out;
  for (const PlacedRow& r : PlaceRows(group, type)) out.emplace_back(r.control);
  return out;
}

// Types 0 to 2 show all eight rated rows, and types 3, 4, 5 and 7 drop the first two. Type 6 also
// drops ComboBox17, and type 8 keeps only the last two.
TEST(SettingsLayout, RatedRowsPerType) {
  const Names all = {ctl::ComboBox16, ctl::EditUseCabCap, ctl::ComboBox17, ctl::EditUseModCap,
                     ctl::ComboBox18, ctl::ComboBox20,    ctl::ComboBox19, ctl::ComboBox21};
  const Names noCabinet(all.begin() + 2, all.end());
  struct Case {
    int type;
    Names rows;
  };
  const Case cases[] = {
      {0, all},
      {1, all},
      {2, all},
      {3, noCabinet},
      {4, noCabinet},
      {5, noCabinet},
      {6, {ctl::EditUseModCap, ctl::ComboBox18, ctl::ComboBox20, ctl::ComboBox19, ctl::ComboBox21}},
      {7, noCabinet},
      {8, {ctl::ComboBox19, ctl::ComboBox21}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(RowGroup::Rated, c.type), c.rows) << "type " << c.type;

  // On type 8 the two rated rows sit 32 pixels apart, with labels at 21 and 53 and each entry one
  // pixel above its label. The current and new columns are at x 104 and 168. Type 0, with eight
  // rows, is 20 + 32*7 + 37, that is 281 pixels high, while type 8 is held to 245.
  const std::vector<PlacedRow> t8 = PlaceRows(RowGroup::Rated, 8);
  ASSERT_EQ(t8.size(), 2u);
  EXPECT_EQ(t8[0].labelY, 21);
  EXPECT_EQ(t8[1].labelY, 53);
  EXPECT_EQ(t8[1].entryY, 52);
  EXPECT_EQ(t8[1].currentX, 104);
  EXPECT_EQ(t8[1].newX, 168);
  EXPECT_EQ(GroupHeight(RowGroup::Rated, 8), 245);
  EXPECT_EQ(GroupHeight(RowGroup::Rated, 0), 20 + 32 * 7 + 37);
}

TEST(SettingsLayout, SystemAndBatteryRowsPerType) {
  struct Case {
    RowGroup group;
    int type;
    const char* control;
    int slot;  // -1: the type does not have the row
  };
  // Each case names the slot a control takes in a group for a type, or -1 when that type lacks the
  // row. The cabinet dust entry takes slot 32 on type 0, and the date picker takes slot 19 on type
  // 1 but is absent on type 0.
  const Case cases[] = {
      {RowGroup::System, 0, ctl::ComboBoxMode, 0},
      {RowGroup::System, 0, ctl::EditLogoShowTimeNew, 7},
      {RowGroup::System, 0, ctl::Edit4, 8},
      {RowGroup::System, 0, ctl::ComboBoxSdEnable, -1},
      {RowGroup::System, 0, ctl::EditSdDays, -1},
      {RowGroup::System, 0, ctl::ComboBoxModRedundant, 9},
      {RowGroup::System, 0, ctl::DateTimePickerDataNew, -1},
      {RowGroup::System, 0, ctl::ComboBoxInvCtrWay, -1},
      {RowGroup::System, 0, ctl::EditCabDustMaintTimeNew, 32},
      {RowGroup::System, 1, ctl::DateTimePickerDataNew, 19},
      {RowGroup::System, 3, ctl::ComboBoxBypBackfeedProtectEnable, 19},
      {RowGroup::System, 6, ctl::ComboBoxSoftStartTime, 16},
      {RowGroup::System, 8, ctl::ComboBoxNum, -1},
      {RowGroup::System, 8, ctl::EditOutV, 1},
      {RowGroup::System, 8, ctl::ComboBoxBklTime, 3},
      {RowGroup::System, 8, ctl::ComboBoxBattTxRecDly, 7},
      {RowGroup::System, 8, ctl::EditSlaveStandbyTimeNew, 9},
      {RowGroup::System, 5, ctl::ComboBoxChgFailAlmEn, 12},
      {RowGroup::Battery, 0, ctl::ComboBoxBattType, 0},
      {RowGroup::Battery, 0, ctl::ComboBoxBattLmtChgCurrent, 17},
      {RowGroup::Battery, 1, ctl::ComboBoxBattType, -1},
      {RowGroup::Battery, 5, ctl::EditNoBattDetOffTime, 13},
      {RowGroup::Battery, 5, ctl::EditBattRunTimeNew, 14},
      {RowGroup::Battery, 8, ctl::EditBattAhNew, 0},
      {RowGroup::Battery, 8, ctl::ComboBoxBattLowVoltMult, 11},
      {RowGroup::Battery, 4, ctl::EditBattOvTmpNew, -1},
      {RowGroup::UserConfig, 0, ctl::ComboBoxGenInChgCurrLevel, 3},
      {RowGroup::UserConfig, 1, ctl::ComboBoxAmbOvTmpShutdown, 0},
      {RowGroup::UserConfig, 3, ctl::ComboBoxAmbOvTmpShutdown, -1},
  };
  for (const Case& c : cases) {
    const std::vector<PlacedRow> placed = PlaceRows(c.group, c.type);
    const auto it = std::find_if(placed.begin(), placed.end(),
                                 [&](const PlacedRow& r) { return r.control == c.control; });
    // A control missing from the placed rows reads as slot -1, which matches the table's
    // convention.
    const int slot = it == placed.end() ? -1 : it->slot;
    EXPECT_EQ(slot, c.slot) << c.control << " type " << c.type;
  }
  // Type 5: battery rows 1 to 15 in 15 slots.
  const Names t5 = Shown(RowGroup::Battery, 5);
  ASSERT_EQ(t5.size(), 15u);
  EXPECT_EQ(t5.front(), ctl::ComboBoxBattNum);
  EXPECT_EQ(t5.back(), ctl::EditBattRunTimeNew);
  // Fifteen battery rows on type 5 give a height of 504.
  EXPECT_EQ(GroupHeight(RowGroup::Battery, 5), 504);
  // Slot 14 of the battery group has its label at 20 + 32*14, that is 468. Slot 3 of the user
  // config group has its entry at 22 + 32*3, that is 118.
  EXPECT_EQ(PlaceRows(RowGroup::Battery, 5)[14].labelY, 20 + 32 * 14);
  EXPECT_EQ(PlaceRows(RowGroup::UserConfig, 0)[3].entryY, 22 + 32 * 3);
  // No type shows the power-on password rows or the inverter control row.
  for (int t = 0; t <= 8; ++t)
    for (const std::string& name : Shown(RowGroup::System, t))
      EXPECT_TRUE(name != ctl::ComboBoxSdEnable && name != ctl::EditSdDays &&
                  name != ctl::ComboBoxInvCtrWay)
          << t;
}

// CodeBoxSlotOf gives the check-box slot for a bit of register 329 or 330 on a type, or -1 when
// the bit is hidden. On type 4, with bit 7 hidden, bit 8 of 329 takes slot 7 and bit 14 takes slot
// 13. CodeBoxSlot turns a slot into a position: slot 7 is at 133,52, and the lone box of 330 on
// type 4 is at 13,20.
TEST(SettingsLayout, CodeCheckBoxes) {
  // Type 4: system code 1 shows 14 boxes (bits 7 and 15 hidden), system code 2 only bit 10.
  EXPECT_EQ(CodeBoxSlotOf(329, 4, 7), -1);
  EXPECT_EQ(CodeBoxSlotOf(329, 4, 15), -1);
  EXPECT_EQ(CodeBoxSlotOf(329, 4, 14), 13);
  const Point bit8 = CodeBoxSlot(CodeBoxSlotOf(329, 4, 8));
  EXPECT_EQ(bit8.x, 133);
  EXPECT_EQ(bit8.y, 52);
  const Point bit10 = CodeBoxSlot(CodeBoxSlotOf(330, 4, 10));
  EXPECT_EQ(bit10.x, 13);
  EXPECT_EQ(bit10.y, 20);
  EXPECT_EQ(CodeBoxSlot(12).x, 252);
  EXPECT_EQ(CodeBoxSlot(15).y, 20 + 32 * 3);

  struct Case {
    int reg, type;
    std::vector<int> bits;
  };
  // Each list holds every bit from 0 to 15 that has a slot. Type 2 hides bits 7 and 15 of 329,
  // type 6 hides only bit 7, and type 8 shows nine bits.
  const Case cases[] = {
      {329, 8, {1, 4, 6, 8, 9, 10, 11, 14, 15}},
      {329, 2, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}},
      {329, 6, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}},
      {330, 0, {1, 5, 10}},
      {330, 3, {1, 5, 10}},
      {330, 1, {0, 2, 3, 4, 5, 10}},
      {330, 5, {5, 6, 7, 9}},
      {330, 7, {5, 6, 7, 9}},
      {330, 6, {8, 9, 10}},
      {330, 8, {6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    std::vector<int> bits;
    for (int b = 0; b < 16; ++b)
      if (CodeBoxSlotOf(c.reg, c.type, b) >= 0) bits.push_back(b);
    EXPECT_EQ(bits, c.bits) << c.reg << " type " << c.type;
  }

  struct Name {
    const BitNames& names;
    int bit;
    const char* want;
  };
  // Each type has its own names for the 16 bits, and the names checked here end with their bit in
  // hexadecimal, so bit 15 is "(F)" and bit 13 is "(D)".
  const Name names[] = {
      {SysCode1NamesFor(8), 1, "FanFullSpeed(1)"},
      {SysCode1NamesFor(0), 15, "ModFanFailOff(F)"},
      {SysCode1NamesFor(3), 6, "Hi2LowVoltSys(6)"},
      {SysCode1NamesFor(4), 1, "33/31(1)"},
      {SysCode1NamesFor(7), 13, "NoBattExistChk(D)"},
      {SysCode1NamesFor(6), 15, "FanFailBzOnEn(F)"},
      {SysCode2NamesFor(5), 9, "Eod2LevelEn(9)"},
      {SysCode2NamesFor(2), 4, "NeutralLostClr(4)"},
      {SysCode2NamesFor(8), 15, "FanFailBzOnEn(F)"},
      {SysCode2NamesFor(6), 8, "EpoEn(8)"},
      {SysCode2NamesFor(4), 5, "Reserved(5)"},
      {SysCode2NamesFor(3), 1, "In 3/1(1)"},
      {CfgCodeNamesFor(3), 14, "ColoredPortraitMode(E)"},
      {CfgCodeNamesFor(0), 10, "BypOvTmpForbidByp(A)"},
      {CfgCodeNamesFor(1), 12, "BypTxInstalled(C)"},
      {CfgCodeNamesFor(6), 13, "phaseErrStart(D)"},
      {CfgCodeNamesFor(7), 5, "2PhaseOut(5)"},
      {CfgCodeNamesFor(8), 4, "KoreaEco(4)"},
      {CfgCodeNamesFor(4), 7, "ForbidTx2Byp(7)"},
  };
  for (const Name& n : names) EXPECT_EQ(n.names[static_cast<std::size_t>(n.bit)], n.want);
}

// An ItemChoice carries the items and the index of the default. Each case checks the count, both
// ends and the default item, which need not be the first: the lithium count list defaults to 140,
// and the 13-item charge lists to "1.0".
TEST(SettingsLayout, ItemListsPerType) {
  struct Case {
    const char* what;
    ItemChoice choice;
    std::size_t count;
    const char* first;
    const char* last;
    const char* selected;
  };
  const Case cases[] = {
      {"mode 8", ModeChoice(8, 0, kLangEn), 2, "Single", "SingleECO", "Single"},
      {"mode 5", ModeChoice(5, 0, kLangEn), 3, "Single", "SingleECO", "Single"},
      {"mode 6/4", ModeChoice(6, 4, kLangCn), 4, "Single 50171 SA", "50171 Stand by off SO",
       "Single 50171 SA"},
      {"mode 6", ModeChoice(6, 0, kLangCn), 7, "单机", "自老化", "单机"},
      {"return 8", ReturnDelayChoice(8, kLangEn), 3, "Manual", "AutoByp", "Manual"},
      {"return 0", ReturnDelayChoice(0, kLangEn), 4, "0", "10", "0"},
      {"eod 8", EodRestartChoice(8, kLangCn), 3, "自动逆变", "手动", "自动逆变"},
      {"eod 3", EodRestartChoice(3, kLangEn), 3, "Normal", "NoneOp", "Normal"},
      {"count li 0", BattCountChoice(0, true), 47, "70", "180", "140"},
      {"count la 0", BattCountChoice(0, false), 11, "20", "48", "40"},
      {"count li 1", BattCountChoice(1, true), 11, "20", "48", "40"},
      {"count 6", BattCountChoice(6, false), 5, "16", "24", "16"},
      {"count 8", BattCountChoice(8, true), 3, "3", "8", "3"},
      {"chg 5", ChargeLimitChoice(5, false), 13, "0.5", "12.0", "1.0"},
      {"chg 8", ChargeLimitChoice(8, true), 13, "0.5", "12.0", "1.0"},
      {"chg li 0", ChargeLimitChoice(0, true), 30, "1", "30", "10"},
      {"chg la 4", ChargeLimitChoice(4, false), 20, "1", "20", "10"},
      {"float li", FloatChoice(true), 86, "3.30", "4.15", "3.45"},
      {"float la", FloatChoice(false), 26, "2.10", "2.35", "2.25"},
      {"boost li", BoostChoice(0, true), 86, "3.30", "4.15", "3.45"},
      {"boost la 8", BoostChoice(8, false), 2, "2.25", "2.30", "2.25"},
      {"boost la", BoostChoice(3, false), 26, "2.20", "2.45", "2.25"},
      {"eod1 li", Eod1Choice(true), 21, "2.60", "2.80", "2.70"},
      {"eod2 li", Eod2Choice(true), 21, "2.65", "2.85", "2.70"},
      {"eod1 la", Eod1Choice(false), 36, "1.50", "1.85", "1.65"},
      {"eod2 la", Eod2Choice(false), 36, "1.55", "1.90", "1.75"},
      {"in 6", InputContactChoice(6, 1, kLangCn), 4, "CPI", "Switch off charger", "CPI"},
      {"in 0", InputContactChoice(0, 1, kLangEn), 11, "Generator Input", "Electrolyte Leakage",
       "Generator Input"},
      {"out 0/2", OutputContactChoice(0, 2, kLangEn), 14, "BCB Trip", "Rectifier Ready",
       "Batt Volt Low"},
      {"out 0/4", OutputContactChoice(2, 4, kLangCn), 14, "BCB脱扣", "整流开启", "市电异常"},
      {"out 6/4", OutputContactChoice(6, 4, kLangEn), 10, "Utility Fail", "Byp Backfeed Trip",
       "UPS Fault"},
  };
  for (const Case& c : cases) {
    const ItemChoice& ch = c.choice;
    ASSERT_EQ(ch.items.size(), c.count) << c.what;
    EXPECT_EQ(ch.items.front(), c.first) << c.what;
    EXPECT_EQ(ch.items.back(), c.last) << c.what;
    ASSERT_GE(ch.index, 0) << c.what;
    EXPECT_EQ(ch.items[static_cast<std::size_t>(ch.index)], c.selected) << c.what;
  }
  // The lithium count list: even numbers 70..100, then 120..180, nothing in between.
  const ItemChoice li = BattCountChoice(0, true);
  // Even numbers 70 to 100 fill indices 0 to 15, that is 16 items, and 120 to 180 fill the other
  // 31, giving the 47 counted above.
  EXPECT_EQ(li.items[15], "100");
  EXPECT_EQ(li.items[16], "120");
}

// Gives terminal names for contacts 1 to 4 per type, with an empty text where the type has no
// terminal. Types 4 and 8 have none, and type 6 has only one input.
TEST(SettingsLayout, DryContactTerminals) {
  struct Case {
    int type;
    std::vector<std::string> in, out;
  };
  const Case cases[] = {
      {0, {"J5", "J6-2", "J7", ""}, {"J6-1", "J8", "J9", "J10"}},
      {3, {"J5", "J6-2", "J7", ""}, {"J6-1", "J8", "J9", "J10"}},
      {6, {"Pin4", "", "", ""}, {"Pin3", "Pin6", "Pin7", "Pin9"}},
      {4, {"", "", "", ""}, {"", "", "", ""}},
      {8, {"", "", "", ""}, {"", "", "", ""}},
  };
  for (const Case& c : cases)
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(InputContactTerminal(c.type, k), c.in[static_cast<std::size_t>(k - 1)])
          << c.type << " " << k;
      EXPECT_EQ(OutputContactTerminal(c.type, k), c.out[static_cast<std::size_t>(k - 1)])
          << c.type << " " << k;
    }
}

class PageInitTest : public ::testing::Test {
 protected:
  // Sets the context and fixes the PC clock to registers that decode as 2026-06-15 08:30:00. It
  // then runs the rated and then the service page initialisation on the same model, so a test can
  // call Init again to lay the pages out for another type.
  void Init(int type, int lang = kLangEn, int title = 1) {
    ctx.upsType = type;
    ctx.language = lang;
    ctx.titleIndex = title;
    ctx.pcNow = DecodeClock(0x0030, 0x0815, 0x0626);
    RatedPageInit(ui, image, ctx);
    ServicePageInit(ui, ctx);
  }
  const Control& C(const char* name) const { return ui.Get(name); }
  UiModel ui{ctl::kMainWindow};
  SettingImageT image;
  SettingsContext ctx;
};

// On type 6, hidden rows lose both visibility and enabling. The code boxes follow CodeBoxSlotOf:
// bit 7 of 329 is hidden, while bit 8 of 330 is enabled with the type 6 name "EpoEn(8)". The first
// input contact label takes "Pin4" from InputContactTerminal.
TEST_F(PageInitTest, HiddenRowsAreHiddenAndTheirEntriesDisabled) {
  Init(6);
  EXPECT_FALSE(C(ctl::ComboBox17).visible);
  EXPECT_FALSE(C(ctl::ComboBox17).enabled);
  EXPECT_FALSE(C(ctl::Label29).visible);
  EXPECT_FALSE(C(ctl::Edit22).visible);
  EXPECT_TRUE(C(ctl::EditUseModCap).visible);
  EXPECT_TRUE(C(ctl::EditUseModCap).enabled);
  EXPECT_EQ(C(ctl::Label34).caption, "UsedVA");
  EXPECT_TRUE(C(ctl::ComboBoxSoftStartTime).enabled);
  EXPECT_FALSE(C(ctl::ComboBoxPowerMods).enabled);
  EXPECT_FALSE(C(ctl::DateTimePickerTimeNew).visible);
  EXPECT_FALSE(C(ctl::SpeedButtonTime).enabled);
  EXPECT_FALSE(C(ctl::CheckBox8).visible);    // bit 7 of 329
  EXPECT_TRUE(C(ctl::CheckBox16).visible);    // bit 15 of 329
  EXPECT_FALSE(C(ctl::CheckBox161).enabled);  // bit 0 of 330
  EXPECT_TRUE(C(ctl::CheckBox170).enabled);   // bit 8 of 330
  EXPECT_EQ(C(ctl::CheckBox170).caption, "EpoEn(8)");
  EXPECT_TRUE(C(ctl::TabSheet24).visible);
  EXPECT_FALSE(C(ctl::ComboBoxIPDry2).visible);
  EXPECT_FALSE(C(ctl::ComboBoxIPDry4).visible);
  EXPECT_EQ(C(ctl::LabelIPDry1).caption, "Pin4");
  EXPECT_EQ(C(ctl::ComboBoxOPDry3).caption, "General Alarm");
  EXPECT_FALSE(C(ctl::GroupBoxCfgCode2).visible);
  EXPECT_FALSE(C(ctl::TabSheet25).visible);

  // Re-laying out for another type shows the rows again: the layout is redone completely.
  Init(1);
  // Init(1) on the same model brings back both visibility and enabling, so the page initialisation
  // also sets the rows it shows, not only the ones it hides.
  EXPECT_TRUE(C(ctl::ComboBox17).visible);
  EXPECT_TRUE(C(ctl::ComboBox17).enabled);
  EXPECT_EQ(C(ctl::Label34).caption, "ModuleUsed");
  EXPECT_TRUE(C(ctl::DateTimePickerTimeNew).visible);
  EXPECT_TRUE(C(ctl::ComboBoxIPDry2).visible);
  EXPECT_TRUE(C(ctl::GroupBoxCfgCode2).visible);
  EXPECT_FALSE(C(ctl::ComboBoxDormancyLoadLevel).visible);
  EXPECT_TRUE(C(ctl::ComboBoxAmbOvTmpShutdown).visible);
}

// Some captions differ by type. The charger fail row reads Disable on types 5 and 7 but Enable on
// type 6, and the charge limit unit is % on type 4 and A on type 5. The rated labels switch
// between the VA, kVA and module wordings.
TEST_F(PageInitTest, PerTypeCaptions) {
  struct Case {
    int type;
    const char* label;
    const char* caption;
  };
  const Case cases[] = {
      {8, ctl::LabelBattTxRecDelay, "Power On Off Mode"},
      {0, ctl::LabelBattTxRecDelay, "Battery Transfer to Main Delay(s)"},
      {5, ctl::LabelChgFailAlmEn, "Charger Fail Alarm Disable"},
      {7, ctl::LabelChgFailAlmEn, "Charger Fail Alarm Disable"},
      {6, ctl::LabelChgFailAlmEn, "Charger Fail Alarm Enable"},
      {4, ctl::Label74, "PM Charge Current Percent Limit(%)"},
      {5, ctl::Label74, "PM Charge Current Percent Limit(A)"},
      {3, ctl::Label29, "RateKva"},
      {3, ctl::Label34, "UsedKva"},
      {8, ctl::Label29, "ModuleKva"},
      {2, ctl::Label34, "ModuleUsed"},
      {0, ctl::LabelBypFreqRange, "Bypass Freq Range(Hz)"},
  };
  for (const Case& c : cases) {
    Init(c.type);
    EXPECT_EQ(C(c.label).caption, c.caption) << c.label << " type " << c.type;
  }
  // The per-type captions also follow the chosen language.
  Init(5, kLangCn);
  EXPECT_EQ(C(ctl::LabelChgFailAlmEn).caption, "充电器故障报警禁止");
  EXPECT_EQ(C(ctl::Label29).caption, "额定容量");
}

// With title index 2 on type 4, the page initialisation writes 0x2020, two spaces, into registers
// 427 to 439 and leaves 440 alone. The system code 5 sheet is then shown in place of code 4.
TEST_F(PageInitTest, PagesAndTextRegisters) {
  image[427] = 0x4142;
  image[439] = 0x4344;
  image[440] = 7;
  Init(4, kLangEn, 2);
  EXPECT_FALSE(C(ctl::TabSheetSysCode4).visible);
  EXPECT_TRUE(C(ctl::TabSheetSysCode5).visible);
  for (int r = 427; r <= 439; ++r) EXPECT_EQ(image[r], 0x2020) << r;
  EXPECT_EQ(image[440], 7);
  EXPECT_FALSE(C(ctl::TabSheet24).visible);
  Init(4, kLangEn, 1);
  EXPECT_TRUE(C(ctl::TabSheetSysCode4).visible);
  // On type 8 the date picker shows the fixture's PC clock, with seconds.
  Init(8);
  EXPECT_TRUE(C(ctl::TabSheet25).visible);
  EXPECT_EQ(C(ctl::DateTimePickerDataNew).caption, "2026-06-15 08:30:00");
}

// BattTypeChange reloads the lists from the type row's item index. Index 1 gives the lithium
// lists: 47 counts defaulting to 140, float 3.45 and 30 charge limits. Index 0 gives the lead
// lists, 11 counts defaulting to 40 and EOD2 1.75, and also disables the standby entry.
TEST_F(PageInitTest, BatteryTypeSwitchReloadsListsAndStandbyRow) {
  Init(0);
  // Right after the layout the standby row is enabled whatever the chemistry.
  EXPECT_TRUE(C(ctl::EditStandbyTimeNew).enabled);
  EXPECT_EQ(C(ctl::ComboBoxBattNum).items.size(), 11u);

  ui[ctl::ComboBoxBattType].itemIndex = 1;
  BattTypeChange(ui, ctx);
  EXPECT_EQ(C(ctl::ComboBoxBattNum).items.size(), 47u);
  EXPECT_EQ(C(ctl::ComboBoxBattNum).caption, "140");
  EXPECT_EQ(C(ctl::ComboBoxFloat).caption, "3.45");
  EXPECT_EQ(C(ctl::ComboBoxChg).items.size(), 30u);
  EXPECT_TRUE(C(ctl::EditStandbyTimeNew).enabled);

  ui[ctl::ComboBoxBattType].itemIndex = 0;
  BattTypeChange(ui, ctx);
  EXPECT_EQ(C(ctl::ComboBoxBattNum).items.size(), 11u);
  EXPECT_EQ(C(ctl::ComboBoxBattNum).caption, "40");
  EXPECT_EQ(C(ctl::ComboBoxEod2).caption, "1.75");
  EXPECT_FALSE(C(ctl::EditStandbyTimeNew).enabled);

  // The cell voltage lists need the type row enabled for lithium; the count list does not.
  ui[ctl::ComboBoxBattType].itemIndex = 1;
  ui[ctl::ComboBoxBattType].enabled = false;
  BattTypeChange(ui, ctx);
  // With the type row disabled, the count list still follows index 1, but the float list holds 26
  // items, the size of FloatChoice(false).
  EXPECT_EQ(C(ctl::ComboBoxBattNum).items.size(), 47u);
  EXPECT_EQ(C(ctl::ComboBoxFloat).items.size(), 26u);
}

// Each caption must convert from UTF-8 to GBK with exact left true in all three languages, must
// not be empty, and must name a row that FindSettingRow knows.
TEST(SettingsTables, CaptionsControlsAndTexts) {
  // Every caption entry names a row, and every row but the per-type ones has a caption.
  for (const SettingRowCaption& c : SettingRowCaptions) {
    ASSERT_FALSE(c.control.empty());
    EXPECT_NE(FindSettingRow(c.control), nullptr) << c.control;
    for (int lang : {kLangCn, kLangEn, kLangCht}) {
      bool exact = true;
      platform::Utf8ToGbk(c.caption[lang], &exact);
      EXPECT_TRUE(exact) << c.control << " lang " << lang;
      EXPECT_FALSE(c.caption[lang].empty()) << c.control;
    }
  }
  // Rows labelled Label72 or Label73, and rows in the dry contact group, get their captions per
  // type, so only they lack a caption entry.
  for (const SettingRow& row : SettingRows) {
    const bool perType = row.label == ctl::Label72 || row.label == ctl::Label73 ||
                         row.group == ctl::GroupBoxDryContact;
    EXPECT_EQ(FindSettingRowCaption(row.control) != nullptr, !perType) << row.control;
  }
  // Every item text of every list is GBK text.
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    // The lists gather every row's default items plus each per-type choice for types 0 to 8, so a
    // text added to any of them is checked.
    std::vector<std::vector<std::string>> lists;
    for (const SettingRow& row : SettingRows) lists.push_back(DefaultItems(row.list, lang));
    for (int t = 0; t <= 8; ++t) {
      lists.push_back(ModeChoice(t, 4, lang).items);
      lists.push_back(ReturnDelayChoice(t, lang).items);
      lists.push_back(EodRestartChoice(t, lang).items);
      lists.push_back(OutputContactChoice(t, 1, lang).items);
      lists.push_back(InputContactChoice(t, 1, lang).items);
    }
    for (const auto& list : lists)
      for (const std::string& item : list) {
        bool exact = true;
        platform::Utf8ToGbk(item, &exact);
        EXPECT_TRUE(exact) << item;
      }
  }
}

// The model refuses undeclared names, so laying out every type in every language reaches every
// control the layout touches: none may be missing from the settings pages' declarations.
TEST_F(PageInitTest, EveryControlTheLayoutTouchesIsDeclared) {
  // t % 3 cycles the language index through 0, 1 and 2 while the type runs from 0 to 8.
  for (int t = 0; t <= 8; ++t) {
    EXPECT_NO_THROW(Init(t, t % 3)) << "UpsType " << t;
  }
}

}  // namespace
}  // namespace vixa
