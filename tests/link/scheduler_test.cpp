#include <gtest/gtest.h>

#include "link_fixture.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/module_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"

namespace vixa::test {
namespace {

TEST_F(LinkTest, FixedBaudConnectReadsSettingsThenCyclesWithoutModules) {
  Connect(3);  // 9600
  ASSERT_TRUE(port.IsOpen());
  EXPECT_EQ(port.Baud(), 9600);
  EXPECT_EQ(link.Conn().WaitReload(), 12);
  EXPECT_FALSE(state.TimerGetComPortEnabled);
  EXPECT_EQ(hooks.formStrInit, 2);  // creation + connect
  // Settings read first, then one acquisition cycle: data, two status blocks.
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  const std::vector<std::uint8_t> expected = {0x65, 0x65, 0x65, 0x03, 0x04, 0x04};
  EXPECT_EQ(SentFunctions(), expected);
  EXPECT_EQ(hooks.settingDisplay, 1);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  EXPECT_TRUE(state.link.LinkOk);
  EXPECT_EQ(state.img.DataImage[1], ups.Data(1));
  EXPECT_EQ(state.img.DataImage[80], ups.Data(80));
  EXPECT_EQ(state.img.StatusImage[240], ups.Status(240));
  EXPECT_EQ(state.img.SettingImage[335], ups.Setting(335));
  EXPECT_EQ(state.img.SettingImage[336], 0);  // not in any settings block
  EXPECT_EQ(state.img.SettingImage[421], ups.Setting(421));
}

TEST_F(LinkTest, CyclesStartNoMoreThanEvery41Ticks) {
  Connect(6);  // 38400: three ticks of reply wait
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  std::vector<int> starts;
  std::size_t seen = port.sent.size();
  for (int i = 0; i < 200; ++i) {
    Tick();
    if (port.sent.size() > seen && SentFunction(seen) == 0x03) starts.push_back(ticks);
    seen = port.sent.size();
  }
  ASSERT_GE(starts.size(), 3u);
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 41);
}

TEST_F(LinkTest, ModulesPresentAddModulePhaseAndNextCycleFlagBlock) {
  ups.SetModuleMask(0b10110);  // modules 2, 3, 5
  Connect(3, Framing::Rtu);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 2; }));
  const std::vector<std::uint8_t> expected = {0x65, 0x65, 0x65,                    // settings
                                              0x03, 0x04, 0x04, 0x6D, 0x6D,        // first cycle
                                              0x03, 0x04, 0x04, 0x04, 0x6D, 0x6D};  // second
  EXPECT_EQ(SentFunctions(), expected);
  EXPECT_EQ(state.mod.ModuleCount, 3);
  EXPECT_EQ(state.mod.PresentModuleIDs, (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(state.mod.PolledModuleID, 2);
  EXPECT_EQ(state.img.ModuleDataImage[2000], 2);
  EXPECT_EQ(state.img.ModuleDataImage[2152], ups.ModuleData(2, 2152));
  EXPECT_EQ(state.img.StatusImage[3190], ups.Status(3190));
  EXPECT_EQ(state.img.StatusImage[3070], 0);  // never read
  EXPECT_EQ(hooks.modDataFlash, 4);           // phase end and cycle end, twice
  EXPECT_EQ(state.ui.Get(ctl::ComboBoxModIDSet).items, (std::vector<std::string>{"2", "3", "5"}));
}

TEST_F(LinkTest, ModuleMaskTopBitsClearedInPlace) {
  Connect(3);
  state.img.StatusImage[119] = 0xC001;
  state.img.StatusImage[120] = 0x0001;
  link.ModuleStsFlashInit();
  EXPECT_EQ(state.img.StatusImage[119], 0x0001);
  EXPECT_EQ(state.mod.ModuleMask, 0x00010001u);
  EXPECT_EQ(state.mod.PresentModuleIDs, (std::vector<int>{1, 17}));
  // The polled module drops out: the first present one is taken.
  state.mod.PolledModuleID = 17;
  state.img.StatusImage[119] = 0;
  state.img.StatusImage[120] = 0b1100;
  link.ModuleStsFlashInit();
  EXPECT_EQ(state.mod.PolledModuleID, 3);
  // Mask zero: no modules, the lists are left alone.
  state.img.StatusImage[120] = 0;
  link.ModuleStsFlashInit();
  EXPECT_EQ(state.mod.ModuleCount, 0);
}

TEST_F(LinkTest, RetryRuleForgivesOnlyTheFirstFailureOfAPass) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  port.sent.clear();
  // Block 81 fails once (retried, then accepted); block 161 then fails twice and is skipped,
  // because the single forgiven failure of this pass was already used.
  ups.FailNextReplies(81, 1);
  ups.FailNextReplies(161, 5);
  state.img.StatusImage[161] = 0xAAAA;
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 2; }));
  const std::vector<std::uint8_t> expected = {0x03, 0x04, 0x04, 0x04};
  EXPECT_EQ(SentFunctions(), expected);
  EXPECT_EQ(state.img.StatusImage[161], 0xAAAA);  // skipped block keeps its old words
  EXPECT_EQ(state.img.StatusImage[81], ups.Status(81));
}

