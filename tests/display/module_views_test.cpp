// The module views: module mask and lists, the module status grid in its modular and fixed
// forms, the module data grid, the module choice and the module command group lists.
#include "display/module_views.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/module_tables.h"
#include "link/monitor_link.h"
#include "model/controls/control_controls.h"
#include "model/controls/module_controls.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/module_texts.h"

namespace vixa {
namespace {

using Items = std::vector<std::string>;

class ModuleViewsTest : public ::testing::Test {
 protected:
  // The simulated port wraps the simulated UPS. The link and the views both work on the same app
  // state `s`, so a test drives them by writing `s.img` and reads the results back from `s.ui` and
  // `s.mod`.
  ModuleViewsTest() : port(ups), link(s), views(s, link) {
    // The port stays closed until a test opens it. Until then a button click that needs traffic
    // does nothing.
    s.ComPort1 = &port;
    s.LanguageIndex = kLangEn;
    s.UpsType = 0;
    // Initialising the page strings also arms the pending module ID synchronisation.
    // PendingSynchronisationSelectsTheAnsweringModule relies on it being armed right after
    // construction.
    views.ModulePageStrInit();
  }

  // Status registers 119 and 120 as a status block brings them, then the module lists.
  bool Mask(std::uint16_t high, std::uint16_t low) {
    // Writes both registers straight into the status image and returns what ModuleStsFlashInit
    // returns: true when the module mask changed, false when it stayed the same.
    s.img.StatusImage[119] = high;
    s.img.StatusImage[120] = low;
    return link.ModuleStsFlashInit();
  }
  void Modules(std::initializer_list<int> ids) {
    std::uint32_t m = 0;
    // Sets bit id - 1 for each module. For example {1, 3, 17} gives 0x10005, which is split into
    // high word 0x0001 and low word 0x0005. IDs must lie in 1..32 for the shift to fit, and an
    // empty list gives a zero mask.
    for (int id : ids) m |= 1u << (id - 1);
    Mask(static_cast<std::uint16_t>(m >> 16), static_cast<std::uint16_t>(m & 0xFFFF));
  }
  // Sets bit flag % 16 in the module's flag word number flag / 16. For example, flag 31 of module
  // 7 is bit 15 of word 1. Because it ORs, several flags can be set on one module.
  void SetFlag(int id, int flag) {
    s.img.StatusImage[ModuleFlagRegister(id, flag / 16)] |=
        static_cast<std::uint16_t>(1u << (flag % 16));
  }
  // Read-only lookups of controls by name. `Choose` below needs the writable `s.ui[...]` instead.
  const Control& Grid() const { return s.ui.Get(ctl::StringGridModule); }
  const Control& Data() const { return s.ui.Get(ctl::StringGridModData); }
  const Control& Ctl(const char* name) const { return s.ui.Get(name); }
  // Selects an item as a user would, setting both the index and the caption. ASSERT_NE in a void
  // helper returns only from the helper, so the calling test goes on and reports the failure.
  void Choose(const char* combo, const std::string& text) {
    auto& c = s.ui[combo];
    const auto it = std::find(c.items.begin(), c.items.end(), text);
    ASSERT_NE(it, c.items.end()) << text;
    c.itemIndex = static_cast<int>(it - c.items.begin());
    c.caption = text;
  }

  sim::SimUps ups;
  sim::SimPort port;
  AppState s;
  MonitorLink link;
  ModuleViews views;
};

// ---- module mask and lists ----

TEST_F(ModuleViewsTest, MaskDropsTheTopBitsOfRegister119) {
  // The top two bits of 0xC001 are cleared in the image itself, leaving bit 16, which is module
  // 17. With low word 0x0005 the present modules are 1, 3 and 17.
  EXPECT_TRUE(Mask(0xC001, 0x0005));
  EXPECT_EQ(s.img.StatusImage[119], 0x0001);
  EXPECT_EQ(s.mod.ModuleMask, 0x10005u);
  EXPECT_EQ(s.mod.PresentModuleIDs, (std::vector<int>{1, 3, 17}));
  EXPECT_EQ(s.mod.ModuleCount, 3);
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).items, (Items{"1", "3", "17"}));
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).itemIndex, 0);
}

