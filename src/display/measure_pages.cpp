#include "display/measure_pages.h"

#include <span>
#include <string>

#include "display/measure_chart.h"
#include "display/measure_layout.h"
#include "display/value_format.h"
#include "model/controls/home_controls.h"
#include "texts/measure_texts.h"

namespace vixa {

namespace {

// Registers the pages read, by name from the register map.
constexpr int kBypassVoltA = DataReg("BypassVoltageA");
constexpr int kBypassCurrA = DataReg("BypassCurrentA");
constexpr int kBypassFreqA = DataReg("BypassFrequencyA");
constexpr int kMainsVoltA = DataReg("MainsVoltageA");
constexpr int kMainsCurrA = DataReg("MainsCurrentA");
constexpr int kMainsFreqA = DataReg("MainsFrequencyA");
constexpr int kOutVoltA = DataReg("OutputVoltageA");
constexpr int kOutFreqA = DataReg("OutputFrequencyA");
constexpr int kOutLoadA = DataReg("OutputLoadA");
constexpr int kBattVoltPos = DataReg("BatteryVoltagePositive");
constexpr int kBattVoltNeg = DataReg("BatteryVoltageNegative");
constexpr int kBattCurrPos = DataReg("BatteryCurrentPositive");
constexpr int kBattCurrNeg = DataReg("BatteryCurrentNegative");
constexpr int kBattCapacity = DataReg("BatteryCapacity");
constexpr int kBattRemaining = DataReg("BatteryRemainingTime");
constexpr int kBattTemp = DataReg("BatteryTemperature");
constexpr int kAmbientTemp = DataReg("AmbientTemperature");
constexpr int kSupplySource = StatusReg("SupplySource");
constexpr int kBattConnected = StatusReg("BatteryConnected");
constexpr int kTempSensorFlags = StatusReg("TemperatureSensorFlags");

// Supply source value of a load on bypass; temperature sensor flag bits.
constexpr std::uint16_t kSupplyBypass = 2;
constexpr std::uint16_t kNoBattTempBit = 0x1;
constexpr std::uint16_t kNoAmbientTempBit = 0x2;

// Writes `text` as the caption of a label, touching the model only when it changes.
void SetCaption(UiModel& ui, const char* name, std::string text) {
  const Control* c = ui.Find(name);
  if (c && c->caption == text) return;
  ui[name].caption = std::move(text);
}

// The value text of data register `reg` in its map's decimals for the current type; the stale
// mark while the images hold no reading.
std::string DataText(const AppState& s, int reg) {
  if (s.link.ValuesStale) return std::string(kStaleValueText);
  return RegisterText(*FindRegister(RegImage::Data, reg), s.img.DataImage[reg], s.UpsType);
}

// The value text followed by the register's unit ("230.1V", "50.00Hz", "40.0%"); the stale
// mark alone while the images hold no reading.
std::string DataTextWithUnit(const AppState& s, int reg) {
  if (s.link.ValuesStale) return std::string(kStaleValueText);
  return DataText(s, reg) + std::string(FindRegister(RegImage::Data, reg)->unit);
}

// Greys the value controls while the images hold no reading (touched only when it changes).
void ShowStale(UiModel& ui, const char* name, bool stale) {
  const Control* c = ui.Find(name);
  if (c && c->enabled == !stale) return;
  ui[name].enabled = !stale;
}

// The grid rows of one page, each given by the register of phase A: the three-phase form shows
// that register and the two that follow it (phases B, C) in columns 1..3, the single-phase form
// shows phase A alone in column 1.
void FillPhaseGrid(AppState& s, const char* gridName, std::span<const int> rows,
                   bool threePhase) {
  Control& grid = s.ui[gridName];
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int reg = rows[k];
    if (threePhase) {
      for (int phase = 0; phase < 3; ++phase) {
        grid.SetCell(phase + 1, static_cast<int>(k) + 1, DataText(s, reg + phase));
      }
    } else {
      grid.SetCell(1, static_cast<int>(k), DataText(s, reg));
    }
  }
}

// The chart takes whole volts, truncated.
// Without a reading the line breaks instead of falling to the cleared 0.
void ChartFlash(AppState& s, int chartIndex, double now, int voltReg) {
  const VoltChartNames& names = kVoltCharts[chartIndex];
  if (s.link.ValuesStale) {
    ChartGap(s.ui[names.chart], s.ui[names.line], now);
    return;
  }
  int scale = 1;
  for (int i = 0; i < FindRegister(RegImage::Data, voltReg)->decimals; ++i) scale *= 10;
  ChartAppendPoint(s.ui[names.chart], s.ui[names.line], now,
                   static_cast<double>(s.img.DataImage[voltReg] / scale));
}

// Types 0 to 4: the phase texts of a section ("A:230.1V", ...) or, in single-phase form, only
// the first without prefix.
void PhaseLabels(AppState& s, const char* const names[3], int firstReg, bool threePhase) {
  for (int k = 0; k < 3; ++k) {
    std::string text;
    if (threePhase) {
      text = std::string(kHomePhasePrefix[k]) + DataTextWithUnit(s, firstReg + k);
    } else if (k == 0) {
      text = DataTextWithUnit(s, firstReg);
    }
    SetCaption(s.ui, names[k], std::move(text));
  }
}

}  // namespace

