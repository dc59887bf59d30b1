// The write list on the scripted port answered by the simulated UPS: the exact 0x10 frames of a
// batch, the capacity words of the VA types, the retry of a missing echo, and the batch result
// the closing settings read leaves for the callers.
#include <gtest/gtest.h>

#include <vector>

#include "link_fixture.h"

namespace vixa::test {
namespace {

class WriteListTest : public LinkTest {
 protected:
  void ReadOnce(int upsType) {
    Connect(3, Framing::Ascii, upsType + 1);
    ASSERT_TRUE(TickUntil([&] { return hooks.settingDisplay == 1; }));
  }
  // Requests the values through SettingEditImage, as a Set click does, and runs the batch to
  // the end of its closing read.
  void RunBatch(const std::vector<WriteEntry>& entries) {
    for (const WriteEntry& e : entries) state.img.SettingEditImage[e.reg] = e.value;
    port.sent.clear();
    const int displays = hooks.settingDisplay;
    ASSERT_TRUE(link.StartWriteList(entries));
    ASSERT_TRUE(TickUntil([&] { return hooks.settingDisplay > displays; }));
  }
  std::vector<Bytes> WriteFrames() const {
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < port.sent.size(); ++i)
      if (SentFunction(i) == kFuncWriteOne) out.push_back(port.sent[i].frame);
    return out;
  }
  Bytes Frame(int reg, int value) const {
    return BuildWriteOneRequest(static_cast<std::uint8_t>(link.Conn().Settings().SlaveAddress),
                                static_cast<std::uint16_t>(reg), static_cast<std::uint16_t>(value),
                                Framing::Ascii);
  }
};

TEST_F(WriteListTest, OnlyChangedEntriesAreSentOneRegisterPerFrameThenReadBack) {
  ReadOnce(1);
  const std::uint16_t same = state.img.SettingImage[318];
  const std::uint16_t oldAh = state.img.SettingImage[312];
  ASSERT_NE(state.img.SettingImage[319], 800);
  RunBatch({{312, static_cast<std::uint16_t>(oldAh + 1)}, {318, same}, {319, 800}});
  EXPECT_EQ(WriteFrames(), (std::vector<Bytes>{Frame(312, oldAh + 1), Frame(319, 800)}));
  // Three settings blocks follow the writes.
  int reads = 0;
  for (std::size_t i = 0; i < port.sent.size(); ++i) reads += SentFunction(i) == kFuncReadSettings;
  EXPECT_EQ(reads, 3);
  const WriteBatchResult& r = link.WriteLists().LastBatch();
  ASSERT_EQ(r.entries.size(), 3u);
  EXPECT_EQ(r.entries[0].result, WriteResult::Written);
  EXPECT_EQ(r.entries[0].before, oldAh);
  EXPECT_EQ(r.entries[0].readBack, oldAh + 1);
  EXPECT_EQ(r.entries[1].result, WriteResult::Unchanged);
  EXPECT_EQ(r.entries[2].result, WriteResult::Written);
  EXPECT_TRUE(r.AllTaken());
  EXPECT_EQ(link.WriteLists().BatchesDone(), 1);
}

TEST_F(WriteListTest, CapacitiesGoBackInVaOnTheVaTypes) {
  const struct {
    int upsType;
    int wire;
  } cases[] = {{5, 12000}, {7, 12000}, {8, 12000}, {6, 12}, {1, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upsType);
    ups.SetTypeCode(sim::CodeForUpsType(c.upsType));
    ups.SetSetting(323, c.wire == 12 ? 30 : 30000);
    ReadOnce(c.upsType);
    RunBatch({{323, 12}});
    EXPECT_EQ(WriteFrames(), std::vector<Bytes>{Frame(323, c.wire)});
    EXPECT_EQ(ups.Setting(323), c.wire);
    EXPECT_EQ(state.img.SettingImage[323], 12);
    EXPECT_TRUE(link.WriteLists().LastBatch().AllTaken());
    link.Disconnect();
    hooks.settingDisplay = 0;
  }
}

TEST_F(WriteListTest, MissingEchoIsRetriedOnceThenReportedAsNoEcho) {
  ReadOnce(1);
  ups.SetUnanswered(kFuncWriteOne);
  const std::uint16_t oldAh = state.img.SettingImage[312];
  RunBatch({{312, static_cast<std::uint16_t>(oldAh + 1)}});
  EXPECT_EQ(WriteFrames().size(), 2u);
  const std::vector<WriteOutcome> failed = link.WriteLists().LastBatch().Failed();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].result, WriteResult::NoEcho);
  EXPECT_EQ(failed[0].requested, oldAh + 1);
}

TEST_F(WriteListTest, RegisterWhoseBlockWasNotReadBackIsNotCountedAsTaken) {
  ReadOnce(1);
  const std::uint16_t oldAh = state.img.SettingImage[312];
  ups.FailNextReplies(301, 2);
  RunBatch({{312, static_cast<std::uint16_t>(oldAh + 1)}, {372, 5}});
  const WriteBatchResult& r = link.WriteLists().LastBatch();
  EXPECT_EQ(r.blocksRead, 2);
  ASSERT_EQ(r.entries.size(), 2u);
  EXPECT_FALSE(r.entries[0].readBackKnown);
  EXPECT_TRUE(r.entries[1].readBackKnown);
  const std::vector<WriteOutcome> failed = r.Failed();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].reg, 312);
}

// A write-only register (a calibration reference) is never read back: its echo is all there is,
// and it is no failure.
TEST_F(WriteListTest, EchoedWriteOnlyRegisterIsTakenWithoutAReadBack) {
  ReadOnce(1);
  RunBatch({{336, 2305}, {404, 2298}});
  const WriteBatchResult& r = link.WriteLists().LastBatch();
  ASSERT_EQ(r.entries.size(), 2u);
  for (const WriteOutcome& o : r.entries) {
    EXPECT_EQ(o.result, WriteResult::Written) << o.reg;
    EXPECT_FALSE(o.readBackKnown) << o.reg;
  }
  EXPECT_TRUE(r.AllTaken());
  // Unechoed, it still fails.
  ups.SetUnanswered(kFuncWriteOne);
  RunBatch({{337, 2305}});
  ASSERT_EQ(link.WriteLists().LastBatch().Failed().size(), 1u);
  EXPECT_EQ(link.WriteLists().LastBatch().Failed()[0].result, WriteResult::NoEcho);
}

TEST(SettingsReadCoversTest, TheThreeSettingsBlocksOnly) {
  const struct {
    int reg;
    bool covered;
  } cases[] = {{300, false}, {301, true}, {335, true}, {336, false}, {349, false}, {360, false},
               {361, true},  {390, true}, {391, false}, {401, false}, {420, false}, {421, true},
               {480, true},  {481, false}};
  for (const auto& c : cases) EXPECT_EQ(SettingsReadCovers(c.reg), c.covered) << c.reg;
}

}  // namespace
}  // namespace vixa::test
