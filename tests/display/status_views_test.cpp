// The whole-unit status grid: each status word in its cell with the text its value selects, the
// labels and colours of the three column pairs, and redraws that change nothing.
#include "display/status_views.h"

#include <gtest/gtest.h>

#include <string>

#include "display/module_views.h"
#include "link/monitor_link.h"
#include "model/controls/module_controls.h"
#include "model/controls/status_controls.h"
#include "texts/status_texts.h"

namespace vixa {
namespace {

class StatusViewsTest : public ::testing::Test {
 protected:
  // Members are built in declaration order (s, link, modules), so link and modules receive a state
  // that already exists; reordering the fields would hand them an unbuilt AppState.
  StatusViewsTest() : link(s), modules(s, link) {
    // The language is set before UnitStsGridStrInit because the init writes the labels in the
    // current language. The language switch test has to rerun the init for the same reason.
    s.LanguageIndex = kLangEn;
    UnitStsGridStrInit(s);
  }
  const Control& Grid() const { return s.ui.Get(ctl::StringGridVixa); }

  AppState s;
  MonitorLink link;
  ModuleViews modules;
};

// Only values 1 to 3 select their own slot. Zero, larger values such as 4, 7 or 65535, and
// negatives all fall back to slot 0.
TEST(StsTextIndex, ValuesOneToThreeSelectTheirSlotEverythingElseSlotZero) {
  const struct {
    int value;
    int slot;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}, {-1, 0}, {65535, 0}};
  for (const auto& c : cases) EXPECT_EQ(StsTextIndex(c.value), c.slot) << c.value;
}

// Where each status word stands, its label, and the English text of value 1.
struct StatusCell {
  int reg;
  int col;
  int row;
  const char* label;
  const char* slot1;
};

// Labels stand in even columns and values in the odd column to their right. Position k in this
// array is used as the index into UnitStsTexts, so the order must follow that table. For example,
// BypOvLd is the ninth entry, so k is 8.
constexpr StatusCell kCells[] = {
    {81, 1, 0, "SupplySrc", "By UPS"}, {82, 1, 1, "BattSts", "Float"},
    {85, 1, 2, "EPO", "EPO"},          {105, 1, 3, "OnUpsBanned", "Yes"},
    {106, 1, 4, "ManualByp", "Yes"},   {107, 1, 5, "BattVoltLow", "Yes"},
    {108, 1, 6, "BattReverse", "Yes"}, {97, 1, 7, "BattEOD", "Yes"},
    {92, 3, 0, "BypOvLd", "Yes"},      {93, 3, 1, "BypOvLdTout", "Yes"},
    {94, 3, 2, "BypUntrack", "Yes"},   {95, 3, 3, "TxTimeLmt", "Yes"},
    {96, 3, 4, "OpShorted", "Yes"},    {87, 3, 5, "GenInput", "Yes"},
    {88, 3, 6, "InputFail", "Yes"},    {89, 3, 7, "BypSeqFail", "Yes"},
    {90, 5, 0, "BypVoltFail", "Yes"},  {99, 5, 1, "BattTestSts", "OK"},
    {101, 5, 2, "BattMaintSts", "OK"}, {84, 5, 3, "MaintCbSts", "Close"},
    {86, 5, 4, "InvOnLess", "Yes"},    {110, 5, 5, "IpNeutralLost", "Yes"},
    {111, 5, 6, "BypFanFail", "Yes"},
};

TEST_F(StatusViewsTest, EachStatusWordShowsInItsOwnCell) {
  for (const auto& c : kCells) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Grid().Cell(c.col - 1, c.row), c.label);
    // Clearing first leaves only this word nonzero, so every other value cell must show its slot 0
    // text.
    s.img.StatusImage.Clear();
    s.img.StatusImage[c.reg] = 1;
    UnitStsGridFlash(s);
    EXPECT_EQ(Grid().Cell(c.col, c.row), c.slot1);
    // Every other value cell shows its slot 0 text.
    for (const auto& other : kCells) {
      if (other.reg == c.reg) continue;
      // Pointer difference gives the entry's position in kCells, which is the text table index
      // used for its slot 0.
      const int k = static_cast<int>(&other - kCells);
      EXPECT_EQ(Grid().Cell(other.col, other.row), SlotText(UnitStsTexts, kLangEn, k, 0))
          << other.label;
    }
  }
}

TEST_F(StatusViewsTest, SupplySourceTexts) {
  // Value 3 selects a slot holding a blank, while 7 falls outside 1 to 3 and so shows slot 0
  // ("None"), as in the Chinese 7 case.
  const struct {
    std::uint16_t value;
    int lang;
    const char* text;
  } cases[] = {{0, kLangEn, "None"},     {1, kLangEn, "By UPS"},   {2, kLangEn, "Bypass"},
               {3, kLangEn, " "},        {7, kLangEn, "None"},     {2, kLangCn, "旁路供电"},
               {7, kLangCn, "均不供电"}, {1, kLangCht, "逆變供電"}};
  for (const auto& c : cases) {
    s.LanguageIndex = c.lang;
    s.img.StatusImage[81] = c.value;
    UnitStsGridFlash(s);
    EXPECT_EQ(Grid().Cell(1, 0), c.text) << c.value << " lang " << c.lang;
  }
}

