/*
 * Decides one animation frame of the power-flow diagram: DecideFlow picks the diagram from the UPS
 * type and hands the images to DecideCabinet or DecideSingleUnit, which push the lit paths in
 * drawing order and set the picture flags. Each chain is placed with the phase added to its start
 * and taken from its length, so its far end stays fixed while its squares slide along the track;
 * ChainSquares then lays the squares at a 12-pixel pitch. FlowDiagram::TimerflowTimer keeps the
 * counter behind the phase and stores the frame of each tick.
 */
#include "display/flow_diagram.h"

#include <cstdint>

#include "link/register_map.h"

namespace vixa {

namespace {

constexpr int kBypassVoltageA = DataReg("BypassVoltageA");
constexpr int kOutputVoltageA = DataReg("OutputVoltageA");
constexpr int kSupplySource = StatusReg("SupplySource");
constexpr int kBatteryState = StatusReg("BatteryState");
constexpr int kMaintenanceBreaker = StatusReg("MaintenanceBreaker");
constexpr int kBypassFail = StatusReg("BypassModuleFail");
constexpr int kBypassOverload = StatusReg("BypassOverload");
constexpr int kBatteryVoltageLow = StatusReg("BatteryVoltageLow");
constexpr int kBatteryReversed = StatusReg("BatteryReversed");
constexpr int kInputToRectifier = StatusReg("InputToRectifierPath");

// Supply source and battery state words.
constexpr int kSupplyByUps = 1;
constexpr int kSupplyByBypass = 2;
constexpr int kBatteryFloat = 1;
constexpr int kBatteryBoost = 2;
constexpr int kBatteryDischarge = 3;
// Raw thresholds in tenths of a volt: 20.0 V on the bypass, 40.0 V on the output.
constexpr int kBypassLive = 200;
constexpr int kOutputLive = 400;
// The watt-reporting single-phase type has no output condition on its bypass path and its
// bypass chain starts on the bar's own edge.
constexpr int kSmallSingleType = 8;

FlowChain H(int x, int y, int len) { return FlowChain{false, x, y, len}; }
FlowChain V(int x, int y, int len) { return FlowChain{true, x, y, len}; }

std::vector<FlowRect> Squares(int x, int y, int length, bool vertical) {
  std::vector<FlowRect> out;
  // Example: length 392 gives (392 + 6) / 12 = 33 squares; length 0 gives 6 / 12 = 0, and the
  // early return leaves the result empty.
  const int n = (length + kFlowSquare) / kFlowPitch;
  if (n <= 0) return out;
  out.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    // Squares are spaced along one axis only; the other coordinate stays at the chain's x or y.
    const int sx = vertical ? x : x + kFlowPitch * k;
    const int sy = vertical ? y + kFlowPitch * k : y;
    out.push_back(FlowRect{sx, sy, sx + kFlowSquare, sy + kFlowSquare});
  }
  return out;
}

void DecideCabinet(const Images& img, int ph, FlowFrame& f) {
  const auto& st = img.StatusImage;
  const int source = st[kSupplySource];
  const int battery = st[kBatteryState];
  const bool bypassLive = img.DataImage[kBypassVoltageA] > kBypassLive;
  const bool selfAging = img.SettingImage[kSystemModeRegister] == kSelfAgingMode;

  f.pictures.maintCbClosed = st[kMaintenanceBreaker] == 1;
  // The maintenance path lights only with the breaker closed and live bypass voltage; the breaker
  // picture follows the breaker alone.
  if (f.pictures.maintCbClosed && bypassLive) {
    f.lit.push_back({FlowPath::MaintenanceBypass,
                     FlowColor::Red,
                     {H(90 + ph, 106, 68 - ph), V(153, 85 - ph, 22 + ph), H(153 + ph, 74, 383 - ph),
                      V(530, 75 + ph, 111 - ph), H(530 + ph, 186, 70 - ph)}});
  }
  // The bypass switch picture closes on bypass supply even with no bypass voltage, though the path
  // then stays dark.
  f.pictures.bypScrClosed = source == kSupplyByBypass;
  if (source == kSupplyByBypass && bypassLive) {
    f.lit.push_back({FlowPath::Bypass,
                     FlowColor::Red,
                     {H(90 + ph, 106, 395 - ph), V(482, 106 + ph, 80 - ph),
                      H(482 + ph, 186, 120 - ph)}});
  }
  // Self-aging on inverter supply also closes the switch; its first two chains start further back
  // as the phase grows, so their squares run the opposite way to the bypass path's.
  if (selfAging && source == kSupplyByUps) {
    f.pictures.bypScrClosed = true;
    f.lit.push_back({FlowPath::SelfAging,
                     FlowColor::Green,
                     {H(90 - ph, 106, 395 + ph), V(482, 114 - ph, 80 + ph),
                      H(370 + ph, 186, 234 - ph)}});
  }
  if (st[kInputToRectifier] != 0) {
    f.lit.push_back({FlowPath::MainsToRectifier, FlowColor::Green, {H(90 + ph, 186, 230 - ph)}});
  }
  if (source == kSupplyByUps) {
    f.lit.push_back({FlowPath::InverterToOutput, FlowColor::Green, {H(370 + ph, 186, 234 - ph)}});
  }
  // Float and boost both light the charge chain moving down; discharge starts lower and climbs as
  // the phase grows; any other state lights neither.
  if (battery == kBatteryFloat || battery == kBatteryBoost) {
    f.lit.push_back({FlowPath::BatteryCharge, FlowColor::Green, {V(348, 232 + ph, 53 - ph)}});
  } else if (battery == kBatteryDischarge) {
    f.lit.push_back({FlowPath::BatteryDischarge, FlowColor::Green, {V(348, 252 - ph, 33 + ph)}});
  }
}

void DecideSingleUnit(const Images& img, int upsType, int ph, FlowFrame& f) {
  const auto& st = img.StatusImage;
  const int source = st[kSupplySource];
  const int battery = st[kBatteryState];
  const bool small = upsType == kSmallSingleType;
  const bool selfAging = img.SettingImage[kSystemModeRegister] == kSelfAgingMode;

  // The battery picture shows disconnected on a low or reversed battery, and the bypass picture
  // shows failed on a module fault or an overload.
  f.pictures.battDisconnected = st[kBatteryVoltageLow] == 1 || st[kBatteryReversed] == 1;
  f.pictures.bypFail = st[kBypassFail] == 1 || st[kBypassOverload] == 1;
  const bool outputLive = small || img.DataImage[kOutputVoltageA] > kOutputLive;
  if (source == kSupplyByBypass && img.DataImage[kBypassVoltageA] > kBypassLive && outputLive) {
    const int x0 = small ? 97 : 90;
    f.lit.push_back({FlowPath::Bypass,
                     FlowColor::Red,
                     {H(x0 + ph, 186, 87 - ph), V(177, 120 - ph, 73 + ph), H(177 + ph, 106, 311 - ph),
                      V(482, 106 + ph, 80 - ph), H(482 + ph, 186, 120 - ph)}});
  }
  // Self-aging is never drawn for the small type, and on this diagram it is red.
  if (!small && selfAging && source == kSupplyByUps) {
    f.lit.push_back({FlowPath::SelfAging,
                     FlowColor::Red,
                     {V(177, 108 + ph, 80 - ph), H(189 - ph, 106, 299 + ph), V(482, 118 - ph, 68 + ph)}});
  }
  if (source == kSupplyByUps) {
    f.lit.push_back({FlowPath::InverterToOutput, FlowColor::Green, {H(260 + ph, 186, 341 - ph)}});
  }
  if (st[kInputToRectifier] != 0) {
    f.lit.push_back({FlowPath::MainsToRectifier, FlowColor::Green, {H(97 + ph, 186, 163 - ph)}});
  }
  if (battery == kBatteryFloat || battery == kBatteryBoost) {
    f.lit.push_back({FlowPath::BatteryCharge, FlowColor::Green, {V(261, 212 + ph, 53 - ph)}});
  } else if (battery == kBatteryDischarge) {
    f.lit.push_back({FlowPath::BatteryDischarge, FlowColor::Green, {V(261, 219 - ph, 45 + ph)}});
  }
}

}  // namespace

