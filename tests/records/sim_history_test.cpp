// The simulated UPS's generated history, read back through the program's own decoding: mixed
// codes, actions and sub-indexes, stamps that move forward, the same history for the same seed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/hislog_decode.h"
#include "sim_ups.h"

namespace vixa::test {
namespace {

// For four types, 400 records generated with seed 7 are decoded by the program's own code. Records
// whose code is past the named events are counted and skip the time check, so stamp order is only
// asserted between named records.
TEST(SimHistoryTest, GeneratedHistoryDecodesAsAFieldLog) {
  for (const int type : {0, 1, 6, 8}) {
    SCOPED_TRACE(type);
    const auto h = sim::GenerateHistory(type, 400, 7);
    ASSERT_EQ(h.size(), 400u);
    HislogContext ctx;
    ctx.upsType = type;
    std::set<int> codes, actions, subs;
    int unnamed = 0;
    std::string lastTime;
    for (std::size_t i = 0; i < h.size(); ++i) {
      const HislogRow row = DecodeHislogRecord(static_cast<int>(i) + 1, h[i].data(), ctx);
      const HislogEvent e = SplitEventWord(type, h[i][0], h[i][1]);
      codes.insert(e.code);
      actions.insert(e.action);
      subs.insert(e.subIndex);
      if (e.code >= kHislogEventCount) {
        ++unnamed;
        continue;
      }
      // Fixed-width stamps sort as text.
      EXPECT_GE(row[4], lastTime) << i;
      lastTime = row[4];
    }
    EXPECT_GE(codes.size(), 15u);
    EXPECT_EQ(actions, (std::set<int>{0, 1}));
    EXPECT_GE(subs.size(), 5u);
    EXPECT_GT(unnamed, 0);
    // Changing only the seed, from 7 to 8, must give a different history.
    EXPECT_EQ(sim::GenerateHistory(type, 400, 7), h);
    EXPECT_NE(sim::GenerateHistory(type, 400, 8), h);
  }
}

// Garbling record 2 makes only its replies fail the check, in both framings, while records 1 and 3
// stay accepted. Garbling record 0 turns garbling off, as record 2 then passes again.
TEST(SimHistoryTest, GarbledRecordRepliesFailTheirCheck) {
  sim::SimUps ups;
  ups.SetHistory(sim::GenerateHistory(1, 5));
  ups.GarbleRecord(kFuncHislog, 2);
  for (const Framing f : {Framing::Ascii, Framing::Rtu}) {
    for (int n = 1; n <= 3; ++n) {
      const auto reply = ups.HandleFrame(BuildHislogRequest(1, static_cast<std::uint16_t>(n), f));
      ASSERT_TRUE(reply.has_value());
      EXPECT_EQ(ParseHislogResponse(*reply, 1, f).status == RxStatus::Accepted, n != 2) << n;
    }
  }
  ups.GarbleRecord(kFuncHislog, 0);
  const auto reply = ups.HandleFrame(BuildHislogRequest(1, 2, Framing::Rtu));
  EXPECT_EQ(ParseHislogResponse(*reply, 1, Framing::Rtu).status, RxStatus::Accepted);
}

}  // namespace
}  // namespace vixa::test