TEST_F(LinkTest, AutoBaudSearchOrderAndWaits) {
  ups.SetFailMode(sim::FailMode::Silent);
  Connect(7);
  EXPECT_FALSE(link.Conn().BaudLocked());
  Ticks(300);
  ASSERT_GE(port.sent.size(), 8u);
  std::vector<int> rates;
  for (std::size_t i = 0; i < 8; ++i) rates.push_back(port.sent[i].baud);
  EXPECT_EQ(rates, (std::vector<int>{9600, 14400, 4800, 19200, 2400, 1200, 38400, 9600}));
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(SentFunction(i), 0x03);
  EXPECT_EQ(hooks.settingDisplay, 0);  // no settings read during the search
}

TEST_F(LinkTest, AutoBaudGapsBetweenRequestsFollowTheWaits) {
  // Record the tick of every request: the gap is the reply wait + 2 ticks
  // (the wait, the read of the empty reply, then the next request).
  ups.SetFailMode(sim::FailMode::Silent);
  Connect(7);
  std::vector<int> at;
  std::size_t seen = 0;
  for (int i = 0; i < 400 && at.size() < 8; ++i) {
    Tick();
    if (port.sent.size() > seen) at.push_back(ticks);
    seen = port.sent.size();
  }
  ASSERT_EQ(at.size(), 8u);
  std::vector<int> gaps;
  for (std::size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
  EXPECT_EQ(gaps, (std::vector<int>{82, 10, 25, 8, 47, 91, 5}));
}

TEST_F(LinkTest, AutoBaudLocksOnTheFirstAcceptedReplyThenReadsSettings) {
  ups.SetHeldBaud(2400);
  Connect(7, Framing::Rtu);
  ASSERT_TRUE(TickUntil([&] { return link.Conn().BaudLocked(); }));
  EXPECT_EQ(state.link.BaudValue, 2400);
  EXPECT_EQ(link.Conn().WaitReload(), 45);
  EXPECT_EQ(state.ui.Get(ctl::ComboBox1).itemIndex, 1);
  EXPECT_TRUE(state.link.LinkOk);
  ASSERT_TRUE(TickUntil([&] { return hooks.settingDisplay == 1; }));
  EXPECT_EQ(state.img.SettingImage[301], ups.Setting(301));
}

TEST_F(LinkTest, WrongAddressReplyDoesNotMoveTheSearch) {
  // A reply of the right length from another address arrives for every request.
  ups.SetFailMode(sim::FailMode::WrongAddress);
  state.ui[ctl::EditUpsAddr].caption = "1";
  Connect(7);
  Ticks(200);
  for (const auto& s : port.sent) EXPECT_EQ(s.baud, 9600);
  EXPECT_FALSE(link.Conn().BaudLocked());
}

TEST_F(LinkTest, LinkLostAfter61SilentTicksAndBackOnTheNextReply) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  ASSERT_TRUE(state.link.LinkOk);
  ups.SetFailMode(sim::FailMode::Silent);
  int lostAt = -1;
  const int flashesBefore = hooks.dataFlash;
  for (int i = 1; i <= 80 && lostAt < 0; ++i) {
    Tick();
    if (!state.link.LinkOk) lostAt = i;
  }
  // The last reply reloaded the counter to 60 one tick before this loop's first tick at the
  // latest; it runs out on the 61st tick after the last received character.
  EXPECT_GE(lostAt, 55);
  EXPECT_LE(lostAt, 61);
  EXPECT_EQ(state.img.DataImage[1], 0);
  EXPECT_GT(hooks.dataFlash, flashesBefore);  // displays refreshed to zeros
  EXPECT_FALSE(state.ui.Get(ctl::ImageConned).visible);
  EXPECT_TRUE(state.ui.Get(ctl::ImageDisConn).visible);
  ups.SetFailMode(sim::FailMode::Normal);
  ASSERT_TRUE(TickUntil([&] { return state.link.LinkOk; }, 200));
  EXPECT_TRUE(port.IsOpen());
}

