// The history page on the monitoring link with the simulated UPS: start, progress, the grid rows,
// the end of a download (count reached, no such record, cancel, a record that stays bad), saving
// the grid, and records numbered beyond the grid's first 999 rows.
#include "records/hislog_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "link/comm_state.h"
#include "link/link_fixture.h"
#include "model/controls/record_controls.h"
#include "texts/caption_texts.h"
#include "texts/record_texts.h"

namespace vixa::test {
namespace {

// Binary read, so the byte comparisons against the golden file see CR LF and GBK bytes unchanged.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The link's hooks with the history page behind the record hand-over.
struct PageHooks : CountingHooks {
  // The page is held by reference; the fixture declares page before pageHooks, so the page is
  // built first and outlives these hooks.
  PageHooks(MonitorLink& l, HislogPage& p) : CountingHooks(l), page(p) {}
  // Counting each handed-over record lets a test stop at a chosen point of a download, as the
  // cancel test does after four.
  void OneHislogDeal(const std::uint8_t* r) override {
    ++hislogRecords;
    page.OneHislogDeal(r);
  }
  // The base texts are set first, then the page's, so the grid header and notice follow the
  // language selected at the time of the call.
  void FormStrInit() override {
    CountingHooks::FormStrInit();
    page.HislogTextInit();
  }
  HislogPage& page;
};

constexpr int kModelB = 1;
constexpr int kModelG = 6;

class HislogPageTest : public LinkTest {
 protected:
  HislogPageTest() {
    state.LanguageIndex = kLangEn;
    state.hooks = &pageHooks;
    // Running FormStrInit here puts the grid header in place before any download; the save test
    // relies on it before it connects.
    pageHooks.FormStrInit();
  }

  // Connects with UPS type `type` and waits for the first acquisition cycle.
  void Ready(int type = kModelB, Framing framing = Framing::Ascii) {
    ups.SetTypeCode(sim::CodeForUpsType(type));
    Connect(3, framing, type + 1);
    // Resetting the counter after connecting makes the wait see an acquisition cycle of this
    // connection, not one counted earlier.
    pageHooks.dataFlash = 0;
    ASSERT_TRUE(TickUntil([&] { return pageHooks.dataFlash >= 1; }));
  }
  const Control& Grid() const { return state.ui.Get(ctl::StringGridHislog); }
  std::string Cell(int col, int row) const { return Grid().Cell(col, row); }
  std::string Notice() const { return state.ui.Get(ctl::Label2).caption; }
  std::string Finished() const {
    // Index 1 of the notice is the finished text; index 0 is the waiting text, which also comes
    // back after a cancel.
    return std::string(TwoStateText(TwoState::HislogNotice, state.LanguageIndex, 1));
  }
  std::string Waiting() const {
    return std::string(TwoStateText(TwoState::HislogNotice, state.LanguageIndex, 0));
  }
  // HislogActive is zero once no download is running, whichever way it ended.
  bool Idle() const { return link.Records().HislogActive() == 0; }
  int HistoryRequests() const {
    int n = 0;
    // 0x66 is the history request function, so this counts every history request, retries
    // included.
    for (std::size_t i = 0; i < port.sent.size(); ++i) n += SentFunction(i) == 0x66;
    return n;
  }
  std::string TempPath(const char* name) const {
    return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
  }

