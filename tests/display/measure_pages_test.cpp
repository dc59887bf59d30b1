// The measurement pages: which form each section takes per UPS type and phase bits, the grid
// layouts and labels, where every register value lands, the home labels, the placeholders, the
// version label and the voltage charts.
#include "display/measure_pages.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "display/measure_chart.h"
#include "display/measure_layout.h"
#include "texts/measure_texts.h"
#include "display/value_format.h"

namespace vixa {
namespace {

// Bit 1 of settings 329 and 330, the only bit of those words the form choice reads.
constexpr std::uint16_t kBit1 = 0x0002;

// ---- forms per type and phase bits -----------------------------------------------------------

struct FormCase {
  int type;
  // Expected (bypass/output three-phase, mains three-phase, battery two strings) for the phase
  // bit combinations (329 bit 1, 330 bit 1) = (0,0), (1,0), (0,1), (1,1).
  bool forms[4][3];
};

// Reading the table: types 0 and 3 make bypass and output single-phase when 329 bit 1 is set and
// mains single-phase when 330 bit 1 is set; types 1, 2 and 4 stay three-phase throughout; types 5
// to 7 are single-phase except that 329 bit 1 makes their mains three-phase; type 8 is
// single-phase in every section. Two battery strings belong to types 0 to 4 only.
TEST(MeasureLayout, FormPerTypeAndPhaseBits) {
  const FormCase cases[] = {
      {0, {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1}}},
      {1, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {2, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {3, {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1}}},
      {4, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
      {5, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}}},
      {6, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}}},
      {7, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 1, 0}}},
      {8, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    for (int combo = 0; combo < 4; ++combo) {
      // The other bits of the system codes play no part.
      for (std::uint16_t others : {std::uint16_t{0}, std::uint16_t{0xFFFD}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " combo " + std::to_string(combo) +
                     " others " + std::to_string(others));
        // Bit 0 of combo drives setting 329 and bit 1 drives 330, matching the order of the table
        // rows.
        const auto sys1 = static_cast<std::uint16_t>(others | ((combo & 1) ? kBit1 : 0));
        const auto sys2 = static_cast<std::uint16_t>(others | ((combo & 2) ? kBit1 : 0));
        const MeasureLayout l = MeasureLayoutFor(c.type, sys1, sys2);
        EXPECT_EQ(l.bypassOutThreePhase, c.forms[combo][0]);
        EXPECT_EQ(l.mainsThreePhase, c.forms[combo][1]);
        EXPECT_EQ(l.battTwoStrings, c.forms[combo][2]);
      }
    }
  }
}

// ---- fixture ---------------------------------------------------------------------------------

class MeasurePages : public ::testing::Test {
 protected:
  // Prepares a unit of the given type and phase settings and lays the grids out for it through
  // MeasureGridStrInit; tests call it again to lay out another type before the next MeasureFlash.
  void Setup(int type, std::uint16_t sys1 = 0, std::uint16_t sys2 = 0, int lang = kLangEn) {
    s.UpsType = type;
    s.LanguageIndex = lang;
    s.img.SettingImage[329] = sys1;
    s.img.SettingImage[330] = sys2;
    // The images hold the readings of a completed acquisition cycle.
    s.link.ValuesStale = false;
    MeasureGridStrInit(s);
  }
  // A distinct value in every data register: 1000 + 37 r, so each cell tells its register.
  void DistinctData() {
    // Register 1 holds 1037 and register 80 holds 3960; every value stays below 0x8000, so none is
    // shown as zero.
    for (int r = 1; r <= 80; ++r) s.img.DataImage[r] = static_cast<std::uint16_t>(1000 + 37 * r);
  }
  std::uint16_t D(int r) const { return s.img.DataImage[r]; }
  const Control& Grid(const char* name) const { return s.ui.Get(name); }
  std::string Caption(const char* name) const { return s.ui.Get(name).caption; }
  // Reads one column top to bottom, header row included.
  std::vector<std::string> Column(const char* grid, int col) const {
    std::vector<std::string> out;
    const Control& g = Grid(grid);
    for (int row = 0; row < g.rowCount; ++row) out.push_back(g.Cell(col, row));
    return out;
  }

