// A line that goes away (the UPS switched off, a USB adapter pulled): the port reports a hang-up
// or fails, and every exchange of the link ends at once. Downloads keep the rows they got, a
// write batch is completed with what its echoes and its read back showed, so that every register
// that may have changed reaches the pages' report and the audit record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_fixture.h"
#include "texts/record_texts.h"

namespace vixa::test {
namespace {

struct BatchHooks : CountingHooks {
  using CountingHooks::CountingHooks;
  void WriteBatchEnded(const WriteBatchResult& r) override {
    ++batches;
    last = r;
  }
  int batches = 0;
  WriteBatchResult last;
};

class LineLostTest : public LinkTest {
 protected:
  LineLostTest() : batchHooks(link) { state.hooks = &batchHooks; }
  void ReadOnce() {
    Connect(3, Framing::Ascii, 2);
    ASSERT_TRUE(TickUntil([&] { return batchHooks.settingDisplay == 1; }));
  }
  BatchHooks batchHooks;
};

bool IsFunction(const Bytes& f, std::uint8_t function) {
  return f.size() > 4 && f[0] == ':' && HexValue(f[3]) * 16 + HexValue(f[4]) == function;
}

// Both downloads, on a hang-up and on a port that fails a write: the download ends within a tick
// or two with the rows it had, its notice and a message say so, and the link is down.
TEST_F(LineLostTest, DownloadEndsAtOnceWithTheRowsItHad) {
  const struct {
    bool history;
    bool hangUp;  // else one write fails
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.history ? "history" : "scode") + (c.hangUp ? " hang-up" : " error"));
    port.hungUp = false;
    ups.SetHistory(std::vector<sim::HistoryRecord>(60));
    ups.SetSCodes(std::vector<sim::SCodeRecord>(60));
    ReadOnce();
    batchHooks.hislogRecords = batchHooks.scodeRecords = 0;
    auto rows = [&] { return c.history ? batchHooks.hislogRecords : batchHooks.scodeRecords; };
    auto active = [&] {
      return c.history ? link.Records().HislogActive() : link.Records().SCodeActive();
    };
    ASSERT_TRUE(c.history ? link.StartHislogDownload() : link.StartSCodeDownload());
    ASSERT_TRUE(TickUntil([&] { return rows() >= 5; }));
    state.ui.TakeMessages();
    const int failures = link.LineFailures();
    if (c.hangUp)
      port.hungUp = true;
    else
      port.failWrites = 1;
    Ticks(2);
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(c.history ? link.Records().HislogEnd() : link.Records().SCodeEnd(),
              RecordEnd::LinkLost);
    EXPECT_GE(rows(), 5);
    EXPECT_LT(rows(), 60);
    EXPECT_EQ(link.LineFailures(), failures + 1);
    EXPECT_FALSE(state.link.LinkOk);
    // Polling goes on: on a line that stays down every attempt fails at once.
    if (c.hangUp) {
      EXPECT_EQ(link.Sched().CommState(), kCommIdle);
    }
    const auto messages = state.ui.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.history ? HislogLineLostText(state.LanguageIndex)
                                          : SCodeLineLostText(state.LanguageIndex));
    // The download stays ended on the ticks that follow.
    Ticks(20);
    EXPECT_EQ(active(), 0);
    port.hungUp = false;
    link.Disconnect();
    batchHooks.settingDisplay = 0;
  }
}