  HislogPage page{state, link};
  PageHooks pageHooks{link, page};
};

sim::HistoryEvent Event(int code, int action, int sub) {
  sim::HistoryEvent e;
  e.code = code;
  e.action = action;
  e.subIndex = sub;
  e.time = {2015, 3, 4, 9, 5, 7};
  // 65597 s is 18 h 13 min 17 s, the "00018:13:17" shown by running-time types; calendar types
  // show the fixed date instead.
  e.runSeconds = 65597;
  return e;
}

TEST_F(HislogPageTest, FullDownloadInBothFramings) {
  for (const Framing framing : {Framing::Ascii, Framing::Rtu}) {
    SCOPED_TRACE(framing == Framing::Rtu ? "RTU" : "ASCII");
    std::vector<sim::HistoryRecord> h;
    // Record i has code 47+i, action i%2 and sub-index i, so row 1 is code 47 cleared with
    // sub-index 0 (name alone) and row 4 is code 50 set with sub-index 3.
    for (int i = 0; i < 6; ++i) h.push_back(sim::EncodeHistory(kModelG, Event(47 + i, i % 2, i)));
    ups.SetHistory(h);
    Ready(kModelG, framing);
    port.sent.clear();
    page.ButtonDownloadClick();
    EXPECT_EQ(link.Sched().CommState(), kCommHislog);
    EXPECT_EQ(state.ui.Get(ctl::ButtonDownload).caption, "Cancel");
    EXPECT_EQ(Notice(), Waiting());
    EXPECT_TRUE(state.ui.Get(ctl::ProgressBarDownload).visible);
    Tick();
    // The first request asks for record 1, five registers.
    ASSERT_FALSE(port.sent.empty());
    // The ASCII request ends in LRC 93: the bytes 01+66+00+01+00+05 sum to 0x6D, whose two's
    // complement is 0x93.
    const Bytes expected = framing == Framing::Ascii
                               ? Bytes{':', '0', '1', '6', '6', '0', '0', '0', '1', '0',
                                       '0', '0', '5', '9', '3', '\r', '\n'}
                               : BuildHislogRequest(1, 1, Framing::Rtu);
    EXPECT_EQ(port.sent[0].frame, expected);
    ASSERT_TRUE(TickUntil([&] { return Idle(); }));
    EXPECT_EQ(HistoryRequests(), 6);
    EXPECT_EQ(Cell(0, 1), "1");
    EXPECT_EQ(Cell(1, 1), "47");
    EXPECT_EQ(Cell(2, 1), "REC Fail");
    EXPECT_EQ(Cell(3, 1), "Clear");
    EXPECT_EQ(Cell(4, 1), "00018:13:17");
    EXPECT_EQ(Cell(2, 4), "03#INV Fail");
    EXPECT_EQ(Cell(3, 4), "Set");
    EXPECT_EQ(Cell(0, 6), "6");
    EXPECT_EQ(Cell(0, 7), "");
    EXPECT_EQ(Cell(0, 0), "Num.");
    EXPECT_EQ(Notice(), Finished());
    EXPECT_EQ(state.ui.Get(ctl::ButtonDownload).caption, "Download");
    EXPECT_FALSE(state.ui.Get(ctl::ProgressBarDownload).visible);
    EXPECT_EQ(link.Sched().CommState(), kCommIdle);
    EXPECT_EQ(link.Records().HislogEnd(), RecordEnd::Finished);
    // Polling resumes.
    const int flashes = pageHooks.dataFlash;
    ASSERT_TRUE(TickUntil([&] { return pageHooks.dataFlash > flashes; }, 200));
    // Closing the link lets the next framing's Ready connect afresh.
    link.ButtonConnectClick();  // disconnect for the next framing
  }
}

TEST_F(HislogPageTest, FirstReplyWithCountZeroShowsRecordOneThenEnds) {
  Ready();
  // Every history request gets one fixed reply: record bytes that decode to code 47, Set, followed
  // by a record count of zero, so the page stops after record one. f[3] and f[4] are the
  // function's two hex characters, after ':' and the address.
  port.responder = [this](const Bytes& f, int baud) -> Bytes {
    if (f.size() > 4 && f[3] == '6' && f[4] == '6') {
      const Bytes pdu = {1, 0x66, 0x0A, 0x0B, 0xD0, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15, 0x00, 0x00};
      return EncodeFrame(pdu, Framing::Ascii);
    }
    return sim::AnswerOnLine(ups, f, baud, noise).value_or(Bytes{});
  };
  port.sent.clear();
  page.ButtonDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }));
  EXPECT_EQ(HistoryRequests(), 1);
  EXPECT_EQ(Cell(2, 1), "REC Fail");
  EXPECT_EQ(Notice(), Finished());
}