  AppState s;
  // The refresh time in seconds handed to MeasureFlash; the chart checks measure the window from
  // it.
  double now = 1.7e9;
};

// Builds the expected label column: an empty header cell first when the grid has a phase header
// row, then each text in the given language.
std::vector<std::string> Labels(std::span<const LocalText> table, int lang, bool header) {
  std::vector<std::string> out;
  if (header) out.emplace_back();
  for (const auto& t : table) out.push_back(t.Str(lang));
  return out;
}

// ---- grid layouts ----------------------------------------------------------------------------

TEST_F(MeasurePages, ThreePhaseGridsHaveHeaderAndLabelsFromRowOne) {
  // In three-phase form row 0 holds the phase header (A, B, C, or POS and NEG on the battery grid)
  // and labels begin on row 1; the label column and header row take the fixed colour while value
  // cells keep the default.
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    Setup(1, 0, 0, lang);
    const auto& L = MeasureRowLabels;
    EXPECT_EQ(Column(kGridBypass, 0), Labels(L.bypass, lang, true));
    EXPECT_EQ(Column(kGridMain, 0), Labels(L.mains, lang, true));
    EXPECT_EQ(Column(kGridOut, 0), Labels(L.output, lang, true));
    EXPECT_EQ(Column(kGridBatt, 0), Labels(L.battery, lang, true));
    for (const char* g : {kGridBypass, kGridMain, kGridOut}) {
      EXPECT_EQ(Grid(g).colCount, 4) << g;
      EXPECT_EQ(Grid(g).Cell(1, 0), "A");
      EXPECT_EQ(Grid(g).Cell(2, 0), "B");
      EXPECT_EQ(Grid(g).Cell(3, 0), "C");
      EXPECT_EQ(Grid(g).CellColorAt(0, 1), CellColor::Fixed);
      EXPECT_EQ(Grid(g).CellColorAt(2, 0), CellColor::Fixed);
      EXPECT_EQ(Grid(g).CellColorAt(1, 1), CellColor::Default);
    }
    EXPECT_EQ(Grid(kGridBatt).colCount, 3);
    EXPECT_EQ(Grid(kGridBatt).Cell(1, 0), "POS");
    EXPECT_EQ(Grid(kGridBatt).Cell(2, 0), "NEG");
  }
  // Type 4 in Chinese: the output label on row 5 and the battery label on row 1 are checked as
  // texts.
  Setup(4, 0, 0, kLangCn);
  EXPECT_EQ(Grid(kGridOut).Cell(0, 5), "视在功率kVA");
  EXPECT_EQ(Grid(kGridBatt).Cell(0, 1), "电压V");
}

TEST_F(MeasurePages, SinglePhaseGridsHaveLabelsFromRowZeroAndNoHeader) {
  // Type 8 is single-phase in all sections: two columns, labels from row 0, and an empty value
  // column right after the layout.
  Setup(8, 0, 0, kLangCn);
  const auto& L = MeasureRowLabels;
  EXPECT_EQ(Column(kGridBypass, 0), Labels(L.bypass, kLangCn, false));
  EXPECT_EQ(Column(kGridMain, 0), Labels(L.mains, kLangCn, false));
  EXPECT_EQ(Column(kGridOut, 0), Labels(L.output, kLangCn, false));
  EXPECT_EQ(Column(kGridBatt, 0), Labels(L.battery, kLangCn, false));
  for (const char* g : {kGridBypass, kGridMain, kGridOut, kGridBatt}) {
    EXPECT_EQ(Grid(g).colCount, 2) << g;
    // Compares against as many empty strings as the column has rows.
    EXPECT_EQ(Column(g, 1), std::vector<std::string>(Column(g, 1).size())) << g;
  }
  EXPECT_EQ(Grid(kGridBypass).Cell(0, 0), "电压V");
  EXPECT_EQ(Grid(kGridBatt).Cell(0, 5), "环境温度℃");
}

