// The power-flow diagram of the home page without its toolkit: which tracks carry a moving chain
// of squares, in which colour, and which breaker and switch pictures stand, decided from the live
// images, the system mode, the UPS type and the animation counter. The window only paints the
// rectangles and pictures listed here; the headless monitor reports the same decision.
//
// Two diagrams: the cabinet diagram for UpsType 0..4 and the single-unit diagram for 5..8.
// Coordinates are pixels from the top-left corner of the home page's drawing surface.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "link/app_state.h"

namespace vixa {

enum class FlowColor : std::uint8_t { Red, Green, White };

struct FlowRgb {
  int r, g, b;
};
// Red on bypass and maintenance-bypass paths, green on the normal ones, white to erase.
FlowRgb FlowColorRgb(FlowColor c);
std::string_view FlowColorName(FlowColor c);  // "red", "green", "white"

// A filled rectangle from (x1, y1) to (x2, y2), both corners inside.
struct FlowRect {
  int x1, y1, x2, y2;
  bool operator==(const FlowRect&) const = default;
};

// Side of one moving square (DrwOneRect draws from (x, y) to (x + 6, y + 6)).
inline constexpr int kFlowSquare = 6;
// Distance between the starts of two squares of a chain.
inline constexpr int kFlowPitch = 12;
// Pixels a chain moves per animation tick, and the animation tick in milliseconds.
inline constexpr int kFlowStep = 3;
inline constexpr int kTimerflowMs = 100;

// One chain: DrwHoriFlow (squares at x + 12k) or DrwVertFlow (squares at y + 12k).
struct FlowChain {
  bool vertical = false;
  int x = 0;
  int y = 0;
  int length = 0;
  bool operator==(const FlowChain&) const = default;
};

// The squares of a chain: (length + 6) div 12 of them, none when that is not positive.
std::vector<FlowRect> DrwHoriFlow(int x, int y, int length);
std::vector<FlowRect> DrwVertFlow(int x, int y, int length);
std::vector<FlowRect> ChainSquares(const FlowChain& chain);

enum class FlowDiagramKind : std::uint8_t { Cabinet, SingleUnit };
// The cabinet diagram for UpsType 0..4, the single-unit diagram otherwise.
FlowDiagramKind DiagramOfType(int upsType);

// Paths of energy, each lit as one or more chains in one colour.
enum class FlowPath : std::uint8_t {
  MaintenanceBypass,  // mains through the closed maintenance breaker to the output
  Bypass,             // the UPS supplies the load from the bypass
  SelfAging,          // self-aging mode: energy circulates back over the bypass line
  MainsToRectifier,   // input into the rectifier
  InverterToOutput,   // the UPS supplies the load through the inverter
  BatteryCharge,      // float or boost charge, into the battery
  BatteryDischarge,   // out of the battery
};
std::string_view FlowPathName(FlowPath p);

struct FlowLitPath {
  FlowPath path;
  FlowColor color;
  std::vector<FlowChain> chains;
  bool operator==(const FlowLitPath&) const = default;
};

// The pictures that change with the UPS state. Each pair of pictures shows one of its two.
struct FlowPictures {
  // Cabinet diagram.
  bool maintCbClosed = false;  // ImageMaintCbClose, else ImageMaintCbOpen
  bool bypScrClosed = false;   // ImageBypScrClose, else ImageBypScrOpen
  // Single-unit diagram.
  bool battDisconnected = false;  // ImageBattDisConn, else ImageBattConned
  bool bypFail = false;           // ImageBypFail, else ImageBypassOK
  bool operator==(const FlowPictures&) const = default;
};

// What one animation tick draws.
struct FlowFrame {
  FlowDiagramKind diagram = FlowDiagramKind::Cabinet;
  int phase = 0;                 // FlowCounter mod 12
  std::vector<FlowLitPath> lit;  // in drawing order
  FlowPictures pictures;
  // The images hold no reading (AppState::link.ValuesStale): the diagram is drawn faded, so
  // the cleared state is not read as the UPS's own.
  bool stale = false;
  bool Lit(FlowPath p) const;
  const FlowLitPath* Find(FlowPath p) const;
};

// Every track of a diagram as a white rectangle; EraseAllFlow paints them all.
std::vector<FlowRect> EraseAllFlow(FlowDiagramKind diagram);

// The fixed bars of a diagram (8 pixels wide, white inside, a thin border) in which the chains run.
std::vector<FlowRect> DiagramBars(FlowDiagramKind diagram);

// Register of the system mode in the settings image and the value of the self-aging mode.
inline constexpr int kSystemModeRegister = 301;
inline constexpr int kSelfAgingMode = 16;

// The decision alone: the frame of the given images, type and phase (0, 3, 6 or 9).
FlowFrame DecideFlow(const Images& img, int upsType, int phase);

// The 100 ms animation: FlowCounter and the frame of the last tick.
class FlowDiagram {
 public:
  // One tick of Timerflow. Does nothing while an automatic type is pending; otherwise advances
  // FlowCounter by 3 and decides the frame from the current images. True when a frame was made.
  bool TimerflowTimer(const AppState& s, bool autoDetectPending);
  std::int32_t FlowCounter() const { return flowCounter_; }
  int Phase() const { return flowCounter_ % kFlowPitch; }
  const FlowFrame& Frame() const { return frame_; }

 private:
  std::int32_t flowCounter_ = 0;
  FlowFrame frame_;
};

}  // namespace vixa
