#include "display/measure_pages.h"

#include <array>
#include <span>
#include <string>

#include "display/measure_chart.h"
#include "display/measure_layout.h"
#include "texts/measure_texts.h"
#include "display/value_format.h"

namespace vixa {

namespace {

using Format = std::string (*)(std::uint16_t);

// Writes `text` as the caption of a label, touching the model only when it changes.
void SetCaption(UiModel& ui, const char* name, std::string text) {
  const Control* c = ui.Find(name);
  if (c && c->caption == text) return;
  ui[name].caption = std::move(text);
}

std::string Join(std::string_view prefix, std::string value, std::string_view unit) {
  std::string out(prefix);
  out += value;
  out += unit;
  return out;
}

// The grid rows of one page: row k takes registers first + 3k (phases A, B, C) in the
// three-phase form, register first + 3k in the single-phase form.
struct GridRow {
  int firstReg;
  Format format;
};

void FillPhaseGrid(AppState& s, const char* gridName, std::span<const GridRow> rows,
                   bool threePhase) {
  Control& grid = s.ui[gridName];
  const auto& d = s.img.DataImage;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const GridRow& r = rows[k];
    if (threePhase) {
      for (int phase = 0; phase < 3; ++phase) {
        grid.SetCell(phase + 1, static_cast<int>(k) + 1, r.format(d[r.firstReg + phase]));
      }
    } else {
      grid.SetCell(1, static_cast<int>(k), r.format(d[r.firstReg]));
    }
  }
}

void ChartFlash(AppState& s, int chartIndex, double now, int voltReg) {
  const VoltChartNames& names = kVoltCharts[chartIndex];
  ChartAppendPoint(s.ui[names.chart], s.ui[names.line], now,
                   static_cast<double>(s.img.DataImage[voltReg] / 10));
}

// Types 0 to 4: the phase texts of a section ("A:230.1V", ...) or, in single-phase form, only
// the first without prefix.
void PhaseLabels(AppState& s, const char* const names[3], int firstReg, bool threePhase) {
  const auto& d = s.img.DataImage;
  for (int k = 0; k < 3; ++k) {
    std::string text;
    if (threePhase) {
      text = Join(kHomePhasePrefix[k], OneDecStr(d[firstReg + k]), "V");
    } else if (k == 0) {
      text = OneDecStr(d[firstReg]) + "V";
    }
    SetCaption(s.ui, names[k], std::move(text));
  }
}

}  // namespace

void HomeLabelsFlash(AppState& s) {
  static const char* const kBy[3] = {"LabelByA", "LabelByB", "LabelByC"};
  static const char* const kMain[3] = {"LabelMainA", "LabelMainB", "LabelMainC"};
  static const char* const kOut[3] = {"LabelOutA", "LabelOutB", "LabelOutC"};
  const auto& d = s.img.DataImage;
  const MeasureLayout l = CurrentMeasureLayout(s);
  if (s.UpsType >= 0 && s.UpsType <= 4) {
    PhaseLabels(s, kBy, 1, l.bypassOutThreePhase);
    PhaseLabels(s, kOut, 25, l.bypassOutThreePhase);
    PhaseLabels(s, kMain, 13, l.mainsThreePhase);
    SetCaption(s.ui, kLabelBattP, Join(kHomeBattPrefix[0], OneDecStr(d[50]), "V"));
    SetCaption(s.ui, kLabelBattN, Join(kHomeBattPrefix[1], OneDecStr(d[51]), "V"));
    return;
  }
  // Types 5 to 8: single-phase output with frequency and load; the mains labels show the
  // bypass input while the load is on bypass.
  for (const char* name : kBy) SetCaption(s.ui, name, {});
  SetCaption(s.ui, kOut[0], OneDecStr(d[25]) + "V");
  SetCaption(s.ui, kOut[1], TwoDecStr(d[31]) + "Hz");
  SetCaption(s.ui, kOut[2], OneDecStr(d[46]) + "%");
  if (s.img.StatusImage[81] == 2) {
    SetCaption(s.ui, kMain[0], OneDecStr(d[1]) + "V");
    SetCaption(s.ui, kMain[1], OneDecStr(d[4]) + "A");
    SetCaption(s.ui, kMain[2], TwoDecStr(d[7]) + "Hz");
  } else if (l.mainsThreePhase) {
    PhaseLabels(s, kMain, 13, true);
  } else {
    SetCaption(s.ui, kMain[0], OneDecStr(d[13]) + "V");
    SetCaption(s.ui, kMain[1], OneDecStr(d[16]) + "A");
    SetCaption(s.ui, kMain[2], TwoDecStr(d[19]) + "Hz");
  }
  SetCaption(s.ui, kLabelBattP, OneDecStr(d[50]) + "V");
  SetCaption(s.ui, kLabelBattN, s.img.StatusImage[83] == 1 ? OneDecStr(d[56]) + "%" : "");
}

