/*
 * Checks the flow diagram from its smallest step up: how a chain is cut into 6-pixel squares,
 * which tracks DecideFlow lights and in what colour for a unit type and register state, where each
 * lit track's chains start and which way they move with the phase, the erase rectangles and bars
 * of each diagram, and how the timer advances the phase. The decision tests build register images
 * from a UpsState through ImagesOf, then compare each frame's paths and colours in drawing order,
 * plus its extra pictures. FlowDiagram keeps a counter across TimerflowTimer calls and reads the
 * unit type from the AppState on each call.
 */
#include "display/flow_diagram.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vixa {
namespace {

// ---- chains of squares ----

struct ChainCase {
  const char* what;
  bool vertical;
  // Start corner of the chain and its length in pixels along the chain's direction; zero and
  // negative lengths are cases of their own.
  int x, y, length;
  std::vector<int> starts;  // x (horizontal) or y (vertical) of each square
};

class ChainSquaresTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainSquaresTest, SquaresSitEveryTwelvePixels) {
  const ChainCase& c = GetParam();
  // The cases pin the rule: a square starts every 12 pixels from the chain's start for as long as
  // the whole 6-pixel square still fits in the length, so 68 pixels from x 90 gives starts 90 to
  // 150 (150 + 6 = 156 ≤ 158, while 162 + 6 would pass 158).
  const auto squares = c.vertical ? DrwVertFlow(c.x, c.y, c.length) : DrwHoriFlow(c.x, c.y, c.length);
  ASSERT_EQ(squares.size(), c.starts.size());
  for (std::size_t k = 0; k < squares.size(); ++k) {
    const FlowRect& r = squares[k];
    const int sx = c.vertical ? c.x : c.starts[k];
    const int sy = c.vertical ? c.starts[k] : c.y;
    // Each square is 6 by 6 pixels from its start, given as two opposite corners; the fixed
    // coordinate comes from the case's x or y.
    EXPECT_EQ(r, (FlowRect{sx, sy, sx + 6, sy + 6})) << "square " << k;
  }
}