TEST_F(ModuleViewsTest, TheSameMaskAgainKeepsTheListAndItsSelection) {
  Mask(0xC001, 0x0005);
  Choose(ctl::ComboBoxModIDSet, "17");
  const std::uint64_t rev = Ctl(ctl::ComboBoxModIDSet).revision;
  // 0x0001 and 0xC001 give the same mask after the top bits are cleared, so the call returns
  // false. The unchanged revision shows the combo was not rewritten at all.
  EXPECT_FALSE(Mask(0x0001, 0x0005));  // top bits differ, the mask does not
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).itemIndex, 2);
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).revision, rev);
  // A new mask rebuilds it and selects the first module again.
  EXPECT_TRUE(Mask(0x0001, 0x0004));
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).items, (Items{"3", "17"}));
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).itemIndex, 0);
}

TEST_F(ModuleViewsTest, PolledModuleStaysWhilePresentElseTheFirstPresentOne) {
  // The first mask selects the lowest present ID. After that the polled module is kept as long as
  // its bit stays set.
  Modules({1, 3, 5});
  EXPECT_EQ(s.mod.PolledModuleID, 1);
  s.mod.PolledModuleID = 3;
  Modules({1, 3, 5, 6});
  EXPECT_EQ(s.mod.PolledModuleID, 3);
  Modules({2, 5, 6});  // module 3 drops out
  EXPECT_EQ(s.mod.PolledModuleID, 2);
  // A mask of zero leaves the polled module and the lists alone, with no modules counted.
  Modules({});
  EXPECT_EQ(s.mod.ModuleCount, 0);
  EXPECT_EQ(s.mod.PolledModuleID, 2);
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).items, (Items{"2", "5", "6"}));
}

// ---- module status grid ----

struct ModularCase {
  int upsType;
  std::vector<int> ids;
  int cols;
  int rows;
};

// Columns are one per module plus the name column. Rows are one per flag row plus the header: 32 +
// 1 for type 0 and 8 + 1 for types 1 to 8. For example, type 5 with modules {2, 4, 6} gives 4
// columns and 9 rows.
TEST_F(ModuleViewsTest, ModularGridSizeFollowsModulesAndTypeRows) {
  std::vector<int> all30;
  for (int id = 1; id <= 30; ++id) all30.push_back(id);
  const ModularCase cases[] = {
      {0, {1, 2, 3, 4}, 5, 33}, {1, {1, 2, 3, 4}, 5, 9}, {2, {7}, 2, 9},
      {8, {1, 30}, 3, 9},       {0, all30, 31, 33},      {5, {2, 4, 6}, 4, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.upsType) + ", " + std::to_string(c.ids.size()) +
                 " modules");
    s.UpsType = c.upsType;
    views.ModuleRowsRecount();
    std::uint32_t m = 0;
    for (int id : c.ids) m |= 1u << (id - 1);
    // `static_cast<std::uint16_t>(m)` keeps the low 16 bits, the same as `m & 0xFFFF` in
    // `Modules`.
    Mask(static_cast<std::uint16_t>(m >> 16), static_cast<std::uint16_t>(m));
    views.ModuleStsFlash();
    EXPECT_EQ(Grid().colCount, c.cols);
    EXPECT_EQ(Grid().rowCount, c.rows);
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      EXPECT_EQ(Grid().Cell(static_cast<int>(i) + 1, 0), "U_" + std::to_string(c.ids[i]));
    }
    // The data tab is shown only in the modular form; the fixed-form tests expect it hidden.
    EXPECT_TRUE(Ctl(ctl::TabSheetModData).visible);
    // Every module cell holds a mark; the last row holds the last listed flag.
    EXPECT_EQ(Grid().Cell(c.cols - 1, c.rows - 1), "V");
    // Type 0 has 32 listed rows out of flags 0 to 32 because flag 8 is skipped, so its last row is
    // flag 32. The other types list flags 0 to 7, so their last row is flag 7.
    const int lastFlag = c.rows == 33 ? 32 : 7;
    EXPECT_EQ(Grid().Cell(0, c.rows - 1), ModuleFlagNames[lastFlag].en);
  }
}

