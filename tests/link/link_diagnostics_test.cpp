// The link's own account of why it fails: the classification of refused replies, the reason
// text built from the counts, and the counts the link keeps against the simulated UPS in its
// failure modes (in-process port, virtual time).
#include "link/link_diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/reply_check.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_form_controls.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/link_texts.h"

namespace vixa::test {
namespace {

// Every reply in the classification tests is parsed and classified against this address; frames
// built for address 7 or 9 stand for another device answering.
constexpr std::uint8_t kAddr = 1;
// Register count each read request asks for, so a valid read reply carries 2 * 2 = 4 data bytes
// and the expected reply length follows from it.
constexpr std::uint16_t kCount = 2;

// The fixed part of a reason text: everything before its count.
std::string Stem(const LocalText& text, int lang) {
  // The text is taken in the given language, so the stem matches what Reason builds in that
  // language.
  const std::string s = text.Str(lang);
  // Cuts at the "{}" placeholder where the count is put in; a text without one yields npos, so the
  // whole text is kept.
  return s.substr(0, s.find("{}"));
}

Bytes ReadReplyPdu(std::uint8_t address, std::uint8_t function) {
  // Address, function, byte count (2 bytes per register, so 4), then two registers' worth of data,
  // before any framing or checksum is added.
  return {address, function, 2 * kCount, 0x12, 0x34, 0x56, 0x78};
}

// Flips one bit of the checksum at the end of a frame.
Bytes WithBadCheck(Bytes frame, Framing f) {
  if (f == Framing::Rtu) {
    // An RTU frame ends with its CRC bytes, so changing the last byte leaves the frame's length
    // and layout intact and only spoils the check.
    frame.back() ^= 0x01;
  } else {
    // An ASCII frame ends with the two hex digits of its LRC and then CR LF, so size - 3 is the
    // last checksum digit.
    std::uint8_t& digit = frame[frame.size() - 3];
    // Any digit other than '0' becomes '0' and '0' becomes '1', so the digit always changes and
    // stays a valid hex character.
    digit = digit == '0' ? '1' : '0';
  }
  return frame;
}

struct ClassifyCase {
  std::string name;
  Framing framing;
  Bytes rx;
  ReplyFault expected;
};

// Builds the same set of replies for both framings, each paired with the fault the classifier must
// report when a read of kCount registers from kAddr is expected.
std::vector<ClassifyCase> ClassifyCases() {
  std::vector<ClassifyCase> cases;
  for (Framing f : {Framing::Rtu, Framing::Ascii}) {
    const std::string p = f == Framing::Rtu ? "Rtu" : "Ascii";
    const Bytes good = EncodeFrame(ReadReplyPdu(kAddr, kFuncReadData), f);
    // Dropping three bytes removes the checksum (and CR LF in ASCII), leaving a frame too short to
    // check.
    Bytes truncated(good.begin(), good.end() - 3);
    // A frame with a correct checksum that announces 2 data bytes where 4 are expected, so its
    // length is the only thing wrong.
    Bytes wrongCount = EncodeFrame({kAddr, kFuncReadData, 2, 0x12, 0x34}, f);
    cases.push_back({p + "Accepted", f, good, ReplyFault::None});
    cases.push_back({p + "Empty", f, {}, ReplyFault::NoReply});
    cases.push_back({p + "BadCheck", f, WithBadCheck(good, f), ReplyFault::BadChecksum});
    cases.push_back({p + "OtherAddress", f, EncodeFrame(ReadReplyPdu(7, kFuncReadData), f),
                     ReplyFault::WrongAddress});
    cases.push_back({p + "Exception", f, BuildExceptionReply(kAddr, kFuncReadData, 4, f),
                     ReplyFault::Exception});
    // The address is judged before the exception flag, so another device's exception counts as a
    // wrong address, not as an exception.
    cases.push_back({p + "ExceptionOfOtherSlave", f, BuildExceptionReply(9, kFuncReadData, 4, f),
                     ReplyFault::WrongAddress});
    // The checksum is judged before the exception flag: a damaged exception reply counts as line
    // damage.
    cases.push_back({p + "BadCheckException", f,
                     WithBadCheck(BuildExceptionReply(kAddr, kFuncReadData, 4, f), f),
                     ReplyFault::BadChecksum});
    cases.push_back({p + "Truncated", f, truncated, ReplyFault::Garbled});
    cases.push_back({p + "WrongFunction", f, EncodeFrame(ReadReplyPdu(kAddr, kFuncReadStatus), f),
                     ReplyFault::Garbled});
    cases.push_back({p + "ShortValidFrame", f, wrongCount, ReplyFault::Garbled});
    // Bytes with no frame structure at all, as a wrong baud rate or noise would produce.
    cases.push_back({p + "LineNoise", f, {0x00, 0xFF, 0x13}, ReplyFault::Garbled});
  }
  // ASCII only: the markers are there but a character is not hex.
  Bytes nonHex = EncodeFrame(ReadReplyPdu(kAddr, kFuncReadData), Framing::Ascii);
  // After ':' come the address at 1-2, the function at 3-4 and the byte count at 5-6, so index 6
  // is the count's low digit.
  nonHex[6] = 'G';  // the byte count 04 reads as 0G
  cases.push_back({"AsciiNonHexCharacter", Framing::Ascii, nonHex, ReplyFault::Garbled});
  return cases;
}

TEST(ClassifyReply, TellsTheRefusedRepliesApart) {
  for (const ClassifyCase& c : ClassifyCases()) {
    // The parser's status is passed to ClassifyReply along with the raw bytes and the length a
    // full reply should have, so the classifier can tell why a reply was refused.
    const BlockReply parsed = ParseReadResponse(c.rx, kAddr, kFuncReadData, kCount, c.framing);
    EXPECT_EQ(ClassifyReply(parsed.status, c.rx, ReadResponseLength(kCount, c.framing), kAddr,
                            kFuncReadData, c.framing),
              c.expected)
        << c.name;
  }
}

TEST(ClassifyReply, RecordExceptionEndingADownloadIsAnAnswer) {
  for (Framing f : {Framing::Rtu, Framing::Ascii}) {
    // Exception code 2 to a history-log request is how the UPS reports that there are no more
    // records.
    const Bytes rx = BuildExceptionReply(kAddr, kFuncHislog, 2, f);
    const HislogReply parsed = ParseHislogResponse(rx, kAddr, f);
    ASSERT_EQ(parsed.status, RxStatus::NoRecord);
    // A no-record reply answers the request, so it must not be counted as a fault that would
    // darken the link's reason text.
    EXPECT_EQ(ClassifyReply(parsed.status, rx, HislogResponseLength(f), kAddr, kFuncHislog, f),
              ReplyFault::None);
  }
}

TEST(LinkDiagnosticsReason, MostFrequentFaultSinceTheLastGoodReplyWithItsCount) {
  LinkDiagnostics d;
  // Nothing counted yet: the reason is empty.
  EXPECT_EQ(d.Reason(kLangEn), "");
  d.CountReply(ReplyFault::NoReply);
  d.CountReply(ReplyFault::NoReply);
  d.CountReply(ReplyFault::BadChecksum);
  EXPECT_EQ(d.MainFault(), ReplyFault::NoReply);
  EXPECT_EQ(d.Reason(kLangEn), "No reply from the UPS (2 requests unanswered)");
  EXPECT_EQ(d.Reason(kLangCn), "UPS无应答（2次请求未获回复）");
  EXPECT_EQ(d.Reason(kLangCht), "UPS無應答（2次請求未獲回覆）");
  // A good reply starts the account afresh; the totals stay.
  d.CountReply(ReplyFault::None);
  // A good reply clears the counts since the last good reply, which is what MainFault and Reason
  // look at; Count and GoodReplies keep totals.
  EXPECT_EQ(d.MainFault(), ReplyFault::None);
  EXPECT_EQ(d.Reason(kLangEn), "");
  EXPECT_EQ(d.Count(ReplyFault::NoReply), 2);
  EXPECT_EQ(d.GoodReplies(), 1);
  // Equal counts: the more telling fault is named.
  d.CountReply(ReplyFault::NoReply);
  d.CountReply(ReplyFault::WrongAddress);
  // NoReply and WrongAddress both stand at 1 since the good reply, and the tie goes to
  // WrongAddress.
  EXPECT_EQ(d.MainFault(), ReplyFault::WrongAddress);
  d.CountReply(ReplyFault::Garbled);
  d.CountReply(ReplyFault::Garbled);
  // Garbled at 2 now outnumbers each of the others at 1.
  EXPECT_EQ(d.MainFault(), ReplyFault::Garbled);
  EXPECT_EQ(d.Reason(kLangEn),
            "Replies of the wrong length or garbled (2): check the baud rate and protocol");
}

// A noisy line corrupts some replies and, by corrupting the requests, leaves others unanswered.
// Silence alone, a wrong rate (garbled only) and a bad checksum alone keep their own names.
TEST(LinkDiagnosticsReason, DamageOnTheLineIsNamedWhenItDominates) {
  // Counts of unanswered, bad-checksum and garbled replies fed in that order, with the reason
  // expected after them.
  struct Case {
    int silent, checksum, garbled;
    const char* reason;
  } cases[] = {
      {53, 30, 25,
       "Replies damaged on the line (55 damaged, 53 unanswered): check the cable, its screen "
       "and termination"},
      {4, 2, 2,
       "Replies damaged on the line (4 damaged, 4 unanswered): check the cable, its screen and "
       "termination"},
      {0, 3, 1,
       "Replies damaged on the line (4 damaged, 0 unanswered): check the cable, its screen and "
       "termination"},
      {5, 2, 2, "No reply from the UPS (5 requests unanswered)"},
      {2, 1, 0, "No reply from the UPS (2 requests unanswered)"},
      {0, 0, 6, "Replies of the wrong length or garbled (6): check the baud rate and protocol"},
      {0, 6, 0, "Replies with a bad checksum (6): check the line for noise"},
      {1, 6, 0, "Replies with a bad checksum (6): check the line for noise"},
  };
  // In these cases the damaged count is checksum plus garbled, e.g. 30 + 25 = 55; damage is named
  // when both kinds occur and the damaged count is at least the unanswered one, as in 4 against 4,
  // but not 4 against 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    LinkDiagnostics d;
    for (int i = 0; i < c.silent; ++i) d.CountReply(ReplyFault::NoReply);
    for (int i = 0; i < c.checksum; ++i) d.CountReply(ReplyFault::BadChecksum);
    for (int i = 0; i < c.garbled; ++i) d.CountReply(ReplyFault::Garbled);
    EXPECT_EQ(d.Reason(kLangEn), c.reason);
  }
  // Three unanswered against 2 + 1 = 3 damaged: damage is named in the other languages as well.
  LinkDiagnostics d;
  for (int i = 0; i < 3; ++i) d.CountReply(ReplyFault::NoReply);
  for (int i = 0; i < 2; ++i) d.CountReply(ReplyFault::BadChecksum);
  d.CountReply(ReplyFault::Garbled);
  EXPECT_EQ(d.Reason(kLangCn), "应答在线路上受损（3次受损，3次无应答），请检查电缆、屏蔽和终端电阻");
  EXPECT_EQ(d.Reason(kLangCht), "應答在線路上受損（3次受損，3次無應答），請檢查電纜、屏蔽和終端電阻");
  // A good reply starts afresh; an exception from the UPS is no line damage.
  d.CountReply(ReplyFault::None);
  d.CountReply(ReplyFault::Exception);
  // Only the exception is counted since the good reply, and it is reported under its own name.
  EXPECT_EQ(d.Reason(kLangEn), "Exception replies from the UPS (1)");
}

TEST(LinkDiagnosticsReason, LinkLossLeadsTheReason) {
  LinkDiagnostics d;
  for (int i = 0; i < 3; ++i) d.CountGoodCycle();
  d.CountLinkLoss();
  // GoodCyclesAtLoss keeps the count taken at the loss, 3, while GoodCycles goes on to 4.
  d.CountGoodCycle();  // later cycles do not change the count at the loss
  EXPECT_EQ(d.LinkLosses(), 1);
  EXPECT_EQ(d.GoodCyclesAtLoss(), 3);
  EXPECT_EQ(d.Reason(kLangEn), "Link lost after 3 good cycles");
  d.CountReply(ReplyFault::Exception);
  // The link loss leads and the current fault follows after a semicolon.
  EXPECT_EQ(d.Reason(kLangEn), "Link lost after 3 good cycles; Exception replies from the UPS (1)");
  EXPECT_EQ(d.Reason(kLangCn), "通讯在3个正常周期后中断；UPS返回异常应答（1次）");
  // Reset clears the loss and the cycle counts as well as the fault counts.
  d.Reset();
  EXPECT_EQ(d.Reason(kLangEn), "");
  EXPECT_EQ(d.GoodCycles(), 0);
}

// ---- the link against the simulated UPS ------------------------------------------------------

struct ResettingHooks : LinkHooks {
  explicit ResettingHooks(MonitorLink& l) : link(l) {}
  // The fixture calls this once after InitControls, so the link starts from reset polling state.
  void FormStrInit() override { link.ResetPollingState(); }
  void CycleEnded() override { ++cycles; }
  MonitorLink& link;
  int cycles = 0;
};

class SimLink : public ::testing::Test {
 protected:
  // Members are built in declaration order, so ups exists before port is built from it; port's
  // address goes into state in the body, after every member exists.
  SimLink() : link(state), hooks(link) {
    state.ComPort1 = &port;
    state.hooks = &hooks;
    state.LanguageIndex = kLangEn;
    link.InitControls();
    hooks.FormStrInit();
  }
  void Connect(int baudItem, Framing framing) {
    // Item 3 of the baud list is 9600 in these tests; protocol item 1 selects RTU and 0 ASCII.
    state.ui[ctl::ComboBox1].itemIndex = baudItem;
    state.ui[ctl::ComboBoxProto].itemIndex = framing == Framing::Rtu ? 1 : 0;
    // Ten entries make UPS type index 2 a valid choice.
    state.ui[ctl::ComboBoxUpsType].items.resize(10, "type");
    state.ui[ctl::ComboBoxUpsType].itemIndex = 2;
    state.ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    link.ButtonConnectClick();
    ASSERT_TRUE(port.IsOpen());
  }
  void Ticks(int n) {
    // Each tick moves the simulated port's clock forward by 50 before the link pumps the port and
    // runs its scheduler.
    for (int i = 0; i < n; ++i) {
      port.Advance(50);
      link.PumpAndTick();
    }
  }
  const LinkDiagnostics& Diag() const { return link.Diagnostics(); }