TEST_F(LinkTest, LinkLostCountsExactlySixtyOneTicksWithoutCharacters) {
  ups.SetFailMode(sim::FailMode::Silent);
  Connect(3);
  state.link.LinkOk = true;
  link.Conn().CharReceived();
  for (int i = 0; i < 60; ++i) {
    link.Timer1Timer();
    ASSERT_TRUE(state.link.LinkOk) << i;
  }
  link.Timer1Timer();
  EXPECT_FALSE(state.link.LinkOk);
}

// A port error is a line failure: the exchange that ran ends at once (it is not tried again step
// by step against a port that may be gone) and the settings read is asked for again, so a port
// that recovers is read from the first block on.
TEST_F(LinkTest, PortErrorEndsTheExchangeAndTheReadIsAskedForAgain) {
  Connect(3);
  port.failWrites = 2;
  Tick();  // settings request fails to write: the read ends
  EXPECT_EQ(link.SettingsRead().SettingReadState(), 0);
  EXPECT_EQ(link.LineFailures(), 1);
  Tick();  // asked for again, fails again; nothing arrived in between, so no second failure
  EXPECT_EQ(link.SettingsRead().SettingReadState(), 0);
  EXPECT_EQ(link.LineFailures(), 1);
  EXPECT_TRUE(port.sent.empty());
  Tick();
  ASSERT_EQ(port.sent.size(), 1u);
  EXPECT_EQ(SentFunction(0), 0x65);
  port.failReads = 1;
  Tick();  // the reply's LF ends the wait; the response step throws: the read ends
  EXPECT_EQ(port.failReads, 0);
  EXPECT_EQ(link.SettingsRead().SettingReadState(), 0);
  EXPECT_EQ(link.LineFailures(), 2);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  Tick();  // the read again from its first block
  ASSERT_EQ(port.sent.size(), 2u);
  EXPECT_EQ(port.sent[1].frame, port.sent[0].frame);
  EXPECT_EQ(link.SettingsRead().SettingReadState(), 2);
  EXPECT_EQ(link.SettingsRead().SettingBlocks().index, 1);
  Tick();
  EXPECT_EQ(link.SettingsRead().SettingReadState(), 1);
  EXPECT_EQ(link.SettingsRead().SettingBlocks().index, 2);
  EXPECT_EQ(link.SettingsRead().SettingBlocks().retry, 0);
}

TEST_F(LinkTest, PrioritiesWhenSeveralActivitiesAreArmed) {
  ups.SetHistory(std::vector<sim::HistoryRecord>(3));
  ups.SetSCodes(std::vector<sim::SCodeRecord>(2));
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  port.sent.clear();
  state.img.SettingEditImage[310] = 5;  // differs from the image: will be written
  link.StartWriteList({{310, 5}});
  link.StartCtrlCmd(351, 1);
  link.StartSCodeDownload();
  link.StartHislogDownload();
  ASSERT_TRUE(TickUntil([&] { return link.Sched().CommState() == kCommIdle && hooks.settingDisplay == 2; }));
  // History (3 records; the reported total ends it), maintenance codes (2), the command, the
  // write, then the settings read that every write list ends with.
  const std::vector<std::uint8_t> expected = {0x66, 0x66, 0x66, 0x6A, 0x6A, 0x68,
                                              0x10, 0x65, 0x65, 0x65};
  std::vector<std::uint8_t> got = SentFunctions();
  got.resize(std::min(got.size(), expected.size()));
  EXPECT_EQ(got, expected);
  EXPECT_EQ(hooks.hislogRecords, 3);
  EXPECT_EQ(hooks.scodeRecords, 2);
  EXPECT_EQ(ups.Setting(310), 5);
}

TEST_F(LinkTest, WriteListOfUnchangedValuesSendsNothingAndReadsSettings) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  port.sent.clear();
  state.img.SettingEditImage = state.img.SettingImage;
  link.StartWriteList({{301, state.img.SettingImage[301]}, {302, state.img.SettingImage[302]}});
  EXPECT_EQ(link.Sched().CommState(), kCommWriteList);
  Tick();
  Tick();
  EXPECT_EQ(link.Sched().CommState(), kCommSettingRead);
  ASSERT_TRUE(TickUntil([&] { return link.Sched().CommState() == kCommIdle; }));
  for (std::size_t i = 0; i < port.sent.size(); ++i) EXPECT_NE(SentFunction(i), 0x10);
  EXPECT_EQ(SentFunction(0), 0x65);
}