TEST_F(MeasurePages, MixedFormsOfTypeZeroFollowThePhaseBits) {
  Setup(0, kBit1, 0);  // single-phase output, three-phase mains
  EXPECT_EQ(Grid(kGridBypass).colCount, 2);
  EXPECT_EQ(Grid(kGridBypass).Cell(0, 0), "Volt(V)");
  EXPECT_EQ(Grid(kGridOut).colCount, 2);
  EXPECT_EQ(Grid(kGridOut).Cell(0, 7), "Load(%)");
  EXPECT_EQ(Grid(kGridMain).colCount, 4);
  EXPECT_EQ(Grid(kGridMain).Cell(0, 1), "Volt(V)");
  // The battery grid keeps two strings for type 0 even with the output single-phase.
  EXPECT_EQ(Grid(kGridBatt).Cell(1, 0), "POS");
  Setup(3, 0, kBit1);  // three-phase output, single-phase mains
  EXPECT_EQ(Grid(kGridBypass).colCount, 4);
  EXPECT_EQ(Grid(kGridMain).colCount, 2);
  EXPECT_EQ(Grid(kGridMain).Cell(0, 0), "Volt(V)");
}

// Type 1 is filled first so the output grid has a value at column 3, row 8; re-laying out for type
// 6 must leave no value from it, give the output and battery label columns their set widths, and
// set every voltage chart to 0 to 300 on the left axis with a date-time bottom axis.
TEST_F(MeasurePages, ReLayoutClearsOldValuesAndSetsWidthsAndAxes) {
  Setup(1);
  DistinctData();
  MeasureFlash(s, now);
  ASSERT_FALSE(Grid(kGridOut).Cell(3, 8).empty());
  Setup(6);
  for (const char* g : {kGridBypass, kGridMain, kGridOut, kGridBatt}) {
    EXPECT_EQ(Column(g, 1), std::vector<std::string>(Column(g, 1).size())) << g;
  }
  EXPECT_EQ(Grid(kGridOut).colWidths.at(0), kOutLabelColumnChars);
  EXPECT_EQ(Grid(kGridBatt).colWidths.at(0), kBattLabelColumnChars);
  for (const auto& c : kVoltCharts) {
    const Control& chart = s.ui.Get(c.chart);
    EXPECT_EQ(chart.axes.leftMin, 0);
    EXPECT_EQ(chart.axes.leftMax, 300);
    EXPECT_TRUE(chart.axes.dateTime);
  }
}

// The grid keeps its 3 by 2 size; only the texts are checked after clearing, not the cell colour
// set before.
TEST(StringGridClear, EmptiesEveryCellAndKeepsTheSize) {
  Control g;
  g.SetGridSize(3, 2);
  g.SetCell(2, 1, "x");
  g.SetCell(0, 0, "y");
  g.SetCellColor(1, 1, CellColor::Red);
  StringGridClear(g);
  EXPECT_EQ(g.colCount, 3);
  EXPECT_EQ(g.rowCount, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.Cell(c, r), "");
}

// ---- values ----------------------------------------------------------------------------------

TEST_F(MeasurePages, ThreePhaseValuesStandInThePhaseColumns) {
  // Type 2 is three-phase everywhere: row r of a section reads its first-phase register plus 0, 1
  // or 2 for columns 1 to 3, so output row 2 column 3 shows register 30.
  Setup(2);
  DistinctData();
  MeasureFlash(s, now);
  struct Row {
    const char* grid;
    int row;
    int reg;
    std::string (*fmt)(std::uint16_t);
  };
  // Rows for registers 7, 10, 19, 22, 31 and 34 use two decimals; every other row here uses one.
  const Row rows[] = {
      {kGridBypass, 1, 1, OneDecStr}, {kGridBypass, 2, 4, OneDecStr},
      {kGridBypass, 3, 7, TwoDecStr}, {kGridBypass, 4, 10, TwoDecStr},
      {kGridMain, 1, 13, OneDecStr},  {kGridMain, 2, 16, OneDecStr},
      {kGridMain, 3, 19, TwoDecStr},  {kGridMain, 4, 22, TwoDecStr},
      {kGridOut, 1, 25, OneDecStr},   {kGridOut, 2, 28, OneDecStr},
      {kGridOut, 3, 31, TwoDecStr},   {kGridOut, 4, 34, TwoDecStr},
      {kGridOut, 5, 37, OneDecStr},   {kGridOut, 6, 40, OneDecStr},
      {kGridOut, 7, 43, OneDecStr},   {kGridOut, 8, 46, OneDecStr},
  };
  for (const auto& r : rows) {
    for (int phase = 0; phase < 3; ++phase) {
      EXPECT_EQ(Grid(r.grid).Cell(phase + 1, r.row), r.fmt(D(r.reg + phase)))
          << r.grid << " row " << r.row << " phase " << phase;
    }
  }
  // A header row plus four value rows on bypass, plus eight on output.
  EXPECT_EQ(Grid(kGridBypass).rowCount, 5);
  EXPECT_EQ(Grid(kGridOut).rowCount, 9);
}