  AppState state;
  MonitorLink link;
  ResettingHooks hooks;
  sim::SimUps ups;
  sim::SimPort port{ups};
};

struct FailCase {
  const char* name;
  sim::FailMode mode;
  ReplyFault fault;
  const LocalText* text;
};

TEST_F(SimLink, EachFailureModeOfTheUpsIsNamed) {
  const FailCase cases[] = {
      {"silent", sim::FailMode::Silent, ReplyFault::NoReply, &LinkNoReplyText},
      {"wrong-address", sim::FailMode::WrongAddress, ReplyFault::WrongAddress,
       &LinkWrongAddressText},
      {"bad-checksum", sim::FailMode::BadChecksum, ReplyFault::BadChecksum, &LinkBadChecksumText},
      {"exception", sim::FailMode::ExceptionReply, ReplyFault::Exception, &LinkExceptionText},
  };
  for (Framing f : {Framing::Ascii, Framing::Rtu}) {
    for (const FailCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (f == Framing::Rtu ? " rtu" : " ascii"));
      // Each case starts from a disconnected link so the new failure mode applies from the first
      // request.
      link.Disconnect();
      ups.SetFailMode(c.mode);
      Connect(3, f);  // 9600
      Ticks(200);
      EXPECT_FALSE(state.link.LinkOk);
      EXPECT_EQ(Diag().GoodReplies(), 0);
      EXPECT_EQ(Diag().MainFault(), c.fault);
      // Every request so far failed the same way: the settings blocks, then the cycles.
      EXPECT_GE(Diag().Count(c.fault), 6);
      // Equal totals and counts since the last good reply show that no good reply came at all.
      EXPECT_EQ(Diag().CountSinceGood(c.fault), Diag().Count(c.fault));
      const std::string reason = Diag().Reason(kLangEn);
      EXPECT_EQ(reason.rfind(Stem(*c.text, kLangEn), 0), 0u) << reason;
      // The count in the reason follows an opening parenthesis, as in "(2 requests unanswered)".
      EXPECT_NE(reason.find("(" + std::to_string(Diag().Count(c.fault))), std::string::npos)
          << reason;
      // The status bar tells the same as its tool tip.
      EXPECT_EQ(state.ui.Get(ctl::StatusBar1).hint, reason);
    }
  }
}