TEST_F(HislogPageTest, ExceptionToRecordOneEndsWithAnEmptyGrid) {
  // With an empty history the simulator answers record 1 with an exception, and the download still
  // ends as finished.
  ups.SetHistory({});
  Ready();
  port.sent.clear();
  page.ButtonDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }));
  EXPECT_EQ(HistoryRequests(), 1);
  EXPECT_EQ(Cell(0, 0), "Num.");
  for (int row = 1; row < kHislogGridRows; ++row) ASSERT_EQ(Cell(0, row), "") << row;
  EXPECT_EQ(Notice(), Finished());
  EXPECT_EQ(link.Records().HislogEnd(), RecordEnd::Finished);
}

TEST_F(HislogPageTest, CancelKeepsRowsAndPollingResumes) {
  // Fifty records keep the download running when the second click cancels it after four.
  ups.SetHistory(std::vector<sim::HistoryRecord>(50, sim::EncodeHistory(kModelB, Event(10, 1, 0))));
  Ready();
  page.ButtonDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return pageHooks.hislogRecords == 4; }));
  page.ButtonDownloadClick();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(link.Records().HislogEnd(), RecordEnd::Cancelled);
  EXPECT_EQ(state.ui.Get(ctl::ButtonDownload).caption, "Download");
  // A cancel restores the waiting notice, not the finished one, while the rows already filled
  // stay.
  EXPECT_EQ(Notice(), Waiting());
  EXPECT_FALSE(state.ui.Get(ctl::ProgressBarDownload).visible);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  EXPECT_EQ(Cell(2, 4), "EPO");
  EXPECT_EQ(Cell(2, 5), "");
  const int requests = HistoryRequests();
  const int flashes = pageHooks.dataFlash;
  ASSERT_TRUE(TickUntil([&] { return pageHooks.dataFlash > flashes; }, 200));
  // The request count stays the same after polling resumes, so the cancelled download sends
  // nothing more.
  EXPECT_EQ(HistoryRequests(), requests);
}

TEST_F(HislogPageTest, PortClosedClickDoesNothing) {
  // Without Ready the port is closed, so the click starts nothing and the caption never turns to
  // Cancel.
  page.ButtonDownloadClick();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  EXPECT_NE(state.ui.Get(ctl::ButtonDownload).caption, "Cancel");
}

// A record whose every reply is bad no longer holds the link for good: past ten consecutive
// failures the download ends with a message, the rows already filled stay, polling resumes.
TEST_F(HislogPageTest, RecordThatStaysBadEndsTheDownload) {
  for (const int lang : {kLangEn, kLangCn, kLangCht}) {
    SCOPED_TRACE(lang);
    state.LanguageIndex = lang;
    ups.SetHistory(std::vector<sim::HistoryRecord>(6, sim::EncodeHistory(kModelB, Event(10, 1, 0))));
    // Every reply for record 3 is spoiled, so records 1 and 2 fill their rows and record 3 is
    // retried until the fail limit is passed.
    ups.GarbleRecord(0x66, 3);
    Ready();
    state.ui.TakeMessages();
    port.sent.clear();
    page.ButtonDownloadClick();
    ASSERT_TRUE(TickUntil([&] { return Idle(); }, 4000));
    EXPECT_EQ(link.Records().HislogEnd(), RecordEnd::Aborted);
    EXPECT_EQ(link.Records().HislogAbortedRecord(), 3);
    // Records 1 and 2, then eleven requests for record 3.
    EXPECT_EQ(HistoryRequests(), 2 + kRecordFailLimit + 1);
    // Record 2's name in each language shows that rows filled before the bad record are kept.
    EXPECT_EQ(Cell(2, 2), lang == kLangEn ? "EPO" : lang == kLangCn ? "紧急关机" : "緊急關機");
    EXPECT_EQ(Cell(0, 3), "");
    EXPECT_EQ(Notice(), HislogAbortText(lang, 3));
    const auto messages = state.ui.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, HislogAbortText(lang, 3));
    // Both the notice and the message carry the bad record's number.
    EXPECT_NE(messages[0].text.find('3'), std::string::npos);
    EXPECT_EQ(link.Sched().CommState(), kCommIdle);
    EXPECT_FALSE(state.ui.Get(ctl::ProgressBarDownload).visible);
    // Polling takes the link again and finds the UPS.
    const int flashes = pageHooks.dataFlash;
    ASSERT_TRUE(TickUntil([&] { return pageHooks.dataFlash > flashes; }, 200));
    EXPECT_TRUE(state.link.LinkOk);
    // Garbling is switched off and the link closed, so the next language starts from a plain
    // simulator and a fresh connection.
    ups.GarbleRecord(0x66, 0);
    link.ButtonConnectClick();
  }
}