TEST_F(ModuleViewsTest, TypeZeroListsEveryFlagButManualShutdown) {
  Modules({1, 2, 3, 4});
  views.ModuleStsFlash();
  for (int row = 1; row < Grid().rowCount; ++row) {
    EXPECT_NE(Grid().Cell(0, row), "Manual Shutdown");
  }
  // Row 8 holds flag 7 and row 9 already holds the next listed name. This is where the skipped
  // flag leaves its gap.
  EXPECT_EQ(Grid().Cell(0, 8), "Inverter Protect");
  EXPECT_EQ(Grid().Cell(0, 9), "Battery or Charger Fail");
}

TEST_F(ModuleViewsTest, FlagsOfEachWordLandInTheirRowAndModuleColumn) {
  // Columns follow the list order, not the ID: module 2 is column 1, module 7 is column 2 and
  // module 30 is column 3.
  Modules({2, 7, 30});
  // flag -> module ID; rows: flags 0..7 at k + 1, 9..32 at k (flag 8 is not listed for type 0)
  const struct {
    int flag;
    int id;
    int col;
    int row;
  } cases[] = {{0, 2, 1, 1},   {3, 7, 2, 4},   {15, 30, 3, 15},
               {16, 2, 1, 16}, {31, 7, 2, 31}, {32, 30, 3, 32}};
  for (const auto& c : cases) SetFlag(c.id, c.flag);
  // Flag 8 of module 7 has no row for type 0, so it must add no seventh mark.
  SetFlag(7, 8);  // a flag the type does not list changes nothing
  views.ModuleStsFlash();
  int marked = 0;
  for (int row = 1; row < Grid().rowCount; ++row) {
    for (int col = 1; col < Grid().colCount; ++col) {
      const bool expected = std::any_of(std::begin(cases), std::end(cases), [&](const auto& c) {
        return c.col == col && c.row == row;
      });
      const std::string& cell = Grid().Cell(col, row);
      EXPECT_EQ(cell, expected ? "X" : "V") << col << "," << row;
      // A set flag shows "X" in red and a clear one shows "V" in the grid colour. The header row
      // and name column keep the fixed colour, as the last three checks show.
      EXPECT_EQ(Grid().CellColorAt(col, row), expected ? CellColor::Red : CellColor::Grid);
      marked += expected ? 1 : 0;
    }
  }
  // Exactly six marks, so no flag lands in a second cell.
  EXPECT_EQ(marked, 6);
  EXPECT_EQ(Grid().CellColorAt(0, 0), CellColor::Fixed);
  EXPECT_EQ(Grid().CellColorAt(2, 0), CellColor::Fixed);
  EXPECT_EQ(Grid().CellColorAt(0, 5), CellColor::Fixed);
}

// With no module mask the grid takes the fixed form: ten unit columns, and for type 1 eight flag
// rows. Each unit's block register tells presence, and row r reads the register at offset r from
// it, so offset 4 marks row 4.
TEST_F(ModuleViewsTest, FixedFormShowsTenUnitsAndAbsentOnesAsUnknown) {
  s.UpsType = 1;
  views.ModuleRowsRecount();
  s.img.StatusImage[UnitBlockRegister(1)] = 1;
  s.img.StatusImage[UnitBlockRegister(1) + 4] = 1;  // unit 1, "Over Load"
  s.img.StatusImage[UnitBlockRegister(2)] = 0;      // unit 2 absent
  s.img.StatusImage[UnitBlockRegister(2) + 4] = 1;  // ignored while absent
  s.img.StatusImage[UnitBlockRegister(10)] = 1;
  s.img.StatusImage[UnitBlockRegister(10) + 8] = 1;  // unit 10, "Inverter Protect"
  // A presence value of 2 counts as absent, so unit 3 shows "?" just like unit 2.
  s.img.StatusImage[UnitBlockRegister(3)] = 2;       // only 1 means present
  // The data page is selected before the redraw. The fixed form turns it back to page 0 and hides
  // the data tab.
  s.ui[ctl::PageControlMod].itemIndex = 1;
  views.ModuleStsFlash();
  EXPECT_EQ(Grid().colCount, 11);
  EXPECT_EQ(Grid().rowCount, 9);
  for (int u = 1; u <= 10; ++u) EXPECT_EQ(Grid().Cell(u, 0), "U_" + std::to_string(u));
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(Grid().Cell(0, row), ModuleFlagNames[row - 1].en);
    EXPECT_EQ(Grid().Cell(1, row), row == 4 ? "X" : "V");
    EXPECT_EQ(Grid().Cell(2, row), "?");
    EXPECT_EQ(Grid().CellColorAt(2, row), CellColor::Grey);
    EXPECT_EQ(Grid().Cell(3, row), "?");
    EXPECT_EQ(Grid().Cell(10, row), row == 8 ? "X" : "V");
  }
  EXPECT_EQ(Grid().CellColorAt(1, 4), CellColor::Red);
  EXPECT_EQ(Grid().CellColorAt(1, 3), CellColor::Grid);
  EXPECT_FALSE(Ctl(ctl::TabSheetModData).visible);
  EXPECT_EQ(Ctl(ctl::PageControlMod).itemIndex, 0);
}