FlowRgb FlowColorRgb(FlowColor c) {
  switch (c) {
    case FlowColor::Red: return {255, 0, 0};
    case FlowColor::Green: return {0, 128, 0};
    // White and any value outside the enum both end at the white colour below.
    case FlowColor::White: break;
  }
  return {255, 255, 255};
}

std::string_view FlowColorName(FlowColor c) {
  switch (c) {
    case FlowColor::Red: return "red";
    case FlowColor::Green: return "green";
    case FlowColor::White: break;
  }
  return "white";
}

std::string_view FlowPathName(FlowPath p) {
  switch (p) {
    case FlowPath::MaintenanceBypass: return "MaintenanceBypass";
    case FlowPath::Bypass: return "Bypass";
    case FlowPath::SelfAging: return "SelfAging";
    case FlowPath::MainsToRectifier: return "MainsToRectifier";
    case FlowPath::InverterToOutput: return "InverterToOutput";
    case FlowPath::BatteryCharge: return "BatteryCharge";
    case FlowPath::BatteryDischarge: return "BatteryDischarge";
  }
  return "";
}

std::vector<FlowRect> DrwHoriFlow(int x, int y, int length) { return Squares(x, y, length, false); }
std::vector<FlowRect> DrwVertFlow(int x, int y, int length) { return Squares(x, y, length, true); }
std::vector<FlowRect> ChainSquares(const FlowChain& c) {
  return Squares(c.x, c.y, c.length, c.vertical);
}