TEST_F(HislogPageTest, TenBadRepliesAreStillRetried) {
  ups.SetHistory(std::vector<sim::HistoryRecord>(4, sim::EncodeHistory(kModelB, Event(10, 1, 0))));
  Ready();
  // Exactly kRecordFailLimit bad replies: the download only ends on failures past the limit, so
  // the next try of record 2 succeeds and all four records arrive.
  int badLeft = kRecordFailLimit;
  port.responder = [&](const Bytes& f, int baud) -> Bytes {
    Bytes reply = sim::AnswerOnLine(ups, f, baud, noise).value_or(Bytes{});
    // Record 2's first ten replies lose their last character.
    if (f.size() > 12 && f[3] == '6' && f[4] == '6' && f[7] == '0' && f[8] == '2' && badLeft > 0) {
      --badLeft;
      reply.pop_back();
    }
    return reply;
  };
  page.ButtonDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }, 4000));
  EXPECT_EQ(badLeft, 0);
  EXPECT_EQ(link.Records().HislogEnd(), RecordEnd::Finished);
  EXPECT_EQ(Cell(0, 4), "4");
  EXPECT_EQ(Notice(), Finished());
}

// Records numbered above 999 get rows of their own: the grid grows.
TEST_F(HislogPageTest, RecordsAbove999GrowTheGrid) {
  Ready();
  constexpr int kTotal = 1003;
  // Requests past record 1003 are answered with exception 0xE6 (0x66 with bit 7 set) and code 2;
  // the others get the record followed by a count of 1003.
  port.responder = [&](const Bytes& f, int baud) -> Bytes {
    const auto pdu = DecodeFrame(f, Framing::Ascii);
    if (pdu && pdu->size() == 6 && (*pdu)[1] == 0x66) {
      const int n = ((*pdu)[2] << 8) | (*pdu)[3];
      if (n > kTotal) return EncodeFrame(Bytes{1, 0xE6, 2}, Framing::Ascii);
      // n % 198 keeps every code within the named range 0 to 197.
      const sim::HistoryRecord r = sim::EncodeHistory(kModelB, Event(n % 198, 1, 0));
      // Address, function, byte count, the record, then the record count.
      Bytes reply(3 + r.size() + 2);
      reply[0] = 1;
      reply[1] = 0x66;
      reply[2] = 0x0A;
      std::copy(r.begin(), r.end(), reply.begin() + 3);
      reply[reply.size() - 2] = static_cast<std::uint8_t>(kTotal >> 8);
      reply[reply.size() - 1] = static_cast<std::uint8_t>(kTotal & 0xFF);
      return EncodeFrame(reply, Framing::Ascii);
    }
    return sim::AnswerOnLine(ups, f, baud, noise).value_or(Bytes{});
  };
  page.ButtonDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }, 20000));
  // 1004 rows: the header plus one row for each of the 1003 records, beyond the grid's usual size.
  EXPECT_EQ(Grid().rowCount, kTotal + 1);
  EXPECT_EQ(Cell(0, 999), "999");
  EXPECT_EQ(Cell(0, 1003), "1003");
  EXPECT_EQ(Cell(1, 1003), std::to_string(1003 % 198));
  const std::string path = TempPath("big.csv");
  ASSERT_EQ(page.ButtonSaveClick(path), path);
  const std::string text = ReadAll(path);
  std::size_t lines = 0;
  // Counting CR LF pairs gives one line per grid row, header included.
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
  EXPECT_EQ(lines, static_cast<std::size_t>(kTotal + 1));
  std::remove(path.c_str());
  // The next download starts again from the grid's own size.
  page.ButtonDownloadClick();
  EXPECT_EQ(Grid().rowCount, kHislogGridRows);
  page.ButtonDownloadClick();
}