void HomeLabelsFlash(AppState& s) {
  static const char* const kBy[3] = {ctl::LabelByA, ctl::LabelByB, ctl::LabelByC};
  static const char* const kMain[3] = {ctl::LabelMainA, ctl::LabelMainB, ctl::LabelMainC};
  static const char* const kOut[3] = {ctl::LabelOutA, ctl::LabelOutB, ctl::LabelOutC};
  const MeasureLayout l = CurrentMeasureLayout(s);
  if (s.UpsType >= 0 && s.UpsType <= 4) {
    PhaseLabels(s, kBy, kBypassVoltA, l.bypassOutThreePhase);
    PhaseLabels(s, kOut, kOutVoltA, l.bypassOutThreePhase);
    PhaseLabels(s, kMain, kMainsVoltA, l.mainsThreePhase);
    SetCaption(s.ui, kLabelBattP,
               std::string(kHomeBattPrefix[0]) + DataTextWithUnit(s, kBattVoltPos));
    SetCaption(s.ui, kLabelBattN,
               std::string(kHomeBattPrefix[1]) + DataTextWithUnit(s, kBattVoltNeg));
    return;
  }
  // Types 5 to 8: single-phase output with frequency and load; the mains labels show the
  // bypass input while the load is on bypass.
  for (const char* name : kBy) SetCaption(s.ui, name, {});
  SetCaption(s.ui, kOut[0], DataTextWithUnit(s, kOutVoltA));
  SetCaption(s.ui, kOut[1], DataTextWithUnit(s, kOutFreqA));
  SetCaption(s.ui, kOut[2], DataTextWithUnit(s, kOutLoadA));
  if (s.img.StatusImage[kSupplySource] == kSupplyBypass) {
    SetCaption(s.ui, kMain[0], DataTextWithUnit(s, kBypassVoltA));
    SetCaption(s.ui, kMain[1], DataTextWithUnit(s, kBypassCurrA));
    SetCaption(s.ui, kMain[2], DataTextWithUnit(s, kBypassFreqA));
  } else if (l.mainsThreePhase) {
    PhaseLabels(s, kMain, kMainsVoltA, true);
  } else {
    SetCaption(s.ui, kMain[0], DataTextWithUnit(s, kMainsVoltA));
    SetCaption(s.ui, kMain[1], DataTextWithUnit(s, kMainsCurrA));
    SetCaption(s.ui, kMain[2], DataTextWithUnit(s, kMainsFreqA));
  }
  SetCaption(s.ui, kLabelBattP, DataTextWithUnit(s, kBattVoltPos));
  SetCaption(s.ui, kLabelBattN,
             s.img.StatusImage[kBattConnected] == 1 || s.link.ValuesStale
                 ? DataTextWithUnit(s, kBattCapacity)
                 : "");
}