FlowDiagramKind DiagramOfType(int upsType) {
  // Every type from 5 up, not only 5 to 8, gets the single-unit diagram; lower and negative types
  // get the cabinet.
  return upsType >= 5 ? FlowDiagramKind::SingleUnit : FlowDiagramKind::Cabinet;
}

bool FlowFrame::Lit(FlowPath p) const { return Find(p) != nullptr; }

// The first lit entry for the path, null when it is not lit; Lit runs the same search.
const FlowLitPath* FlowFrame::Find(FlowPath p) const {
  for (const auto& l : lit) {
    if (l.path == p) return &l;
  }
  return nullptr;
}

std::vector<FlowRect> EraseAllFlow(FlowDiagramKind diagram) {
  if (diagram == FlowDiagramKind::Cabinet) {
    // Seven cabinet tracks and five single-unit ones, each 6 pixels across its narrow side, the
    // width of one square.
    return {{96, 106, 488, 112}, {153, 74, 536, 80},  {97, 186, 600, 192}, {153, 74, 159, 106},
            {348, 232, 354, 264}, {482, 112, 488, 186}, {530, 76, 536, 186}};
  }
  return {{177, 106, 488, 112}, {97, 186, 600, 192}, {261, 212, 267, 284}, {177, 112, 183, 186},
          {482, 112, 488, 186}};
}

std::vector<FlowRect> DiagramBars(FlowDiagramKind diagram) {
  // Each bar surrounds its track by the one-pixel border.
  std::vector<FlowRect> bars;
  for (const FlowRect& r : EraseAllFlow(diagram)) {
    // Example: the track (96, 106)-(488, 112) gets the bar (95, 105)-(489, 113).
    bars.push_back({r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y2 + 1});
  }
  return bars;
}

FlowFrame DecideFlow(const Images& img, int upsType, int phase) {
  // The frame starts with no lit paths and every picture flag false, so a state neither helper
  // matches draws nothing.
  FlowFrame f;
  f.diagram = DiagramOfType(upsType);
  f.phase = phase;
  if (f.diagram == FlowDiagramKind::Cabinet) {
    DecideCabinet(img, phase, f);
  } else {
    DecideSingleUnit(img, upsType, phase, f);
  }
  return f;
}

bool FlowDiagram::TimerflowTimer(const AppState& s, bool autoDetectPending) {
  // While a type is pending the counter and the last frame stay as they are.
  if (autoDetectPending) return false;
  // After years of running the counter starts again from its phase instead of overflowing, so
  // the chains keep their 3-pixel steps.
  if (flowCounter_ > INT32_MAX - kFlowPitch) flowCounter_ %= kFlowPitch;
  // Example: a counter of 9 becomes 12, phase 0; three more ticks give phases 3, 6 and 9.
  flowCounter_ += kFlowStep;
  frame_ = DecideFlow(s.img, s.UpsType, Phase());
  // Set after the decision, which itself leaves stale false.
  frame_.stale = s.link.ValuesStale;
  return true;
}

}  // namespace vixa