TEST_F(SimLink, RateSearchAgainstAWrongRateCountsGarbledReplies) {
  // The UPS listens only at 38400 while the link stays at 9600.
  ups.SetHeldBaud(38400);
  ups.SetWrongRateReply(sim::WrongRateReply::Garbage);
  Connect(3, Framing::Ascii);  // fixed 9600: every reply is line garbage
  Ticks(200);
  EXPECT_EQ(Diag().MainFault(), ReplyFault::Garbled);
  EXPECT_EQ(state.ui.Get(ctl::StatusBar1).hint.rfind(Stem(LinkGarbledText, kLangEn), 0), 0u);
}

TEST_F(SimLink, LinkLostAfterGoodCyclesWhenTheUpsFallsSilent) {
  Connect(3, Framing::Rtu);
  // At most 1000 ticks, so a link that never cycles fails the assertion instead of hanging the
  // test.
  for (int i = 0; i < 1000 && hooks.cycles < 3; ++i) Ticks(1);
  ASSERT_EQ(hooks.cycles, 3);
  EXPECT_TRUE(state.link.LinkOk);
  EXPECT_EQ(Diag().GoodCycles(), 3);
  EXPECT_EQ(Diag().LinkLosses(), 0);
  EXPECT_EQ(state.ui.Get(ctl::StatusBar1).hint, "");  // the link is up: nothing to explain
  const int good = Diag().GoodReplies();
  EXPECT_GE(good, 3 + 3 * 3);  // the settings blocks and three cycles of three blocks

  ups.SetFailMode(sim::FailMode::Silent);
  // The UPS stops answering; the loop ends at the first link loss or after 400 ticks.
  for (int i = 0; i < 400 && Diag().LinkLosses() == 0; ++i) Ticks(1);
  ASSERT_EQ(Diag().LinkLosses(), 1);
  EXPECT_FALSE(state.link.LinkOk);
  EXPECT_EQ(Diag().GoodCyclesAtLoss(), 3);
  // No reply came after the UPS fell silent, so the good-reply total is unchanged.
  EXPECT_EQ(Diag().GoodReplies(), good);
  Ticks(1);
  const std::string hint = state.ui.Get(ctl::StatusBar1).hint;
  EXPECT_EQ(hint.rfind("Link lost after 3 good cycles; No reply from the UPS (", 0), 0u) << hint;

  // The UPS answers again: the link comes back and the tool tip goes.
  ups.SetFailMode(sim::FailMode::Normal);
  // The link is expected back within 400 ticks once the UPS answers normally again.
  for (int i = 0; i < 400 && !state.link.LinkOk; ++i) Ticks(1);
  ASSERT_TRUE(state.link.LinkOk);
  Ticks(1);
  EXPECT_EQ(state.ui.Get(ctl::StatusBar1).hint, "");
  // The loss count is a total and stays at 1 after the link recovers.
  EXPECT_EQ(Diag().LinkLosses(), 1);
}

}  // namespace
}  // namespace vixa::test