void BypassPageFlash(AppState& s, double now) {
  ChartFlash(s, 0, now, kBypassVoltA);
  static constexpr int kRows[] = {kBypassVoltA, kBypassCurrA, kBypassFreqA,
                                  DataReg("BypassPowerFactorA")};
  FillPhaseGrid(s, kGridBypass, kRows, CurrentMeasureLayout(s).bypassOutThreePhase);
}

void MainsPageFlash(AppState& s, double now) {
  ChartFlash(s, 1, now, kMainsVoltA);
  static constexpr int kRows[] = {kMainsVoltA, kMainsCurrA, kMainsFreqA,
                                  DataReg("MainsPowerFactorA")};
  FillPhaseGrid(s, kGridMain, kRows, CurrentMeasureLayout(s).mainsThreePhase);
}

void OutputPageFlash(AppState& s, double now) {
  ChartFlash(s, 2, now, kOutVoltA);
  // The power rows take the decimals of the type: the small single-phase units report watts.
  static constexpr int kRows[] = {
      kOutVoltA,        DataReg("OutputCurrentA"),      kOutFreqA,
      DataReg("OutputPowerFactorA"), DataReg("OutputApparentPowerA"),
      DataReg("OutputActivePowerA"), DataReg("OutputReactivePowerA"), kOutLoadA};
  FillPhaseGrid(s, kGridOut, kRows, CurrentMeasureLayout(s).bypassOutThreePhase);
}

void BattPageFlash(AppState& s, double now) {
  ChartFlash(s, 3, now, kBattVoltPos);
  const std::uint16_t tempFlags = s.link.ValuesStale ? 0 : s.img.StatusImage[kTempSensorFlags];
  const std::string remaining = s.img.StatusImage[kBattConnected] == 0 && !s.link.ValuesStale
                                    ? std::string(kNoBattTimeText)
                                    : DataText(s, kBattRemaining);
  const std::string battTemp =
      (tempFlags & kNoBattTempBit) ? std::string(kNoTempText) : DataText(s, kBattTemp);
  const std::string envTemp =
      (tempFlags & kNoAmbientTempBit) ? std::string(kNoTempText) : DataText(s, kAmbientTemp);
  Control& grid = s.ui[kGridBatt];
  const bool twoStrings = CurrentMeasureLayout(s).battTwoStrings;
  const int first = twoStrings ? 1 : 0;
  grid.SetCell(1, first + 0, DataText(s, kBattVoltPos));
  grid.SetCell(1, first + 1, DataText(s, kBattCurrPos));
  grid.SetCell(1, first + 2, DataText(s, kBattCapacity));
  grid.SetCell(1, first + 3, remaining);
  grid.SetCell(1, first + 4, battTemp);
  grid.SetCell(1, first + 5, envTemp);
  if (twoStrings) {
    grid.SetCell(2, 1, DataText(s, kBattVoltNeg));
    grid.SetCell(2, 2, DataText(s, kBattCurrNeg));
  }
}

void VersionFlash(AppState& s) {
  const auto& d = s.img.DataImage;
  SetCaption(s.ui, kLabelVersion,
             MonitorVersionStr(d[DataReg("MonitorVersionMajor")], d[DataReg("MonitorVersionMinor")],
                               d[DataReg("MonitorVersionBuild")]));
}

void MeasureStaleFlash(AppState& s) {
  const bool stale = s.link.ValuesStale;
  for (const char* name : kHomeLabels) ShowStale(s.ui, name, stale);
  ShowStale(s.ui, kLabelBattP, stale);
  ShowStale(s.ui, kLabelBattN, stale);
  for (const char* grid : {kGridBypass, kGridMain, kGridOut, kGridBatt}) {
    ShowStale(s.ui, grid, stale);
  }
  for (const VoltChartNames& names : kVoltCharts) {
    ShowStale(s.ui, names.chart, stale);
    ShowStale(s.ui, names.line, stale);
  }
}

void MeasureFlash(AppState& s, double now) {
  HomeLabelsFlash(s);
  BypassPageFlash(s, now);
  MainsPageFlash(s, now);
  OutputPageFlash(s, now);
  BattPageFlash(s, now);
  VersionFlash(s);
  MeasureStaleFlash(s);
}

}  // namespace vixa