TEST_F(ModuleViewsTest, MaskDroppingToZeroTurnsBackToTheFixedForm) {
  Modules({1, 2});
  views.ModuleStsFlash();
  EXPECT_EQ(Grid().colCount, 3);
  // A zero mask at the next status block takes the grid back to ten unit columns, with no unit
  // present.
  Modules({});
  views.ModuleStsFlash();
  EXPECT_EQ(Grid().colCount, 11);
  EXPECT_EQ(Grid().Cell(1, 1), "?");
  EXPECT_FALSE(Ctl(ctl::TabSheetModData).visible);
}

TEST_F(ModuleViewsTest, CleanImagesShowUnknownEverywhere) {
  // A fresh image has no mask and no present unit, so every fixed-form cell is unknown.
  views.ModuleStsFlash();
  for (int u = 1; u <= 10; ++u) {
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(Grid().Cell(u, row), "?");
  }
}

TEST_F(ModuleViewsTest, ModuleNamesFollowTheLanguage) {
  s.LanguageIndex = kLangCn;
  Modules({7});
  views.ModuleStsFlash();
  // Both the unit header and the flag names come from the current language's texts.
  EXPECT_EQ(Grid().Cell(1, 0), "单元7");
  EXPECT_EQ(Grid().Cell(0, 1), "整流器故障");
}

TEST_F(ModuleViewsTest, RepeatedRedrawChangesNothing) {
  Modules({1, 2, 3});
  SetFlag(2, 3);
  views.ModuleStsFlash();
  // The UI revision counts control writes. An equal revision after the second redraw shows that
  // redrawing from unchanged images writes nothing.
  const std::uint64_t rev = s.ui.Revision();
  views.ModuleStsFlash();
  EXPECT_EQ(s.ui.Revision(), rev);
}

// ---- module data grid ----

TEST(ModuleTables, EightySixItemsListedNoneOfThemReserved) {
  // Items 53 to 64 are among the hidden ones. The flag row counts match the status grid sizes: 32
  // rows for type 0, 8 for types 1 to 8, and 0 for any other type, checked at 9.
  EXPECT_EQ(ModDataVisibleCount(), 86);
  for (int i = 1; i <= kModDataItemCount; ++i) {
    if (ModDataItemVisible[i - 1]) {
      EXPECT_NE(ModDataItemNames[i - 1].en, "Reserved") << i;
    }
  }
  for (int i = 53; i <= 64; ++i) EXPECT_FALSE(ModDataItemVisible[i - 1]) << i;
  EXPECT_EQ(ModuleFlagRowCountFor(0), 32);
  for (int t = 1; t <= 8; ++t) EXPECT_EQ(ModuleFlagRowCountFor(t), 8) << t;
  EXPECT_EQ(ModuleFlagRowCountFor(9), 0);
}

// Visible items fill names down column 0 for the first 43 and then column 2 for the rest. For
// example, item 52 is the 52nd visible item and goes to row 52 - 44 = 8. Items 53 to 72 are
// hidden, so item 73 is the 53rd visible item and lands in row 9. Odd columns hold values.
TEST_F(ModuleViewsTest, DataGridHas43RowsNamesDownColumnZeroThenColumnTwo) {
  EXPECT_EQ(Data().colCount, 4);
  EXPECT_EQ(Data().rowCount, 43);
  const struct {
    int item;
    int col;
    int row;
  } cases[] = {{1, 0, 0},   {43, 0, 42}, {44, 2, 0},  {52, 2, 8},   {73, 2, 9},
               {74, 2, 10}, {77, 2, 11}, {97, 2, 28}, {145, 2, 36}, {151, 2, 42}};
  for (const auto& c : cases) {
    EXPECT_EQ(Data().Cell(c.col, c.row), ModDataItemNames[c.item - 1].en) << c.item;
  }
  EXPECT_EQ(Data().Cell(2, 9), "Fan Running Time (hour)");
  for (int row = 0; row < 43; ++row) {
    for (int col = 0; col < 4; ++col) {
      EXPECT_EQ(Data().CellColorAt(col, row), col % 2 ? CellColor::Value : CellColor::Grid);
    }
  }
}