// Phase 9 starts the bypass chain 9 pixels later and 9 shorter, so its end stays at 158 and only
// five squares fit (99 to 147); a length of exactly 6 gives one square and 5 gives none.
INSTANTIATE_TEST_SUITE_P(
    Flow, ChainSquaresTest,
    ::testing::Values(
        ChainCase{"phase 0 on the bypass line", false, 90, 106, 68, {90, 102, 114, 126, 138, 150}},
        ChainCase{"phase 9 on the bypass line", false, 99, 106, 59, {99, 111, 123, 135, 147}},
        ChainCase{"one square exactly", false, 10, 5, 6, {10}},
        ChainCase{"too short for a square", false, 10, 5, 5, {}},
        ChainCase{"negative length", false, 10, 5, -40, {}},
        ChainCase{"battery into the cabinet battery", true, 348, 235, 50, {235, 247, 259, 271}},
        ChainCase{"vertical, zero length", true, 482, 106, 0, {}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so every other character of the
      // description becomes an underscore; the cast keeps isalnum's argument in the unsigned range
      // it requires.
      std::string n = info.param.what;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

// ---- the track decision ----

struct UpsState {
  // The defaults describe a type 1 unit with nothing flagged; each decision case overrides only
  // the fields it is about.
  int type = 1;
  int source = 0;       // 81: 1 UPS, 2 bypass
  int battery = 0;      // 82: 1 float, 2 boost, 3 discharge
  int maint = 0;        // 84
  // Both voltages default to 230.0 V so the voltage thresholds in the decision pass unless a case
  // lowers them, as the 20 V and 40 V cases do.
  int bypassV = 2300;   // data 1, tenths of a volt
  int outputV = 2300;   // data 25
  int bypFail = 0;      // 91
  int bypOvl = 0;       // 92
  int battLow = 0;      // 107
  int battRev = 0;      // 108
  int rectifier = 0;    // 109
  int mode = 0;         // setting 301
};

// Writes each field into the register slot its comment names, cut to a 16-bit word; every other
// register keeps the value a default Images holds.
Images ImagesOf(const UpsState& u) {
  Images img;
  img.DataImage[1] = static_cast<std::uint16_t>(u.bypassV);
  img.DataImage[25] = static_cast<std::uint16_t>(u.outputV);
  img.StatusImage[81] = static_cast<std::uint16_t>(u.source);
  img.StatusImage[82] = static_cast<std::uint16_t>(u.battery);
  img.StatusImage[84] = static_cast<std::uint16_t>(u.maint);
  img.StatusImage[91] = static_cast<std::uint16_t>(u.bypFail);
  img.StatusImage[92] = static_cast<std::uint16_t>(u.bypOvl);
  img.StatusImage[107] = static_cast<std::uint16_t>(u.battLow);
  img.StatusImage[108] = static_cast<std::uint16_t>(u.battRev);
  img.StatusImage[109] = static_cast<std::uint16_t>(u.rectifier);
  img.SettingImage[301] = static_cast<std::uint16_t>(u.mode);
  return img;
}

using P = FlowPath;
constexpr FlowColor R = FlowColor::Red;
constexpr FlowColor G = FlowColor::Green;

struct DecisionCase {
  const char* what;
  UpsState ups;
  std::vector<std::pair<FlowPath, FlowColor>> lit;  // in drawing order
  // Expected flags for the extra pictures, built with Cab or One below.
  FlowPictures pictures;
};

class FlowDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(FlowDecisionTest, LightsTheTracksOfTheState) {
  const DecisionCase& c = GetParam();
  // The lit tracks must not depend on the phase, so the same expectation is checked at the four
  // phases the timer cycles through.
  for (int ph : {0, 3, 6, 9}) {
    const FlowFrame f = DecideFlow(ImagesOf(c.ups), c.ups.type, ph);
    // Types up to 4, type 0 included, draw the cabinet diagram; higher types draw the single-unit
    // one.
    EXPECT_EQ(f.diagram, c.ups.type <= 4 ? FlowDiagramKind::Cabinet : FlowDiagramKind::SingleUnit);
    EXPECT_EQ(f.phase, ph);
    std::vector<std::pair<FlowPath, FlowColor>> got;
    for (const auto& l : f.lit) got.emplace_back(l.path, l.color);
    EXPECT_EQ(got, c.lit) << "phase " << ph;
    EXPECT_EQ(f.pictures, c.pictures);
  }
}

// Cab sets only the first two picture flags and One only the last two, so a cabinet case also
// proves the single-unit flags stay off, and the reverse.
FlowPictures Cab(bool maint, bool scr) { return FlowPictures{maint, scr, false, false}; }
FlowPictures One(bool battDis, bool bypFail) { return FlowPictures{false, false, battDis, bypFail}; }

// Worked thresholds from the cases: a bypass reading of 200 (20.0 V) lights nothing yet still sets
// the cabinet's switch picture, while 201 lights the bypass track; on the single-unit diagram an
// output of 400 (40.0 V) on bypass lights nothing, yet type 8 with output 0 lights it. Mode 16
// adds the self-aging track only while status 81 is 1 and not on type 8; mode 15 does not add it.
INSTANTIATE_TEST_SUITE_P(
    Flow, FlowDecisionTest,
    ::testing::Values(
        // ---- cabinet diagram ----
        DecisionCase{"cabinet_cleared_images", {.type = 1, .bypassV = 0, .outputV = 0}, {},
                     Cab(false, false)},
        DecisionCase{"cabinet_normal_float",
                     {.type = 0, .source = 1, .battery = 1, .rectifier = 1},
                     {{P::MainsToRectifier, G}, {P::InverterToOutput, G}, {P::BatteryCharge, G}},
                     Cab(false, false)},
        DecisionCase{"cabinet_boost_charge",
                     {.type = 4, .source = 1, .battery = 2, .rectifier = 1},
                     {{P::MainsToRectifier, G}, {P::InverterToOutput, G}, {P::BatteryCharge, G}},
                     Cab(false, false)},
        DecisionCase{"cabinet_mains_failure_on_battery",
                     {.type = 1, .source = 1, .battery = 3},
                     {{P::InverterToOutput, G}, {P::BatteryDischarge, G}},
                     Cab(false, false)},
        DecisionCase{"cabinet_on_bypass",
                     {.type = 2, .source = 2, .battery = 1, .rectifier = 1},
                     {{P::Bypass, R}, {P::MainsToRectifier, G}, {P::BatteryCharge, G}},
                     Cab(false, true)},
        DecisionCase{"cabinet_bypass_at_20V_closes_switch_only",
                     {.type = 1, .source = 2, .bypassV = 200},
                     {},
                     Cab(false, true)},
        DecisionCase{"cabinet_bypass_just_above_20V",
                     {.type = 1, .source = 2, .bypassV = 201},
                     {{P::Bypass, R}},
                     Cab(false, true)},
        DecisionCase{"cabinet_maintenance_breaker_closed",
                     {.type = 3, .source = 2, .maint = 1},
                     {{P::MaintenanceBypass, R}, {P::Bypass, R}},
                     Cab(true, true)},
        DecisionCase{"cabinet_maintenance_breaker_without_bypass_voltage",
                     {.type = 3, .maint = 1, .bypassV = 150},
                     {},
                     Cab(true, false)},
        DecisionCase{"cabinet_self_aging",
                     {.type = 1, .source = 1, .rectifier = 1, .mode = 16},
                     {{P::SelfAging, G}, {P::MainsToRectifier, G}, {P::InverterToOutput, G}},
                     Cab(false, true)},
        DecisionCase{"cabinet_self_aging_mode_on_bypass_is_plain_bypass",
                     {.type = 1, .source = 2, .mode = 16},
                     {{P::Bypass, R}},
                     Cab(false, true)},
        DecisionCase{"cabinet_ignores_single_unit_pictures",
                     {.type = 1, .source = 1, .bypFail = 1, .battLow = 1},
                     {{P::InverterToOutput, G}},
                     Cab(false, false)},
        DecisionCase{"cabinet_other_mode_value",
                     {.type = 1, .source = 1, .mode = 15},
                     {{P::InverterToOutput, G}},
                     Cab(false, false)},
        // ---- single-unit diagram ----
        DecisionCase{"single_cleared_images", {.type = 5, .bypassV = 0, .outputV = 0}, {},
                     One(false, false)},
        DecisionCase{"single_normal_float",
                     {.type = 6, .source = 1, .battery = 1, .rectifier = 1},
                     {{P::InverterToOutput, G}, {P::MainsToRectifier, G}, {P::BatteryCharge, G}},
                     One(false, false)},
        DecisionCase{"single_on_battery",
                     {.type = 7, .source = 1, .battery = 3},
                     {{P::InverterToOutput, G}, {P::BatteryDischarge, G}},
                     One(false, false)},
        DecisionCase{"single_on_bypass",
                     {.type = 5, .source = 2, .battery = 2},
                     {{P::Bypass, R}, {P::BatteryCharge, G}},
                     One(false, false)},
        DecisionCase{"single_on_bypass_output_at_40V",
                     {.type = 5, .source = 2, .outputV = 400},
                     {},
                     One(false, false)},
        DecisionCase{"small_single_on_bypass_without_output",
                     {.type = 8, .source = 2, .outputV = 0},
                     {{P::Bypass, R}},
                     One(false, false)},
        DecisionCase{"single_bypass_at_20V",
                     {.type = 8, .source = 2, .bypassV = 200},
                     {},
                     One(false, false)},
        DecisionCase{"single_self_aging",
                     {.type = 6, .source = 1, .mode = 16},
                     {{P::SelfAging, R}, {P::InverterToOutput, G}},
                     One(false, false)},
        DecisionCase{"small_single_has_no_self_aging_path",
                     {.type = 8, .source = 1, .mode = 16},
                     {{P::InverterToOutput, G}},
                     One(false, false)},
        DecisionCase{"single_battery_low_and_bypass_fail",
                     {.type = 5, .source = 1, .bypFail = 1, .battLow = 1},
                     {{P::InverterToOutput, G}},
                     One(true, true)},
        DecisionCase{"single_battery_reversed_and_bypass_overload",
                     {.type = 7, .bypOvl = 1, .battRev = 1},
                     {},
                     One(true, true)},
        DecisionCase{"single_maintenance_breaker_has_no_path",
                     {.type = 5, .maint = 1},
                     {},
                     One(false, false)}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- chain positions and directions ----

std::vector<FlowChain> ChainsOf(const UpsState& u, FlowPath p, int ph) {
  // Returns the chains of one path at the given phase, or an empty list when the frame does not
  // light that path.
  const FlowFrame f = DecideFlow(ImagesOf(u), u.type, ph);
  const FlowLitPath* lit = f.Find(p);
  return lit ? lit->chains : std::vector<FlowChain>{};
}

TEST(FlowChains, CabinetBypassChainsAtPhaseNine) {
  // The top chain starts at x 99, 9 pixels past the phase-0 start of 90 in the square tests; the
  // drop at x 482 starts at y 115 and the lower line at x 491, each 9 past 106 and 482.
  const auto chains = ChainsOf({.type = 1, .source = 2}, P::Bypass, 9);
  const std::vector<FlowChain> want = {
      {false, 99, 106, 386}, {true, 482, 115, 71}, {false, 491, 186, 111}};
  EXPECT_EQ(chains, want);
}

TEST(FlowChains, CabinetMaintenanceChainsAtPhaseZero) {
  // The maintenance track is lit here with no source set, relying on the default 230.0 V bypass
  // reading; its first leg at phase 0 is the same 68-pixel run from x 90 as in the square tests.
  const auto chains = ChainsOf({.type = 1, .maint = 1}, P::MaintenanceBypass, 0);
  ASSERT_EQ(chains.size(), 5u);
  EXPECT_EQ(ChainSquares(chains[0]).size(), 6u);  // H(90, 106, 68): x 90 .. 150
  EXPECT_EQ(ChainSquares(chains[0]).back().x1, 150);
  EXPECT_EQ(chains[1], (FlowChain{true, 153, 85, 22}));
  EXPECT_EQ(chains[4], (FlowChain{false, 530, 186, 70}));
}

TEST(FlowChains, BatteryChainMovesDownWhenChargingAndUpWhenDischarging) {
  // Types 1 and 6 cover both diagrams; from phase 3 to phase 6 the charging chain's start moves 3
  // pixels down and the discharging one 3 pixels up.
  for (int type : {1, 6}) {
    const auto charge3 = ChainsOf({.type = type, .battery = 1}, P::BatteryCharge, 3);
    const auto charge6 = ChainsOf({.type = type, .battery = 1}, P::BatteryCharge, 6);
    const auto dis3 = ChainsOf({.type = type, .battery = 3}, P::BatteryDischarge, 3);
    const auto dis6 = ChainsOf({.type = type, .battery = 3}, P::BatteryDischarge, 6);
    ASSERT_EQ(charge3.size(), 1u);
    ASSERT_EQ(dis3.size(), 1u);
    EXPECT_TRUE(charge3[0].vertical && dis3[0].vertical);
    EXPECT_EQ(charge6[0].y - charge3[0].y, 3) << "type " << type;
    EXPECT_EQ(dis6[0].y - dis3[0].y, -3) << "type " << type;
  }
  // At phase 0 the cabinet discharge chain runs from y 252 for 33 pixels, ending at y 285.
  EXPECT_EQ(ChainsOf({.type = 1, .battery = 3}, P::BatteryDischarge, 0)[0],
            (FlowChain{true, 348, 252, 33}));
  EXPECT_EQ(ChainsOf({.type = 5, .battery = 3}, P::BatteryDischarge, 0)[0],
            (FlowChain{true, 261, 219, 45}));
}

TEST(FlowChains, SelfAgingOnCabinetRunsRightToLeftOnTheBypassLine) {
  // The start moves 3 pixels left per 3 phase steps; at phase 3 it sits at x 87 and runs 398
  // pixels to x 485, where the phase-9 bypass chain (99 + 386) also ends.
  const auto at3 = ChainsOf({.type = 1, .source = 1, .mode = 16}, P::SelfAging, 3);
  const auto at6 = ChainsOf({.type = 1, .source = 1, .mode = 16}, P::SelfAging, 6);
  ASSERT_EQ(at3.size(), 3u);
  EXPECT_EQ(at3[0].y, 106);
  EXPECT_EQ(at6[0].x - at3[0].x, -3);
  EXPECT_EQ(at3[0], (FlowChain{false, 87, 106, 398}));
}

TEST(FlowChains, SmallSingleBypassStartsOnTheBarEdge) {
  // Type 8 starts its bypass chain at x 97, 7 pixels right of type 7's x 90, with the same length.
  EXPECT_EQ(ChainsOf({.type = 8, .source = 2}, P::Bypass, 0)[0], (FlowChain{false, 97, 186, 87}));
  EXPECT_EQ(ChainsOf({.type = 7, .source = 2}, P::Bypass, 0)[0], (FlowChain{false, 90, 186, 87}));
}

// ---- erase list and bars ----

TEST(FlowErase, EachDiagramErasesItsTracks) {
  // The cabinet diagram erases seven track rectangles and the single-unit diagram five; each
  // rectangle is two opposite corners.
  const auto cab = EraseAllFlow(FlowDiagramKind::Cabinet);
  const auto one = EraseAllFlow(FlowDiagramKind::SingleUnit);
  ASSERT_EQ(cab.size(), 7u);
  ASSERT_EQ(one.size(), 5u);
  EXPECT_EQ(cab[2], (FlowRect{97, 186, 600, 192}));
  EXPECT_EQ(one[2], (FlowRect{261, 212, 267, 284}));
  // The main line's bar is the main line's track with its border.
  EXPECT_EQ(DiagramBars(FlowDiagramKind::Cabinet)[2], (FlowRect{96, 185, 601, 193}));
  // Only the channel each colour is known by is checked: green at 128 in the green channel, red at
  // 255 in the red one.
  EXPECT_EQ(FlowColorRgb(FlowColor::Green).g, 128);
  EXPECT_EQ(FlowColorRgb(FlowColor::Red).r, 255);
}

// ---- the 100 ms timer ----

TEST(Timerflow, CounterStepsThreeAndPhasesCycle) {
  AppState s;
  s.UpsType = 1;
  s.img.StatusImage[81] = 1;
  FlowDiagram d;
  std::vector<int> phases;
  // Each tick adds 3 to the counter and the phase is the counter modulo 12, so eight ticks reach
  // 24 and the phases run 3, 6, 9, 0 twice.
  for (int k = 0; k < 8; ++k) {
    // With the second argument false and a known type, every tick returns true.
    ASSERT_TRUE(d.TimerflowTimer(s, false));
    phases.push_back(d.Frame().phase);
  }
  EXPECT_EQ(d.FlowCounter(), 24);
  EXPECT_EQ(phases, (std::vector<int>{3, 6, 9, 0, 3, 6, 9, 0}));
  // Status 81 = 1 lights the inverter-to-output track.
  EXPECT_TRUE(d.Frame().Lit(P::InverterToOutput));
  // The chain moved 3 pixels between the last two frames' phases 9 -> 0 (wrapping back).
  EXPECT_EQ(d.Frame().Find(P::InverterToOutput)->chains[0].x, 370);
}

TEST(Timerflow, NothingHappensWhileTheTypeIsBeingDetected) {
  AppState s;
  s.img.StatusImage[81] = 2;
  FlowDiagram d;
  // Passing true makes the tick return false and leaves the counter at 0 and the frame empty, even
  // with status 81 set to 2.
  EXPECT_FALSE(d.TimerflowTimer(s, true));
  EXPECT_EQ(d.FlowCounter(), 0);
  EXPECT_TRUE(d.Frame().lit.empty());
}

TEST(Timerflow, FollowsTheTypeChangeAtTheNextTick) {
  AppState s;
  s.img.StatusImage[81] = 1;
  FlowDiagram d;
  // The type is read from the state on each tick, not fixed when the diagram is built.
  s.UpsType = 2;
  d.TimerflowTimer(s, false);
  EXPECT_EQ(d.Frame().diagram, FlowDiagramKind::Cabinet);
  s.UpsType = 5;
  d.TimerflowTimer(s, false);
  EXPECT_EQ(d.Frame().diagram, FlowDiagramKind::SingleUnit);
  // The second tick is phase 6, where the single-unit inverter chain starts at x 266.
  EXPECT_EQ(d.Frame().Find(P::InverterToOutput)->chains[0].x, 266);
}

}  // namespace
}  // namespace vixa