TEST_F(HislogPageTest, SavedFileMatchesTheGbkGolden) {
  state.LanguageIndex = kLangCn;
  // FormStrInit runs again after the switch to Chinese so the header and names are Chinese before
  // any row is filled.
  pageHooks.FormStrInit();
  ups.SetHistory({sim::EncodeHistory(kModelB, Event(47, 1, 0)),
                  sim::EncodeHistory(kModelB, Event(10, 0, 3)),
                  sim::EncodeHistory(kModelB, Event(200, 1, 0))});
  Ready();
  page.ButtonDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }));
  const std::string path = TempPath("HisLog.CSV");
  const std::string saved = page.ButtonSaveClick(path);
  // The extension is forced to lowercase .csv, and the path returned is the one actually written.
  ASSERT_EQ(saved, TempPath("HisLog.csv"));
  EXPECT_EQ(ReadAll(saved), ReadAll(UPSVIXA_SOURCE_DIR "/tests/records/data/hislog_cn_golden.csv"));
  std::remove(saved.c_str());
}

TEST_F(HislogPageTest, SaveBeforeAndDuringADownload) {
  const std::string path = TempPath("empty.csv");
  // Before any download the grid holds the header and kHislogGridRows-1 empty rows, each written
  // as four commas.
  ASSERT_EQ(page.ButtonSaveClick(path), path);
  std::string expected = "Num.,ID,EventLog,Action,DateAndTime\r\n";
  for (int i = 1; i < kHislogGridRows; ++i) expected += ",,,,\r\n";
  EXPECT_EQ(ReadAll(path), expected);

  ups.SetHistory(std::vector<sim::HistoryRecord>(30, sim::EncodeHistory(kModelB, Event(47, 1, 0))));
  Ready();
  page.ButtonDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return pageHooks.hislogRecords == 2; }));
  ASSERT_EQ(page.ButtonSaveClick(path), path);
  const std::string text = ReadAll(path);
  // Rows 1 and 2 are filled and row 3 is still empty while the download keeps running; name and
  // date are quoted for their spaces.
  EXPECT_NE(text.find("\r\n2,47,\"REC Fail\",Set,\"2015-03-04 09:05:07\"\r\n,,,,\r\n"),
            std::string::npos);
  EXPECT_FALSE(Idle());
  std::remove(path.c_str());

  // A file that cannot be created: the message names it, nothing else changes.
  state.ui.TakeMessages();
  // An empty return means nothing was written; exactly one message is raised, starting with the
  // error text.
  EXPECT_EQ(page.ButtonSaveClick(TempPath("missing") + "/x.csv"), "");
  const auto messages = state.ui.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.rfind("Cannot create file", 0), 0u);
}

TEST_F(HislogPageTest, WheelStepsThreeRowsWithinTheGrid) {
  // A wheel-up from row 1 leaves it at 1, and a step down from kHislogGridRows-3, which would pass
  // the last row, leaves the index where it is rather than moving it to the end.
  Control& grid = state.ui[ctl::StringGridHislog];
  grid.itemIndex = 1;
  page.StringGridHislogMouseWheelUp();
  EXPECT_EQ(grid.itemIndex, 1);
  page.StringGridHislogMouseWheelDown();
  EXPECT_EQ(grid.itemIndex, 4);
  page.StringGridHislogMouseWheelUp();
  EXPECT_EQ(grid.itemIndex, 1);
  grid.itemIndex = kHislogGridRows - 3;
  page.StringGridHislogMouseWheelDown();
  EXPECT_EQ(grid.itemIndex, kHislogGridRows - 3);
}

}  // namespace
}  // namespace vixa::test