TEST_F(MeasurePages, SinglePhaseValuesStandInColumnOne) {
  // Single-phase units show only each row's first-phase register in column 1; type 8's power rows
  // (registers 37, 40, 43) use three decimals and type 5's use one.
  for (int type : {5, 8}) {
    Setup(type);
    DistinctData();
    MeasureFlash(s, now);
    auto power = type == 8 ? ThreeDecStr : OneDecStr;
    const std::vector<std::string> bypass = {OneDecStr(D(1)), OneDecStr(D(4)), TwoDecStr(D(7)),
                                             TwoDecStr(D(10))};
    const std::vector<std::string> mains = {OneDecStr(D(13)), OneDecStr(D(16)), TwoDecStr(D(19)),
                                            TwoDecStr(D(22))};
    const std::vector<std::string> out = {OneDecStr(D(25)), OneDecStr(D(28)), TwoDecStr(D(31)),
                                          TwoDecStr(D(34)), power(D(37)),     power(D(40)),
                                          power(D(43)),     OneDecStr(D(46))};
    EXPECT_EQ(Column(kGridBypass, 1), bypass) << type;
    EXPECT_EQ(Column(kGridMain, 1), mains) << type;
    EXPECT_EQ(Column(kGridOut, 1), out) << type;
  }
  // Type 8's power rows carry three decimals: 1000 + 37*37 = 2369 -> 2.369 kVA.
  EXPECT_EQ(Grid(kGridOut).Cell(1, 4), "2.369");
  // Register 46 holds 1000 + 37 × 46 = 2702, shown as 270.2.
  EXPECT_EQ(Grid(kGridOut).Cell(1, 7), "270.2");
}

TEST_F(MeasurePages, BatteryTwoStrings) {
  // Type 0 has two strings: the positive column reads registers 50 and 52 for voltage and signed
  // current, then 56, 55, 54 and 49, while the negative column reads only 51 and the signed
  // current in 53 and leaves its other rows empty; 0xFFF6 is -10 tenths, shown as -1.0.
  Setup(0);
  s.img.DataImage[50] = 2724;
  s.img.DataImage[51] = 2720;
  s.img.DataImage[52] = 0x0019;
  s.img.DataImage[53] = 0xFFF6;
  s.img.DataImage[54] = 251;
  s.img.DataImage[55] = 1250;
  s.img.DataImage[56] = 1000;
  s.img.DataImage[49] = 253;
  s.img.StatusImage[83] = 1;
  MeasureFlash(s, now);
  const std::vector<std::string> pos = {"POS", "272.4", "2.5", "100.0", "125.0", "25.1", "25.3"};
  const std::vector<std::string> neg = {"NEG", "272.0", "-1.0", "", "", "", ""};
  EXPECT_EQ(Column(kGridBatt, 1), pos);
  EXPECT_EQ(Column(kGridBatt, 2), neg);
}