TEST_F(ModuleViewsTest, DataValuesInTheirFormatBesideTheirNames) {
  for (int i = 1; i <= kModDataItemCount; ++i) {
    // Each item i gets raw value 1000 + i at 2000 + i, so a wrong index shows up as a wrong
    // number.
    s.img.ModuleDataImage[2000 + i] = static_cast<std::uint16_t>(1000 + i);
  }
  // Raw 2305 with one decimal gives 230.5, 5000 with two decimals gives 50.00, and 99 with two
  // decimals gives 0.99.
  s.img.ModuleDataImage[2001] = 2305;
  s.img.ModuleDataImage[2007] = 5000;
  s.img.ModuleDataImage[2032] = 99;
  // Raw 40000 has bit 15 set. Item 4 shows "0.0", while the integer item 146 prints 40000
  // unchanged.
  s.img.ModuleDataImage[2004] = 40000;  // top bit set: shows as zero
  s.img.ModuleDataImage[2146] = 40000;  // an integer item shows every value
  views.ModDataFlash();
  const struct {
    int col;
    int row;
    const char* text;
  } cases[] = {
      {1, 0, "230.5"},   // item 1, one decimal
      {1, 3, "0.0"},     // item 4
      {1, 6, "50.00"},   // item 7, two decimals
      {3, 9, "1073"},    // item 73, integer, the 53rd listed item
      {3, 10, "1074"},   // item 74
      {1, 31, "0.99"},   // item 32
      {3, 28, "109.7"},  // item 97, temperature in tenths
      {3, 37, "40000"},  // item 146
      {3, 42, "1151"},   // item 151, the last listed
  };
  for (const auto& c : cases) EXPECT_EQ(Data().Cell(c.col, c.row), c.text) << c.col << "," << c.row;
  // Names stay beside their values.
  EXPECT_EQ(Data().Cell(2, 9), "Fan Running Time (hour)");
}

TEST_F(ModuleViewsTest, ModuleNumberEditShowsValidIdsOnly) {
  const struct {
    std::uint16_t id;
    const char* shown;
  } cases[] = {{0, ""}, {1, "1"}, {30, "30"}, {31, ""}, {65535, ""}};
  for (const auto& c : cases) {
    s.img.ModuleDataImage[2000] = c.id;
    views.ModDataFlash();
    EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, c.shown) << c.id;
  }
}

TEST_F(ModuleViewsTest, PendingSynchronisationSelectsTheAnsweringModule) {
  Mask(0x0001, 0x0005);                   // 1, 3, 17
  EXPECT_TRUE(views.ModIdSyncPending());  // set by the text initialisation
  s.img.ModuleDataImage[2000] = 17;
  views.ModDataFlash();
  // While synchronisation is pending, the combo moves to the item whose number equals the
  // answering ID ("17" at index 2), and the pending mark is cleared.
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).itemIndex, 2);
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).SelectedText(), "17");
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "17");
  EXPECT_FALSE(views.ModIdSyncPending());
  // Without a pending mark the user's choice stays.
  Choose(ctl::ComboBoxModIDSet, "1");
  s.img.ModuleDataImage[2000] = 3;
  views.ModDataFlash();
  // Once the mark is cleared, the edit follows the register but the combo keeps the user's choice.
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).itemIndex, 0);
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "3");
}

