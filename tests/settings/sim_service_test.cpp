// What the simulated UPS does with the service commands and calibration writes, as the pages
// see it in the registers they read: a module switched off stops reporting that part and shows
// its manual shutdown flag, a calibration reference becomes the matching live value (and keeps
// being it while demo values move), and deterministic mode stays as predictable as before.
#include <gtest/gtest.h>

#include <string>

#include "link/codec.h"
#include "settings/calibration.h"
#include "sim_registers.h"
#include "sim_ups.h"

namespace vixa::sim {
namespace {

Bytes Ask(SimUps& ups, const Bytes& request) {
  auto reply = ups.HandleFrame(request);
  return reply ? *reply : Bytes{};
}

void Command(SimUps& ups, std::uint16_t reg, std::uint16_t value) {
  ASSERT_FALSE(Ask(ups, BuildCtrlCmdRequest(1, reg, value, Framing::Rtu)).empty());
}

void Write(SimUps& ups, std::uint16_t reg, std::uint16_t value) {
  ASSERT_EQ(ParseWriteOneResponse(Ask(ups, BuildWriteOneRequest(1, reg, value, Framing::Rtu)), 1,
                                  Framing::Rtu),
            RxStatus::Accepted);
}

// One module word as a 0x6D block starting at it reports it.
std::uint16_t Reported(SimUps& ups, int id, int item) {
  const auto start = static_cast<std::uint16_t>(2000 + item);
  const Bytes reply = Ask(ups, BuildModuleDataRequest(1, start, 1, id, Framing::Rtu));
  const BlockReply r = ParseReadResponse(reply, 1, kFuncModuleData, 1, Framing::Rtu);
  EXPECT_EQ(r.status, RxStatus::Accepted);
  return r.words.empty() ? 0xFFFF : r.words[0];
}

TEST(SimService, ModuleOffTakesThatModulesStatusAndValuesAlong) {
  SimUps ups;
  ups.SetModuleMask(0x7);
  const std::uint16_t inCurr = Reported(ups, 2, reg::kModInCurrA);
  const std::uint16_t invVolt = Reported(ups, 2, reg::kModInvVoltA);
  const std::uint16_t outCurr = Reported(ups, 2, reg::kModOutCurrA + 1);
  ASSERT_NE(inCurr, 0);
  ASSERT_NE(invVolt, 0);
  ASSERT_NE(outCurr, 0);

  const struct {
    std::uint16_t value;  // module << 8 | action
    bool flag;            // module 2's manual shutdown flag afterwards
    bool input, inverter;  // module 2 still reports input current / inverter values
  } steps[] = {
      {0x0200, true, false, true},   // rectifier off
      {0x0202, true, false, false},  // inverter off as well
      {0x0201, true, true, false},   // rectifier on: the inverter is still off
      {0x0203, false, true, true},   // inverter on: all back
      {0x7F02, true, true, false},   // every module's inverter off
      {0x7F03, false, true, true},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.value);
    Command(ups, kCmdModule, st.value);
    EXPECT_EQ((ups.ModuleFlags(2)[0] & 0x0100) != 0, st.flag);
    EXPECT_EQ(Reported(ups, 2, reg::kModInCurrA), st.input ? inCurr : 0);
    EXPECT_EQ(Reported(ups, 2, reg::kModInvVoltA), st.inverter ? invVolt : 0);
    EXPECT_EQ(Reported(ups, 2, reg::kModOutCurrA + 1), st.inverter ? outCurr : 0);
    // Values of other kinds stay.
    EXPECT_EQ(Reported(ups, 2, reg::kModInVoltA), ups.ModuleData(2, 2000 + reg::kModInVoltA));
  }
  // Only the module addressed.
  Command(ups, kCmdModule, 0x0102);
  EXPECT_TRUE(ups.ModuleInverterOff(1));
  EXPECT_FALSE(ups.ModuleInverterOff(3));
  EXPECT_EQ(Reported(ups, 3, reg::kModInvVoltA), invVolt);
  // Reset actions switch nothing.
  Command(ups, kCmdModule, 0x0304);
  EXPECT_EQ(ups.ModuleFlags(3)[0] & 0x0100, 0);
}

TEST(SimService, CalibrationReferenceBecomesTheMatchingLiveValue) {
  // Every row with a current value: its register's reference shows in the data register the
  // calibration page shows for it.
  for (const CalibRow& row : CalibRows) {
    if (row.currentReg < 0) continue;
    SCOPED_TRACE(row.reg);
    SimUps ups;
    const std::uint16_t before = ups.Data(row.currentReg);
    const std::uint16_t reference = before == 2305 ? 2299 : 2305;
    Write(ups, static_cast<std::uint16_t>(row.reg), reference);
    EXPECT_EQ(ups.Data(row.currentReg), reference);
  }
}

TEST(SimService, CalibrationOutsideTheAcceptedRangeOrRefusedCorrectsNothing) {
  SimUps ups;
  const std::uint16_t inv = ups.Data(72);
  Write(ups, 336, 999);   // below 100.0 V
  Write(ups, 336, 0);
  Write(ups, 343, 0xFF06);  // a DC reference: no live value on the pages
  EXPECT_EQ(ups.Data(72), inv);
  ups.SetRefusedWrite(337);
  const std::uint16_t invB = ups.Data(73);
  Write(ups, 337, 2305);
  EXPECT_EQ(ups.Data(73), invB);
  // Transformer references touch no data register.
  SimUps fresh;
  SimUps other;
  Write(other, 407, 2300);
  for (int r = 1; r <= 80; ++r) EXPECT_EQ(other.Data(r), fresh.Data(r)) << r;
}

TEST(SimService, DemoValuesKeepTheirCorrection) {
  SimUpsConfig config;
  config.mode = SimMode::Demo;
  config.seed = 7;
  SimUps corrected(config);
  SimUps plain(config);
  corrected.AdvanceTime(5);
  plain.AdvanceTime(5);
  const int offset = 25;  // 2.5 V above what it measures now
  const int raw = corrected.Data(72);
  Write(corrected, 336, static_cast<std::uint16_t>(raw + offset));
  EXPECT_EQ(corrected.Data(72), raw + offset);
  for (int step = 0; step < 5; ++step) {
    corrected.AdvanceTime(3);
    plain.AdvanceTime(3);
    EXPECT_EQ(corrected.Data(72), plain.Data(72) + offset) << step;
    EXPECT_EQ(corrected.Data(73), plain.Data(73)) << step;  // the other phases are untouched
  }
}

TEST(SimService, DeterministicModeStaysPredictable) {
  // The same commands and writes give the same registers, and time alone moves nothing but the
  // clock and the running battery test.
  auto run = [] {
    SimUps ups;
    ups.SetModuleMask(0x3);
    Command(ups, kCmdManualBypass, 0x00FF);
    Command(ups, kCmdBattery, 0x000F);
    Command(ups, kCmdModule, 0x0102);
    Write(ups, 336, 2311);
    ups.AdvanceTime(kBatteryTestSeconds + 1);
    return ups;
  };
  SimUps a = run();
  SimUps b = run();
  for (int r = 1; r <= 80; ++r) EXPECT_EQ(a.Data(r), b.Data(r)) << r;
  for (int r = 81; r <= 240; ++r) EXPECT_EQ(a.Status(r), b.Status(r)) << r;
  EXPECT_EQ(a.Data(72), 2311);
  EXPECT_EQ(a.Status(81), 2);   // on bypass
  EXPECT_EQ(a.Status(99), 1);   // test done: OK
  const std::uint16_t before = a.Data(72);
  a.AdvanceTime(60);
  EXPECT_EQ(a.Data(72), before);
}

}  // namespace
}  // namespace vixa::sim