TEST_F(LinkTest, SettingsRedisplayWithoutReadSendsNothing) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  Ticks(5);
  port.sent.clear();
  const int displays = hooks.settingDisplay;
  link.ButtonSeverRdClick();
  EXPECT_EQ(link.Sched().CommState(), kCommSettingRead);
  Tick();
  EXPECT_EQ(hooks.settingDisplay, displays + 1);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  EXPECT_TRUE(port.sent.empty());
}

TEST_F(LinkTest, SettingsReadRequestRules) {
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  // During a write list the request is dropped (the list ends with a read anyway).
  state.img.SettingEditImage[305] = 77;
  link.StartWriteList({{305, 77}});
  link.RequestSettingsRead();
  Tick();
  EXPECT_FALSE(link.Sched().SettingReadRequest());
  ASSERT_TRUE(TickUntil([&] { return link.Sched().CommState() == kCommIdle; }));
  // During a control command it waits, and IdleTicks does not count meanwhile.
  link.StartCtrlCmd(352, 1);
  link.RequestSettingsRead();
  const int idle = link.Sched().IdleTicks();
  Tick();
  EXPECT_TRUE(link.Sched().SettingReadRequest());
  EXPECT_EQ(link.Sched().IdleTicks(), idle);
  ASSERT_TRUE(TickUntil([&] { return link.Sched().CommState() == kCommSettingRead; }));
  EXPECT_FALSE(link.Sched().SettingReadRequest());
}

TEST_F(LinkTest, HistoryWhoseFirstReplyIsAnExceptionEndsAfterTwoPortSteps) {
  ups.SetHistory({});
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  port.sent.clear();
  link.StartHislogDownload();
  ASSERT_TRUE(TickUntil([&] { return link.Records().HislogActive() == 0; }));
  EXPECT_EQ(port.sent.size(), 1u);
  EXPECT_EQ(hooks.hislogRecords, 0);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  EXPECT_FALSE(state.ui.Get(ctl::ProgressBarDownload).visible);
  EXPECT_EQ(state.ui.Get(ctl::Label2).caption.empty(), false);
}

TEST_F(LinkTest, AutoDetectPendingFreezesIndicatorsAndButtons) {
  Connect(3, Framing::Ascii, /*typeItem=*/0);
  ASSERT_TRUE(link.AutoDetectPending());
  const auto barBefore = state.ui.Get(ctl::StatusBar1).items;
  ASSERT_TRUE(TickUntil([&] { return state.link.LinkOk; }));
  Ticks(3);
  EXPECT_EQ(state.ui.Get(ctl::StatusBar1).items, barBefore);
  EXPECT_FALSE(state.ui.Get(ctl::ImageConned).visible);
  EXPECT_FALSE(state.ui.Get(ctl::ButtonSeverRd).enabled);
}

}  // namespace
}  // namespace vixa::test

namespace vixa::test {
namespace {

TEST_F(LinkTest, DownloadProgressCancelAndPollingResumes) {
  ups.SetHistory(std::vector<sim::HistoryRecord>(8));
  Connect(3);
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == 1; }));
  ASSERT_TRUE(link.StartHislogDownload());
  EXPECT_EQ(link.Sched().CommState(), kCommHislog);
  EXPECT_EQ(link.Records().HislogTotal(), 900);
  ASSERT_TRUE(TickUntil([&] { return hooks.hislogRecords == 3; }));
  // The reported total (8) replaced the assumed 900, so the progress is out of 8.
  EXPECT_EQ(link.Records().HislogTotal(), 8);
  Tick();
  EXPECT_EQ(state.ui.Get(ctl::ProgressBarDownload).position, 4 * 100 / 8);
  link.CancelHislogDownload();
  EXPECT_EQ(link.Records().HislogActive(), 0);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  const int flashes = hooks.dataFlash;
  ASSERT_TRUE(TickUntil([&] { return hooks.dataFlash == flashes + 1; }, 200));
  EXPECT_LE(hooks.hislogRecords, 4);
  // With the port closed no download can start.
  link.ButtonConnectClick();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(link.StartSCodeDownload());
  EXPECT_EQ(link.Records().SCodeActive(), 0);
}

}  // namespace
}  // namespace vixa::test