TEST_F(StatusViewsTest, BatteryTestTextsUseAllFourSlots) {
  // Value 4 maps to slot 0 like value 0, hence the repeated "No".
  const char* const texts[] = {"No", "OK", "Fail", "testing", "No"};
  for (int v = 0; v <= 4; ++v) {
    s.img.StatusImage[99] = static_cast<std::uint16_t>(v);
    UnitStsGridFlash(s);
    EXPECT_EQ(Grid().Cell(5, 1), texts[v]) << v;
  }
}

TEST_F(StatusViewsTest, GridShapeColoursWidthsAndEmptyLastCell) {
  UnitStsGridFlash(s);
  EXPECT_EQ(Grid().colCount, 6);
  EXPECT_EQ(Grid().rowCount, 8);
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 6; ++col) {
      // Odd columns carry the value colour and even columns the grid colour.
      EXPECT_EQ(Grid().CellColorAt(col, row), col % 2 ? CellColor::Value : CellColor::Grid)
          << col << "," << row;
    }
  }
  // Twenty-three words fill a 6 by 8 grid of label/value pairs with one pair to spare: the last
  // row of the third pair.
  EXPECT_EQ(Grid().Cell(4, 7), "");
  EXPECT_EQ(Grid().Cell(5, 7), "");
  EXPECT_EQ(Grid().colWidths, (std::vector<int>{14, 0, 13, 0, 17, 0}));
}

TEST_F(StatusViewsTest, LanguageSwitchRewritesLabelsAndValues) {
  // Value 3 of the battery status word selects "Discharge".
  s.img.StatusImage[82] = 3;
  UnitStsGridFlash(s);
  EXPECT_EQ(Grid().Cell(1, 1), "Discharge");
  s.LanguageIndex = kLangCn;
  // Flash alone rewrites only values, so the init is rerun to rewrite the labels in the new
  // language.
  UnitStsGridStrInit(s);
  UnitStsGridFlash(s);
  EXPECT_EQ(Grid().Cell(0, 0), "供电方式");
  EXPECT_EQ(Grid().Cell(4, 6), "旁路风扇故障");
  EXPECT_EQ(Grid().Cell(1, 1), "放电");
}

TEST_F(StatusViewsTest, ZeroImagesShowSlotZeroEverywhere) {
  s.img.StatusImage[81] = 2;
  UnitStsGridFlash(s);
  // After all words drop to zero, the supply cell must go back to slot 0 rather than keep
  // "Bypass".
  s.img.StatusImage.Clear();  // link lost
  UnitStsGridFlash(s);
  // This loop assumes kUnitStsCount equals the number of entries in kCells.
  for (int k = 0; k < kUnitStsCount; ++k) {
    const auto& c = kCells[k];
    EXPECT_EQ(Grid().Cell(c.col, c.row), SlotText(UnitStsTexts, kLangEn, k, 0)) << c.label;
  }
}

TEST_F(StatusViewsTest, RedrawWithTheSameValuesLeavesTheGridUnchanged) {
  s.img.StatusImage[81] = 1;
  UnitStsGridFlash(s);
  // The revision must stay put through a repeated flash and a repeated init in the same language,
  // and must rise once a value changes.
  const std::uint64_t rev = s.ui.Get(ctl::StringGridVixa).revision;
  UnitStsGridFlash(s);
  UnitStsGridStrInit(s);
  EXPECT_EQ(s.ui.Get(ctl::StringGridVixa).revision, rev);
  s.img.StatusImage[81] = 2;
  UnitStsGridFlash(s);
  EXPECT_GT(s.ui.Get(ctl::StringGridVixa).revision, rev);
}

TEST_F(StatusViewsTest, StsFlashRedrawsTheModuleGridToo) {
  // Unit words start at 121 in blocks of 12; register 121 is unit 1's first word.
  s.img.StatusImage[121] = 1;
  s.img.StatusImage[125] = 1;  // unit 1, row 4 ("Over Load")
  StsFlash(s, modules);
  const Control& g = s.ui.Get(ctl::StringGridModule);
  EXPECT_EQ(g.colCount, 11);
  EXPECT_EQ(g.Cell(1, 4), "X");
  // All status words are zero here, so the unit grid shows slot 0 for the supply source.
  EXPECT_EQ(Grid().Cell(1, 0), "None");
}

}  // namespace
}  // namespace vixa