TEST_F(ModuleViewsTest, SynchronisationSkipsItemsThatAreNoNumber) {
  // Items that are not numbers are skipped while searching, so "4" at index 1 still matches.
  s.ui[ctl::ComboBoxModIDSet].items = {"x", "4"};
  s.img.ModuleDataImage[2000] = 4;
  views.ModDataFlash();
  EXPECT_EQ(Ctl(ctl::ComboBoxModIDSet).itemIndex, 1);
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "4");
  // Initialising the strings again re-arms the pending synchronisation for the second search.
  views.ModulePageStrInit();
  s.ui[ctl::ComboBoxModIDSet].items = {"4", "y"};
  s.img.ModuleDataImage[2000] = 5;  // no item matches; the odd item empties the edit
  views.ModDataFlash();
  EXPECT_EQ(Ctl(ctl::EditModIDSet).caption, "");
}

TEST_F(ModuleViewsTest, ButtonModIDSetPollsTheChosenModuleAtOnce) {
  Mask(0x0001, 0x0005);
  s.img.ModuleDataImage[2000] = 1;
  // The flash clears the pending mark, so the clicks below start with no synchronisation pending.
  views.ModDataFlash();  // takes the pending synchronisation
  EXPECT_FALSE(views.ModIdSyncPending());
  // Port closed: nothing happens.
  Choose(ctl::ComboBoxModIDSet, "17");
  views.ButtonModIDSetClick();
  EXPECT_EQ(s.mod.PolledModuleID, 1);
  EXPECT_FALSE(views.ModIdSyncPending());
  ASSERT_TRUE(port.Open(sim::SimPort::kDefaultName, 9600));
  // With the port open, the click sets the polled module at once and starts acquiring the module
  // data block at 2000 for module 17. It also re-arms synchronisation so the answer reselects the
  // combo.
  views.ButtonModIDSetClick();
  EXPECT_EQ(s.mod.PolledModuleID, 17);
  EXPECT_EQ(link.Acq().AcqState(), 5);
  EXPECT_EQ(link.Sched().CommState(), kCommAcqModuleData);
  EXPECT_EQ(link.Acq().ModuleBlocks().Current().start, 2000);
  EXPECT_EQ(link.Acq().ModuleBlocks().Current().module, 17);
  EXPECT_TRUE(views.ModIdSyncPending());
  // No modules: the button does nothing.
  link.ResetPollingState();  // acquisition idle
  Mask(0, 0);
  s.mod.PolledModuleID = 3;
  ASSERT_EQ(link.Acq().AcqState(), 0);
  views.ButtonModIDSetClick();
  EXPECT_EQ(s.mod.PolledModuleID, 3);
  EXPECT_EQ(link.Acq().AcqState(), 0);
}

TEST_F(ModuleViewsTest, ButtonModIDSetTakesZeroForTextThatIsNoNumber) {
  ASSERT_TRUE(port.Open(sim::SimPort::kDefaultName, 9600));
  Mask(0, 0x0003);
  auto& c = s.ui[ctl::ComboBoxModIDSet];
  c.itemIndex = -1;
  c.caption = "two";
  // With no selection the caption is parsed, and "two" is not a number, so the polled ID becomes
  // 0.
  views.ButtonModIDSetClick();
  EXPECT_EQ(s.mod.PolledModuleID, 0);
  // The next status block puts a present module back.
  link.ModuleStsFlashInit();
  EXPECT_EQ(s.mod.PolledModuleID, 1);
}

// ---- module command group ----

struct CommandListCase {
  const char* name;
  int upsType;
  std::vector<int> modules;  // present module IDs; empty = fixed form
  std::vector<int> units;    // present cabinet units (fixed form)
  Items expected;
};