void BypassPageFlash(AppState& s, double now) {
  ChartFlash(s, 0, now, 1);
  static constexpr GridRow kRows[] = {
      {1, OneDecStr}, {4, OneDecStr}, {7, TwoDecStr}, {10, TwoDecStr}};
  FillPhaseGrid(s, kGridBypass, kRows, CurrentMeasureLayout(s).bypassOutThreePhase);
}

void MainsPageFlash(AppState& s, double now) {
  ChartFlash(s, 1, now, 13);
  static constexpr GridRow kRows[] = {
      {13, OneDecStr}, {16, OneDecStr}, {19, TwoDecStr}, {22, TwoDecStr}};
  FillPhaseGrid(s, kGridMain, kRows, CurrentMeasureLayout(s).mainsThreePhase);
}

void OutputPageFlash(AppState& s, double now) {
  ChartFlash(s, 2, now, 25);
  // The small single-phase units (type 8) report their power in watts: three decimals of kVA.
  const Format power = s.UpsType == 8 ? ThreeDecStr : OneDecStr;
  const GridRow rows[] = {{25, OneDecStr}, {28, OneDecStr}, {31, TwoDecStr}, {34, TwoDecStr},
                          {37, power},     {40, power},     {43, power},     {46, OneDecStr}};
  FillPhaseGrid(s, kGridOut, rows, CurrentMeasureLayout(s).bypassOutThreePhase);
}

void BattPageFlash(AppState& s, double now) {
  ChartFlash(s, 3, now, 50);
  const auto& d = s.img.DataImage;
  const std::uint16_t tempFlags = s.img.StatusImage[116];
  const std::string remaining =
      s.img.StatusImage[83] == 0 ? std::string(kNoBattTimeText) : OneDecStr(d[55]);
  const std::string battTemp = (tempFlags & 0x1) ? std::string(kNoTempText) : OneDecStr(d[54]);
  const std::string envTemp = (tempFlags & 0x2) ? std::string(kNoTempText) : OneDecStr(d[49]);
  Control& grid = s.ui[kGridBatt];
  const bool twoStrings = CurrentMeasureLayout(s).battTwoStrings;
  const int first = twoStrings ? 1 : 0;
  grid.SetCell(1, first + 0, OneDecStr(d[50]));
  grid.SetCell(1, first + 1, SignedOneDecStr(d[52]));
  grid.SetCell(1, first + 2, OneDecStr(d[56]));
  grid.SetCell(1, first + 3, remaining);
  grid.SetCell(1, first + 4, battTemp);
  grid.SetCell(1, first + 5, envTemp);
  if (twoStrings) {
    grid.SetCell(2, 1, OneDecStr(d[51]));
    grid.SetCell(2, 2, SignedOneDecStr(d[53]));
  }
}

void VersionFlash(AppState& s) {
  const auto& d = s.img.DataImage;
  SetCaption(s.ui, kLabelVersion, MonitorVersionStr(d[68], d[69], d[70]));
}

void MeasureFlash(AppState& s, double now) {
  HomeLabelsFlash(s);
  BypassPageFlash(s, now);
  MainsPageFlash(s, now);
  OutputPageFlash(s, now);
  BattPageFlash(s, now);
  VersionFlash(s);
}

}  // namespace vixa