TEST_F(MeasurePages, BatterySingleStringAndPlaceholders) {
  // Single string on type 7: status 83 equal to 0 replaces the register-55 row with dashes, status
  // 116 bit 0 blanks the register-54 row and bit 1 the register-49 row; 0xFFFC clears both low
  // bits, so both temperatures show.
  const struct {
    std::uint16_t connected;  // StatusImage 83
    std::uint16_t tempFlags;  // StatusImage 116
    std::vector<std::string> column;
  } cases[] = {
      {1, 0, {"272.4", "-0.5", "100.0", "125.0", "25.1", "25.3"}},
      {0, 0, {"272.4", "-0.5", "100.0", "----.-", "25.1", "25.3"}},
      {1, 1, {"272.4", "-0.5", "100.0", "125.0", "--.-", "25.3"}},
      {1, 2, {"272.4", "-0.5", "100.0", "125.0", "25.1", "--.-"}},
      {0, 3, {"272.4", "-0.5", "100.0", "----.-", "--.-", "--.-"}},
      // Only the value 0 means no battery; other values show the time.
      {2, 0xFFFC, {"272.4", "-0.5", "100.0", "125.0", "25.1", "25.3"}},
  };
  for (const auto& c : cases) {
    Setup(7);
    s.img.DataImage[50] = 2724;
    s.img.DataImage[52] = 0xFFFB;
    s.img.DataImage[54] = 251;
    s.img.DataImage[55] = 1250;
    s.img.DataImage[56] = 1000;
    s.img.DataImage[49] = 253;
    s.img.StatusImage[83] = c.connected;
    s.img.StatusImage[116] = c.tempFlags;
    MeasureFlash(s, now);
    EXPECT_EQ(Column(kGridBatt, 1), c.column) << c.connected << " " << c.tempFlags;
    // The capacity label shows only when status 83 is exactly 1; 83 = 2 still shows the time row
    // but leaves this label empty.
    EXPECT_EQ(Caption(kLabelBattN), c.connected == 1 ? "100.0%" : "");
  }
}

// ---- home labels -----------------------------------------------------------------------------

struct HomeCase {
  const char* name;
  int type;
  // Settings 329 and 330.
  std::uint16_t sys1, sys2;
  std::uint16_t supply;     // StatusImage 81
  std::uint16_t connected;  // StatusImage 83
  // LabelByA..C, LabelMainA..C, LabelOutA..C, LabelBattP, LabelBattN
  std::vector<std::string> texts;
};

class HomeLabels : public MeasurePages, public ::testing::WithParamInterface<HomeCase> {};

// Three-phase sections show A:, B: and C: voltages, a single-phase section on a cabinet type shows
// one bare voltage and two empty labels, and single-unit types leave the bypass labels empty and
// show voltage, frequency and load for output and voltage and capacity for the battery.
TEST_P(HomeLabels, ShowTheSummaryOfEachSection) {
  const HomeCase& c = GetParam();
  Setup(c.type, c.sys1, c.sys2);
  // Register values of a 230 V unit: bypass 230.2, 229.8, 230.5 V, 5.1 A, 50.01 Hz; mains
  // 230.1, 229.6, 230.4 V, 16.6 A, 49.98 Hz; output 230.0, 229.9, 230.1 V, 50.00 Hz, 40 % load;
  // battery 272.4 / 272.0 V, capacity 95 %.
  const std::pair<int, std::uint16_t> regs[] = {
      {1, 2302},  {2, 2298},  {3, 2305}, {4, 51},    {7, 5001},  {13, 2301},
      {14, 2296}, {15, 2304}, {16, 166}, {19, 4998}, {25, 2300}, {26, 2299},
      {27, 2301}, {31, 5000}, {46, 400}, {50, 2724}, {51, 2720}, {56, 950}};
  // Only the registers the labels read are set; all others keep their starting values.
  for (auto [r, v] : regs) s.img.DataImage[r] = v;
  s.img.StatusImage[81] = c.supply;
  s.img.StatusImage[83] = c.connected;
  MeasureFlash(s, now);
  std::vector<std::string> shown;
  // The captions are collected in the order the texts field lists them.
  for (const char* n : kHomeLabels) shown.push_back(Caption(n));
  shown.push_back(Caption(kLabelBattP));
  shown.push_back(Caption(kLabelBattN));
  EXPECT_EQ(shown, c.texts);
}

// Shared by the cabinet cases where every section is three-phase; type 1 shows it even with both
// phase bits set, and type 4 even with status 83 at 0 and status 81 at 2.
const std::vector<std::string> kThreePhaseTexts = {
    "A:230.2V", "B:229.8V", "C:230.5V", "A:230.1V",   "B:229.6V",  "C:230.4V",
    "A:230.0V", "B:229.9V", "C:230.1V", "Pos:272.4V", "Neg:272.0V"};