// The line hangs up right after the UPS echoed a write: the batch ends with the echoed write
// kept as "echoed, read back lost" and handed over for the report and the audit, although the
// settings read that would have verified it never ran.
TEST_F(LineLostTest, HangUpAfterAnEchoCompletesTheBatch) {
  ReadOnce();
  const std::uint16_t oldAh = state.img.SettingImage[312];
  state.img.SettingEditImage[312] = static_cast<std::uint16_t>(oldAh + 1);
  state.img.SettingEditImage[319] = 800;
  int writes = 0;
  port.hangUpAfter = [&](const Bytes& f) { return IsFunction(f, kFuncWriteOne) && ++writes == 1; };
  ASSERT_TRUE(link.StartWriteList({{312, static_cast<std::uint16_t>(oldAh + 1)}, {319, 800}}));
  ASSERT_TRUE(TickUntil([&] { return batchHooks.batches > 0; }, 10));
  EXPECT_EQ(link.WriteLists().BatchesDone(), 1);
  EXPECT_FALSE(link.WriteLists().Active());
  EXPECT_FALSE(link.SettingsRead().Active());
  const WriteBatchResult& r = batchHooks.last;
  ASSERT_EQ(r.entries.size(), 2u);
  EXPECT_EQ(r.entries[0].result, WriteResult::EchoedReadBackLost);
  EXPECT_FALSE(r.entries[0].readBackKnown);
  EXPECT_EQ(WriteResultName(r.entries[0].result), "echoed, read back lost");
  EXPECT_EQ(r.entries[1].result, WriteResult::Unchanged);  // never sent
  EXPECT_EQ(r.Failed().size(), 1u);
  EXPECT_EQ(ups.Setting(312), oldAh + 1);  // the UPS did store it
}

// An echo without its read back is not a written register: the closing read's block for it got
// no valid reply, so the write is "echoed, not verified" and counts as failed.
TEST_F(LineLostTest, EchoWithoutReadBackIsNotWritten) {
  ReadOnce();
  const std::uint16_t oldAh = state.img.SettingImage[312];
  state.img.SettingEditImage[312] = static_cast<std::uint16_t>(oldAh + 1);
  ups.FailNextReplies(301, 1000);
  ASSERT_TRUE(link.StartWriteList({{312, static_cast<std::uint16_t>(oldAh + 1)}}));
  ASSERT_TRUE(TickUntil([&] { return batchHooks.batches > 0; }));
  const WriteBatchResult& r = link.WriteLists().LastBatch();
  ASSERT_EQ(r.entries.size(), 1u);
  EXPECT_EQ(r.entries[0].result, WriteResult::EchoedNotVerified);
  EXPECT_EQ(WriteResultName(r.entries[0].result), "echoed, not verified");
  EXPECT_FALSE(r.AllTaken());
}

// A front end that gives up waiting (its time-out) completes the batch as it stands: echoed
// writes not verified, the entry whose echo is outstanding as no echo, the rest unchanged.
TEST_F(LineLostTest, AbandonedBatchKeepsItsEchoedWrites) {
  ReadOnce();
  const std::uint16_t oldAh = state.img.SettingImage[312];
  state.img.SettingEditImage[312] = static_cast<std::uint16_t>(oldAh + 1);
  state.img.SettingEditImage[319] = 800;
  EXPECT_FALSE(link.AbandonWriteBatch());  // none running
  int writes = 0;
  // The UPS goes silent after the first echo.
  port.hangUpAfter = [&](const Bytes& f) {
    if (IsFunction(f, kFuncWriteOne) && ++writes == 1) ups.SetFailMode(sim::FailMode::Silent);
    return false;
  };
  ASSERT_TRUE(link.StartWriteList({{312, static_cast<std::uint16_t>(oldAh + 1)}, {319, 800}}));
  ASSERT_TRUE(TickUntil([&] { return writes == 2; }));
  EXPECT_EQ(batchHooks.batches, 0);
  ASSERT_TRUE(link.AbandonWriteBatch());
  EXPECT_EQ(batchHooks.batches, 1);
  EXPECT_FALSE(link.WriteLists().Active());
  const WriteBatchResult& r = batchHooks.last;
  ASSERT_EQ(r.entries.size(), 2u);
  EXPECT_EQ(r.entries[0].result, WriteResult::EchoedNotVerified);
  EXPECT_EQ(r.entries[1].result, WriteResult::NoEcho);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
}

}  // namespace
}  // namespace vixa::test
