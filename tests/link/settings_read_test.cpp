// The settings read on the scripted port answered by the simulated UPS: the three blocks, the
// failure count they share, and the capacities that VA types report.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "link_fixture.h"

namespace vixa::test {
namespace {

class SettingsReadTest : public LinkTest {
 protected:
  // Start registers of the 0x65 requests sent, in order.
  std::vector<int> SettingStarts() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < port.sent.size(); ++i) {
      if (SentFunction(i) != kFuncReadSettings) continue;
      const Bytes& f = port.sent[i].frame;
      if (f[0] == ':') {
        int start = 0;
        for (int k = 5; k < 9; ++k) start = start * 16 + HexValue(f[static_cast<std::size_t>(k)]);
        out.push_back(start);
      } else {
        out.push_back(f.at(2) * 256 + f.at(3));
      }
    }
    return out;
  }
  // Connects with a fixed rate and type and runs until the first settings display.
  void ReadOnce(Framing framing, int upsType) {
    Connect(3, framing, upsType + 1);
    ASSERT_TRUE(TickUntil([&] { return hooks.settingDisplay == 1; }));
  }
};

// Which blocks fail how often, the requests that follow, and the blocks that keep the words
// they held before the read.
struct FailCase {
  const char* name;
  std::map<int, int> failing;  // block start -> replies that fail
  std::vector<int> starts;
  std::set<int> kept;
};

TEST_F(SettingsReadTest, OneFailureCountIsSharedByTheThreeBlocks) {
  const FailCase cases[] = {
      {"all answer", {}, {301, 361, 421}, {}},
      {"second block fails twice", {{361, 2}}, {301, 361, 361, 421}, {361}},
      {"first retried, second given up at once", {{301, 1}, {361, 1}}, {301, 301, 361, 421}, {361}},
      {"count survives a good block", {{301, 1}, {421, 1}}, {301, 301, 361, 421}, {421}},
      {"last block retried and taken", {{421, 1}}, {301, 361, 421, 421}, {}},
      {"every block given up", {{301, 9}, {361, 9}, {421, 9}},
       {301, 301, 361, 361, 421, 421}, {301, 361, 421}},
      {"given-up block resets the count", {{301, 2}, {361, 1}}, {301, 301, 361, 361, 421}, {301}},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (Framing framing : {Framing::Ascii, Framing::Rtu}) {
      SCOPED_TRACE(framing == Framing::Rtu ? "rtu" : "ascii");
      sim::SimUps fresh;
      ups = fresh;
      port.sent.clear();
      hooks.settingDisplay = 0;
      for (const auto& [start, n] : c.failing)
        ups.FailNextReplies(static_cast<std::uint16_t>(start), n);
      // Words from before the read; a given-up block leaves them.
      for (int reg : {301, 335, 361, 390, 421, 480}) state.img.SettingImage[reg] = 0xA5A5;
      ReadOnce(framing, 0);
      EXPECT_EQ(SettingStarts(), c.starts);
      EXPECT_EQ(hooks.settingDisplay, 1);
      EXPECT_EQ(link.Sched().CommState(), kCommIdle);
      EXPECT_EQ(link.SettingsRead().SettingReadState(), 0);
      EXPECT_EQ(link.SettingsRead().SettingBlocks().retry, 0);
      EXPECT_EQ(link.SettingsRead().BlocksTaken(), 3 - static_cast<int>(c.kept.size()));
      for (const auto& [first, last] : {std::pair{301, 335}, {361, 390}, {421, 480}}) {
        const bool kept = c.kept.count(first) != 0;
        for (int reg : {first, last}) {
          if (kept) {
            EXPECT_EQ(state.img.SettingImage[reg], 0xA5A5) << reg;
          } else {
            EXPECT_EQ(state.img.SettingImage[reg], ups.Setting(reg)) << reg;
          }
        }
      }
      link.Disconnect();
    }
  }
}

TEST_F(SettingsReadTest, CapacitiesOfVaTypesAreKeptInKva) {
  for (int type = 0; type <= 8; ++type) {
    for (Framing framing : {Framing::Ascii, Framing::Rtu}) {
      SCOPED_TRACE(::testing::Message()
                   << "type " << type << (framing == Framing::Rtu ? " rtu" : " ascii"));
      sim::SimUps fresh;
      ups = fresh;
      hooks.settingDisplay = 0;
      const std::uint16_t raw[] = {6000, 6999, 999, 65535};
      for (int k = 0; k < 4; ++k) ups.SetSetting(321 + k, raw[k]);
      ups.SetSetting(320, 6000);  // the same block, not a capacity
      ups.SetSetting(325, 6000);
      ups.SetSetting(361, 6000);  // another block
      ReadOnce(framing, type);
      const bool va = type == 5 || type == 7 || type == 8;
      const std::uint16_t want[] = {static_cast<std::uint16_t>(va ? 6 : 6000),
                                    static_cast<std::uint16_t>(va ? 6 : 6999),
                                    static_cast<std::uint16_t>(va ? 0 : 999),
                                    static_cast<std::uint16_t>(va ? 65 : 65535)};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(state.img.SettingImage[321 + k], want[k]) << 321 + k;
      EXPECT_EQ(state.img.SettingImage[320], 6000);
      EXPECT_EQ(state.img.SettingImage[325], 6000);
      EXPECT_EQ(state.img.SettingImage[361], 6000);
      link.Disconnect();
    }
  }
}

// A read whose first block is rejected is not divided twice when the retry is accepted, and a
// given-up first block keeps the kVA words already held.
TEST_F(SettingsReadTest, CapacitiesAreDividedOnlyOnTheAcceptedReply) {
  ups.SetTypeCode(8);  // UpsType 7
  ups.SetSetting(321, 20000);
  ups.FailNextReplies(301, 1);
  ReadOnce(Framing::Rtu, 7);
  EXPECT_EQ(state.img.SettingImage[321], 20);
  // Read again: every reply of the first block fails; the word stays 20, not 0.
  link.Disconnect();
  hooks.settingDisplay = 0;
  ups.FailNextReplies(301, 5);
  ReadOnce(Framing::Rtu, 7);
  EXPECT_EQ(state.img.SettingImage[321], 20);
}

}  // namespace
}  // namespace vixa::test