// In the single-unit cases, status 81 = 2 puts bypass voltage, current and frequency in the mains
// labels; otherwise the mains labels follow 329 bit 1 for types 5 to 7 but not for type 8, and the
// capacity label is empty when status 83 is 0.
INSTANTIATE_TEST_SUITE_P(
    Types, HomeLabels,
    ::testing::Values(HomeCase{"Type1", 1, kBit1, kBit1, 1, 1, kThreePhaseTexts},
                      HomeCase{"Type4", 4, 0, 0, 2, 0, kThreePhaseTexts},
                      HomeCase{"Type0AllThreePhase", 0, 0, 0, 1, 1, kThreePhaseTexts},
                      HomeCase{"Type0SingleOutput",
                               0,
                               kBit1,
                               0,
                               1,
                               1,
                               {"230.2V", "", "", "A:230.1V", "B:229.6V", "C:230.4V", "230.0V", "",
                                "", "Pos:272.4V", "Neg:272.0V"}},
                      HomeCase{"Type3SingleMains",
                               3,
                               0,
                               kBit1,
                               1,
                               0,
                               {"A:230.2V", "B:229.8V", "C:230.5V", "230.1V", "", "", "A:230.0V",
                                "B:229.9V", "C:230.1V", "Pos:272.4V", "Neg:272.0V"}},
                      HomeCase{"Type5OnBypass",
                               5,
                               kBit1,
                               0,
                               2,
                               1,
                               {"", "", "", "230.2V", "5.1A", "50.01Hz", "230.0V", "50.00Hz",
                                "40.0%", "272.4V", "95.0%"}},
                      HomeCase{"Type5ThreePhaseMains",
                               5,
                               kBit1,
                               0,
                               1,
                               1,
                               {"", "", "", "A:230.1V", "B:229.6V", "C:230.4V", "230.0V", "50.00Hz",
                                "40.0%", "272.4V", "95.0%"}},
                      HomeCase{"Type6SinglePhaseMainsNoBattery",
                               6,
                               0,
                               kBit1,
                               1,
                               0,
                               {"", "", "", "230.1V", "16.6A", "49.98Hz", "230.0V", "50.00Hz",
                                "40.0%", "272.4V", ""}},
                      HomeCase{"Type8IgnoresThe1131Bit",
                               8,
                               kBit1,
                               0,
                               0,
                               1,
                               {"", "", "", "230.1V", "16.6A", "49.98Hz", "230.0V", "50.00Hz",
                                "40.0%", "272.4V", "95.0%"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- version and silence ---------------------------------------------------------------------

TEST_F(MeasurePages, VersionLabel) {
  // Registers 68, 69 and 70 give the version; once the data images are cleared all three read zero
  // and the label shows the placeholder.
  Setup(1);
  s.img.DataImage[68] = 1;
  s.img.DataImage[69] = 2;
  s.img.DataImage[70] = 30;
  MeasureFlash(s, now);
  EXPECT_EQ(Caption(kLabelVersion), "01 . 002 . 030");
  s.img.DataImage.Clear();
  MeasureFlash(s, now);
  EXPECT_EQ(Caption(kLabelVersion), "** . *** . ***");
}

// Readings of 0 (a completed cycle whose values are all 0) are shown as zeros.
TEST_F(MeasurePages, ReadingsOfZeroShowZerosEverywhere) {
  // For every type, a completed cycle whose registers were cleared must show plain zeros in each
  // filled value cell rather than a placeholder; status 83 is set to 1 so the register-55 row
  // shows a value, and 116 is clear so both temperatures do.
  for (int type = 0; type <= 8; ++type) {
    Setup(type);
    DistinctData();
    MeasureFlash(s, now);
    s.img.DataImage.Clear();
    s.img.StatusImage.Clear();
    s.img.StatusImage[83] = 1;
    MeasureFlash(s, now + 2);
    for (const char* g : {kGridBypass, kGridMain, kGridOut, kGridBatt}) {
      const Control& grid = Grid(g);
      const bool header = grid.Cell(1, 0) == "A" || grid.Cell(1, 0) == "POS";
      const int firstRow = header ? 1 : 0;
      for (int row = firstRow; row < grid.rowCount; ++row) {
        for (int col = 1; col < grid.colCount; ++col) {
          const std::string& v = grid.Cell(col, row);
          if (v.empty()) continue;  // battery cells of the negative string
          EXPECT_TRUE(v == "0.0" || v == "0.00" || v == "0.000")
              << g << " " << col << "," << row << " " << v << " type " << type;
        }
      }
    }
    EXPECT_EQ(Caption(kLabelVersion), "** . *** . ***");
  }
}

// ---- no reading --------------------------------------------------------------------------------

// The value cells of a grid (those beside a row label, below the phase header).
std::vector<std::string> ValueCells(const Control& grid) {
  // A grid has a header row when cell (1, 0) reads A or POS; column 0 and empty cells are left
  // out.
  std::vector<std::string> out;
  const bool header = grid.Cell(1, 0) == "A" || grid.Cell(1, 0) == "POS";
  for (int row = header ? 1 : 0; row < grid.rowCount; ++row) {
    for (int col = 1; col < grid.colCount; ++col) {
      if (!grid.Cell(col, row).empty()) out.push_back(grid.Cell(col, row));
    }
  }
  return out;
}

// While the images hold no reading (the link was lost or no cycle has ended since the
// connection was made), the cleared images must not read as 0 V: every value shows the stale
// mark, the labels, grids and charts are greyed, and the charts get no point; the next reading
// brings it all back, with the line broken across the gap.
TEST_F(MeasurePages, WithoutAReadingEveryValueIsMarkedGreyedAndTheChartsBreak) {
  const std::string mark(kStaleValueText);
  for (int type = 0; type <= 8; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    // The state is reset between types, so each chart starts with no points.
    s = AppState{};
    Setup(type);
    DistinctData();
    s.img.StatusImage[83] = 1;
    MeasureFlash(s, now);
    // The link is lost: the images are cleared and hold no reading.
    s.img.DataImage.Clear();
    s.img.StatusImage.Clear();
    s.link.ValuesStale = true;
    // Two refreshes without a reading: the point from the reading at now stays alone and is marked
    // as ending its segment, while the bottom axis still moves to the latest refresh plus one
    // second (now + 5).
    MeasureFlash(s, now + 2);
    MeasureFlash(s, now + 4);
    for (const char* g : {kGridBypass, kGridMain, kGridOut, kGridBatt}) {
      const std::vector<std::string> cells = ValueCells(Grid(g));
      ASSERT_FALSE(cells.empty()) << g;
      for (const std::string& v : cells) EXPECT_EQ(v, mark) << g;
      EXPECT_FALSE(Grid(g).enabled) << g;
    }
    std::vector<const char*> labels(std::begin(kHomeLabels), std::end(kHomeLabels));
    labels.push_back(kLabelBattP);
    labels.push_back(kLabelBattN);
    for (const char* name : labels) {
      const std::string c = Caption(name);
      if (!c.empty()) {
        // Each non-empty label ends with the stale mark and shows no 0.0 value.
        EXPECT_EQ(c.substr(c.size() - mark.size()), mark) << name << " " << c;
        EXPECT_EQ(c.find("0.0"), std::string::npos) << name << " " << c;
      }
      EXPECT_FALSE(s.ui.Get(name).enabled) << name;
    }
    for (const VoltChartNames& names : kVoltCharts) {
      const auto& points = s.ui.Get(names.line).series.at(0);
      ASSERT_EQ(points.size(), 1u) << names.line << ": no point without a reading";
      EXPECT_TRUE(points[0].endsSegment) << names.line;
      EXPECT_EQ(s.ui.Get(names.chart).axes.bottomMax, now + 5) << "the axis moves on";
      EXPECT_FALSE(s.ui.Get(names.chart).enabled);
      EXPECT_FALSE(s.ui.Get(names.line).enabled);
    }
    // The next reading: values, colours and the chart's next point, after the break.
    DistinctData();
    s.img.StatusImage[83] = 1;
    s.link.ValuesStale = false;
    MeasureFlash(s, now + 6);
    for (const char* g : {kGridBypass, kGridMain, kGridOut, kGridBatt}) {
      for (const std::string& v : ValueCells(Grid(g))) EXPECT_NE(v, mark) << g;
      EXPECT_TRUE(Grid(g).enabled) << g;
    }
    for (const char* name : labels) EXPECT_TRUE(s.ui.Get(name).enabled) << name;
    for (const VoltChartNames& names : kVoltCharts) {
      const auto& points = s.ui.Get(names.line).series.at(0);
      ASSERT_EQ(points.size(), 2u) << names.line;
      EXPECT_TRUE(points[0].endsSegment);
      EXPECT_FALSE(points[1].endsSegment);
      EXPECT_EQ(points[1].time, now + 6);
      EXPECT_GT(points[1].value, 0);
      EXPECT_TRUE(s.ui.Get(names.chart).enabled);
    }
  }
}

// ---- charts ----------------------------------------------------------------------------------

TEST_F(MeasurePages, ChartsTakeWholeVoltsOverATenMinuteWindow) {
  // The chart keeps whole volts by dividing the raw word by 10: 2309 gives 230 and 1999 gives 199;
  // register 50 is not subject to the grids' top-bit rule, so 0x8005 (32773) gives 3277.
  Setup(1);
  s.img.DataImage[1] = 2309;   // 230.9 V bypass -> 230
  s.img.DataImage[13] = 1999;  // mains -> 199
  s.img.DataImage[25] = 2300;
  s.img.DataImage[50] = 0x8005;  // top bit set: the chart takes the raw word div 10
  MeasureFlash(s, now);
  const double expected[4] = {230, 199, 230, 3277};
  for (int k = 0; k < 4; ++k) {
    const Control& chart = s.ui.Get(kVoltCharts[k].chart);
    const Control& line = s.ui.Get(kVoltCharts[k].line);
    ASSERT_EQ(line.series.size(), 1u);
    ASSERT_EQ(line.series[0].size(), 1u);
    EXPECT_EQ(line.series[0][0].time, now);
    EXPECT_EQ(line.series[0][0].value, expected[k]);
    // The window spans ten minutes back from the refresh and one second past it.
    EXPECT_EQ(chart.axes.bottomMin, now - 600);
    EXPECT_EQ(chart.axes.bottomMax, now + 1);
  }
}

// 301 points two seconds apart span exactly 600 s, so all stay; a point at t0 + 602 moves the
// window start to t0 + 2 and drops the point at t0.
TEST(MeasureChart, PointsOlderThanTheWindowAreDropped) {
  Control chart, line;
  const double t0 = 1.7e9;
  for (int i = 0; i <= 300; ++i) ChartAppendPoint(chart, line, t0 + 2.0 * i, i);
  ASSERT_EQ(line.series.size(), 1u);
  const auto& pts = line.series[0];
  // t0 + 600 is the newest: t0 .. t0 + 600 are all inside [now - 600, now + 1].
  EXPECT_EQ(pts.size(), 301u);
  ChartAppendPoint(chart, line, t0 + 602, 301);
  EXPECT_EQ(pts.size(), 301u);
  EXPECT_EQ(pts.front().time, t0 + 2);
  EXPECT_EQ(pts.back().time, t0 + 602);
  for (const auto& p : pts) EXPECT_GE(p.time, chart.axes.bottomMin);
}

TEST(MeasureChart, MemoryStaysFlatOverAWeekOfRefreshes) {
  Control chart, line;
  const double t0 = 1.7e9;
  std::size_t most = 0;
  // A week of refreshes every 2.05 s (a cycle every 41 ticks).
  const int refreshes = 7 * 24 * 3600 * 100 / 205;
  for (int i = 0; i < refreshes; ++i) {
    ChartAppendPoint(chart, line, t0 + 2.05 * i, 230);
    most = std::max(most, line.series[0].size());
  }
  EXPECT_LE(most, 294u);  // 600 s / 2.05 s + 1
  // The series' capacity stays within 600, so the storage does not grow over the run.
  EXPECT_LE(line.series[0].capacity(), 600u);
}

TEST(MeasureChart, AClockSetBackDropsThePointsFromTheFuture) {
  Control chart, line;
  const double t0 = 1.7e9;
  for (int i = 0; i < 100; ++i) ChartAppendPoint(chart, line, t0 + 2.0 * i, 230);
  // The new point lies before every stored one; all of them fall past the window's right edge (new
  // time + 1) and are dropped, leaving only the new point and bottomMax at t0 - 3599.
  ChartAppendPoint(chart, line, t0 - 3600, 220);  // clock set back an hour
  ASSERT_EQ(line.series[0].size(), 1u);
  EXPECT_EQ(line.series[0][0].value, 220);
  EXPECT_EQ(chart.axes.bottomMax, t0 - 3599);
}

}  // namespace
}  // namespace vixa