// Modular cases use the mask and fixed cases use units whose block register is 1. "All" is
// appended only when more than one entry is listed. Types 3 and 4 offer only "1", types 5 and 8
// offer nothing, and an empty list also empties the ten-item action combo.
TEST_F(ModuleViewsTest, ModuleNumberListByTypeAndForm) {
  const CommandListCase cases[] = {
      {"modular type 0", 0, {1, 3, 17}, {}, {"1", "3", "17", "All"}},
      {"modular type 2, one module", 2, {5}, {}, {"5"}},
      {"modular type 3", 3, {1, 2, 3}, {}, {"1"}},
      {"modular type 4", 4, {2, 3}, {}, {"1"}},
      {"modular type 5", 5, {1, 2}, {}, {}},
      {"fixed type 1", 1, {}, {1, 2, 9}, {"1", "2", "9", "All"}},
      {"fixed type 0, one unit", 0, {}, {4}, {"4"}},
      {"fixed type 2, no unit", 2, {}, {}, {}},
      {"fixed type 3", 3, {}, {}, {"1"}},
      {"fixed type 8", 8, {}, {1, 2}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the image keeps one case's units and mask out of the next case.
    s.img.StatusImage.Clear();
    s.UpsType = c.upsType;
    std::uint32_t m = 0;
    for (int id : c.modules) m |= 1u << (id - 1);
    Mask(static_cast<std::uint16_t>(m >> 16), static_cast<std::uint16_t>(m));
    for (int u : c.units) s.img.StatusImage[UnitBlockRegister(u)] = 1;
    views.ModIDListUpdate();
    EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, c.expected);
    // An empty list leaves no selection (-1); otherwise the first entry is selected.
    EXPECT_EQ(Ctl(ctl::ComboBoxModID).itemIndex, c.expected.empty() ? -1 : 0);
    EXPECT_EQ(Ctl(ctl::ComboBoxModAction).items.size(), c.expected.empty() ? 0u : 10u);
  }
}

TEST_F(ModuleViewsTest, AllModulesOffersOnlyTheResetActions) {
  Modules({1, 2, 3});
  views.ModIDListUpdate();
  Choose(ctl::ComboBoxModAction, "Invertor ON");
  Choose(ctl::ComboBoxModID, "All");
  // Choosing "All" narrows the actions to the six resets. The selected "Invertor ON" is not among
  // them, so the selection falls back to index 0.
  views.ComboBoxModIDChange();
  const Items resets = {"Reset Fan Running Timer",       "Reset DC Bus Capacitor Running Time",
                        "Reset Fault Latch Waveform",    "Reset Rectifier Adjusted Value",
                        "Reset Invertor Adjusted Value", "Reset All History Data"};
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).items, resets);
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).itemIndex, 0);  // "Invertor ON" is gone
  Choose(ctl::ComboBoxModAction, "Reset Fault Latch Waveform");
  Choose(ctl::ComboBoxModID, "2");
  // A single module brings back all ten actions. The chosen reset keeps its text and now sits at
  // index 6.
  views.ComboBoxModIDChange();
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).items.size(), 10u);
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).SelectedText(), "Reset Fault Latch Waveform");
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).itemIndex, 6);
}

TEST_F(ModuleViewsTest, ModuleChoiceSurvivesListRebuildsWhileItExists) {
  Modules({1, 3, 17});
  views.ModIDListUpdate();
  Choose(ctl::ComboBoxModID, "All");
  Modules({1, 3, 17, 20});
  // The status redraw rebuilds the list and restores the choice by its text, so "All" and "17"
  // survive an added module.
  views.ModuleStsFlash();
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).SelectedText(), "All");
  Choose(ctl::ComboBoxModID, "17");
  views.ComboBoxModIDChange();
  Choose(ctl::ComboBoxModAction, "Rectifier ON");
  views.ModuleStsFlash();
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).SelectedText(), "17");
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).SelectedText(), "Rectifier ON");
  // When the chosen module leaves, the selection goes to the first item.
  Modules({1, 3, 20});  // module 17 leaves
  views.ModuleStsFlash();
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).itemIndex, 0);
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).SelectedText(), "1");
  // Down to one module: no "All" entry; a remembered "All" falls back to the first item.
  Choose(ctl::ComboBoxModID, "All");
  Modules({20});
  views.ModuleStsFlash();
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, (Items{"20"}));
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).itemIndex, 0);
}

TEST_F(ModuleViewsTest, AllModulesEntryIsInTheCurrentLanguage) {
  Modules({1, 2});
  views.ModIDListUpdate();
  Choose(ctl::ComboBoxModID, "All");
  s.LanguageIndex = kLangCn;
  // After a language change the "All" choice is still the all-modules entry under its new text, so
  // the action list stays at the six resets, now in Chinese.
  views.ModulePageStrInit();
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).items, (Items{"1", "2", "全部"}));
  EXPECT_EQ(Ctl(ctl::ComboBoxModID).SelectedText(), "全部");  // still the all-modules choice
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).items.size(), 6u);
  EXPECT_EQ(Ctl(ctl::ComboBoxModAction).items[0], "风扇运行时间清零");
}

}  // namespace
}  // namespace vixa
