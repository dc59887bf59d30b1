// Maintenance codes: the nine-line layout of a record, the download into the one-column grid,
// the CSV, the copy into the analysis memo, the trigger masks written through the write list,
// and a record that stays bad.
#include "records/scode_page.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "link/comm_state.h"
#include "link/link_fixture.h"
#include "model/controls/record_controls.h"
#include "records/scode_decode.h"
#include "texts/caption_texts.h"
#include "texts/record_texts.h"

namespace vixa::test {
namespace {

// Builds a 72-byte raw record. Byte 0 is 3 and byte 1 is r1. Bytes 2 to 7 hold the stamp. Bytes 8
// to 71 hold 32 big-endian words, four per line for the eight group lines.
std::array<std::uint8_t, 72> Record(std::uint8_t r1, std::array<std::uint8_t, 6> stamp,
                                    int wordBase) {
  std::array<std::uint8_t, 72> r{};
  r[0] = 3;
  r[1] = r1;
  for (int i = 0; i < 6; ++i) r[2 + i] = stamp[static_cast<std::size_t>(i)];
  for (int w = 0; w < 32; ++w) {
    // Each word is wordBase plus w times 0x0101, so both bytes step by one. With base 0x0A00, word
    // 1 is 0B01 and word 31 is 291F, the last word of A5.
    const int v = wordBase + w * 0x0101;
    r[8 + 2 * w] = static_cast<std::uint8_t>(v >> 8);
    r[9 + 2 * w] = static_cast<std::uint8_t>(v & 0xFF);
  }
  return r;
}

TEST(SCodeDecodeTest, NineLines) {
  // The stamp bytes are BCD from seconds up to year: 0x07 seconds, 0x05 minutes, 0x89 hours (read
  // as 09 once bit 7 goes), day 04, month 03, year 15. Byte 1 of 0x35 gives "05#" here, and 0x0F
  // gives "15#" below.
  const auto r = Record(0x35, {0x07, 0x05, 0x89, 0x04, 0x03, 0x15}, 0x0A00);
  const SCodeLines lines = DecodeSCodeRecord(1, r.data());
  EXPECT_EQ(lines[0], "01 SCode 05# 2015-03-04 09:05:07");
  EXPECT_EQ(lines[1], "S0: 0A00-0B01-0C02-0D03");
  EXPECT_EQ(lines[2], "S1: 0E04-0F05-1006-1107");
  EXPECT_EQ(lines[3], "A0: 1208-1309-140A-150B");
  EXPECT_EQ(lines[8], "A5: 261C-271D-281E-291F");
  // Bit 7 of every stamp byte is ignored; record numbers above 99 keep their digits.
  const auto high = Record(0x0F, {0x80 | 0x59, 0x80 | 0x59, 0x80 | 0x23, 0x80 | 0x31,
                                  0x80 | 0x12, 0x80 | 0x15}, 0xFF00);
  // Record 112 prints all three digits, where record 1 is padded to "01".
  EXPECT_EQ(DecodeSCodeRecord(112, high.data())[0], "112 SCode 15# 2015-12-31 23:59:59");
  // A year byte of 0x99 has bit 7 set: it reads as 19.
  auto y = high;
  // Byte 7 is the year, the last of the six stamp bytes.
  y[7] = 0x99;
  EXPECT_EQ(DecodeSCodeRecord(1, y.data())[0], "01 SCode 15# 2019-12-31 23:59:59");
  EXPECT_EQ(DecodeSCodeRecord(112, high.data())[1].substr(0, 9), "S0: FF00-");
}

// Hooks that count the records reaching the page and pass each one on to it. They also fill the
// page's texts whenever the form texts are set up.
struct PageHooks : CountingHooks {
  PageHooks(MonitorLink& l, SCodePage& p) : CountingHooks(l), page(p) {}
  void OneSCodeDeal(const std::uint8_t* r) override {
    ++scodeRecords;
    page.OneSCodeDeal(r);
  }
  void FormStrInit() override {
    CountingHooks::FormStrInit();
    page.SCodeTextInit();
  }
  SCodePage& page;
};

class SCodePageTest : public LinkTest {
 protected:
  SCodePageTest() {
    state.LanguageIndex = kLangEn;
    state.hooks = &pageHooks;
    // Running the text setup here gives the page its captions before any test step, which the
    // caption checks rely on.
    pageHooks.FormStrInit();
  }
  // Waits for the first data refresh, so the link is polling before a test starts a download.
  void Ready(Framing framing = Framing::Ascii) {
    Connect(3, framing, 2);
    pageHooks.dataFlash = 0;
    ASSERT_TRUE(TickUntil([&] { return pageHooks.dataFlash >= 1; }));
  }
  bool Idle() const { return link.Records().SCodeActive() == 0; }
  std::string Row(int row) const { return state.ui.Get(ctl::StringGridSCode).Cell(0, row); }
  std::string TempPath(const char* name) const {
    // The process id keeps apart the files of test runs started side by side.
    return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int SCodeRequests() const {
    int n = 0;
    // Function 0x6A frames are the record requests the download sends, one per attempt.
    for (std::size_t i = 0; i < port.sent.size(); ++i) n += SentFunction(i) == 0x6A;
    return n;
  }
  std::vector<std::uint16_t> WrittenRegisters() const {
    std::vector<std::uint16_t> regs;
    for (std::size_t i = 0; i < port.sent.size(); ++i) {
      if (SentFunction(i) != 0x10) continue;
      const auto pdu = DecodeFrame(port.sent[i].frame, Framing::Ascii);
      // A function-0x10 frame's start register sits big-endian in PDU bytes 2 and 3. Frames are
      // decoded as ASCII only, so a frame that does not decode is left out.
      if (pdu) regs.push_back(static_cast<std::uint16_t>(((*pdu)[2] << 8) | (*pdu)[3]));
    }
    return regs;
  }

  // The page is declared before its hooks because members are built in declaration order, and the
  // hooks keep a reference to the page.
  SCodePage page{state, link};
  PageHooks pageHooks{link, page};
};

TEST_F(SCodePageTest, DownloadFillsNineRowsPerRecordAndSaves) {
  // The same download runs over both framings. The port is closed at the end of each pass, so the
  // next Ready connects fresh.
  for (const Framing framing : {Framing::Ascii, Framing::Rtu}) {
    SCOPED_TRACE(framing == Framing::Rtu ? "RTU" : "ASCII");
    ups.SetSCodes(sim::GenerateSCodes(4));
    Ready(framing);
    port.sent.clear();
    page.ButtonSCodeDownloadClick();
    EXPECT_EQ(link.Sched().CommState(), kCommSCode);
    EXPECT_EQ(state.ui.Get(ctl::ButtonSCodeDownload).caption, "Cancel");
    EXPECT_FALSE(state.ui.Get(ctl::ButtonDownload).enabled);
    ASSERT_TRUE(TickUntil([&] { return Idle(); }));
    // With no failures there is one request per record: 4 records, 4 requests.
    EXPECT_EQ(SCodeRequests(), 4);
    // Record n fills rows 9(n-1) to 9n-1, so the fourth header is at row 27, and row 36, just past
    // it, stays empty.
    EXPECT_EQ(Row(0).rfind("01 SCode ", 0), 0u);
    EXPECT_EQ(Row(1).rfind("S0: ", 0), 0u);
    EXPECT_EQ(Row(8).rfind("A5: ", 0), 0u);
    EXPECT_EQ(Row(27).rfind("04 SCode ", 0), 0u);
    EXPECT_EQ(Row(36), "");
    EXPECT_EQ(state.ui.Get(ctl::LabelSCodeWait).caption,
              std::string(TwoStateText(TwoState::SCodeNotice, kLangEn, 1)));
    EXPECT_EQ(link.Sched().CommState(), kCommIdle);

    const std::string path = TempPath("scode.CSV");
    // Saving under "scode.CSV" writes and returns "scode.csv". The file has one CRLF line per grid
    // row, empty rows included, and each cell is quoted, so an empty row reads as two quotes.
    const std::string saved = page.ButtonSCodeSaveClick(path);
    ASSERT_EQ(saved, TempPath("scode.csv"));
    const std::string text = ReadAll(saved);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, static_cast<std::size_t>(kSCodeGridRows));
    EXPECT_EQ(text.rfind("\"01 SCode ", 0), 0u);
    EXPECT_NE(text.find("\r\n\"S0: "), std::string::npos);
    EXPECT_NE(text.find("\r\n\"\"\r\n"), std::string::npos);
    std::remove(saved.c_str());
    link.ButtonConnectClick();
  }
}

// Only a record's header line copies. Row 10 is record 2's S0 line and leaves the memo empty,
// while row 9 copies rows 9 to 17.
TEST_F(SCodePageTest, DoubleClickCopiesARecordIntoTheMemo) {
  ups.SetSCodes(sim::GenerateSCodes(2));
  Ready();
  page.ButtonSCodeDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }));
  Control& grid = state.ui[ctl::StringGridSCode];
  grid.itemIndex = 10;  // an "S0:" line of record 2
  page.StringGridSCodeDblClick();
  EXPECT_TRUE(state.ui.Get(ctl::MemoSCodeAnalyze).items.empty());
  grid.itemIndex = 9;
  page.StringGridSCodeDblClick();
  const auto& memo = state.ui.Get(ctl::MemoSCodeAnalyze).items;
  ASSERT_EQ(memo.size(), 9u);
  EXPECT_EQ(memo[0], Row(9));
  EXPECT_EQ(memo[8], Row(17));
}

TEST_F(SCodePageTest, AnalyseTakesTheMemoOrWarns) {
  ups.SetSCodes(sim::GenerateSCodes(1));
  Ready();
  page.ButtonSCodeDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }));
  state.ui.TakeMessages();
  state.ui[ctl::MemoSCodeAnalyze].items = {
      "01 SCode 05# 2015-03-04 09:05:07", "S0: 1000-0000-0000-0000", "S1: 0000-0000-0000-0000",
      "A0: 0000-0000-0000-0000",          "A1: 0000-0000-0000-0000", "A2: 0000-0000-0000-0000",
      "A3: 0000-0000-0000-0000",          "A4: 0000-0000-0000-0000", "A5: 0000-0000-0000-0000"};

  // A present result holds the 128 rows and raises no message; an absent one comes with a warning.
  const auto result = page.ButtonSCodeAnalyzeClick();
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->rows.size(), 128u);
  EXPECT_EQ(result->rows[0].group, "S0");
  EXPECT_EQ(result->rows[127].group, "A5");
  EXPECT_TRUE(state.ui.Messages().empty());

  // A memo naming no group: the warning instead of a window.
  state.ui[ctl::MemoSCodeAnalyze].items = {"hello", "world"};
  EXPECT_FALSE(page.ButtonSCodeAnalyzeClick().has_value());
  const auto messages = state.ui.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Not found SCode");
  EXPECT_EQ(messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages[0].title, "Alarm");  // the analysis warnings carry their own caption
  state.LanguageIndex = kLangCn;
  EXPECT_FALSE(page.ButtonSCodeAnalyzeClick().has_value());
  // Both Chinese languages expect the same title text.
  EXPECT_EQ(state.ui.TakeMessages().at(0).title, "告警");
  state.LanguageIndex = kLangCht;
  EXPECT_FALSE(page.ButtonSCodeAnalyzeClick().has_value());
  EXPECT_EQ(state.ui.TakeMessages().at(0).title, "告警");
}

// What the simulated UPS holds can be analysed the way a user does it: double-click a record's
// first line, press Analyse. Every record gives all 128 items a state of its own (no "X", no
// "?"), except the one record kept with a hex letter, which is refused for its group.
TEST_F(SCodePageTest, SimulatedRecordsAnalyseExceptTheOneKeptForRefusal) {
  const struct {
    const char* what;
    int count;  // records set on the simulated UPS, 0 for its deterministic ones
  } cases[] = {{"deterministic", 0}, {"generated", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.count > 0) ups.SetSCodes(sim::GenerateSCodes(c.count));
    Ready();
    page.ButtonSCodeDownloadClick();
    ASSERT_TRUE(TickUntil([&] { return Idle(); }));
    // With no count set, the simulated UPS's default number of records applies.
    const int records = c.count > 0 ? c.count : sim::kDefaultSCodeCount;
    // The record kept with a hex letter must lie within the download, or its refusal would never
    // be checked.
    ASSERT_GE(records, sim::kSCodeLetterRecord);
    state.ui.TakeMessages();
    for (int n = 1; n <= records; ++n) {
      SCOPED_TRACE(n);
      // Record n's header row: with 9 lines per record, record 3 starts at row 18.
      state.ui[ctl::StringGridSCode].itemIndex = kSCodeLinesPerRecord * (n - 1);
      page.StringGridSCodeDblClick();
      ASSERT_EQ(state.ui.Get(ctl::MemoSCodeAnalyze).items.size(), 9u);
      const auto result = page.ButtonSCodeAnalyzeClick();
      const auto messages = state.ui.TakeMessages();
      if (n == sim::kSCodeLetterRecord) {
        EXPECT_FALSE(result.has_value());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "A0input format not correct or exist too many");
        continue;
      }
      ASSERT_TRUE(result.has_value()) << (messages.empty() ? "" : messages[0].text);
      EXPECT_TRUE(messages.empty());
      ASSERT_EQ(result->rows.size(), 128u);
      for (const SCodeItemRow& row : result->rows) {
        EXPECT_NE(row.state, "X") << row.number << " " << row.name;
        EXPECT_NE(row.state, "?") << row.number << " " << row.name;
      }
    }
    link.ButtonConnectClick();
  }
}

// Boxes 0 to 31, the 2 times 16 bits of S0 and S1, stay disabled. Boxes 32 to 127, the groups A0
// to A5, can be checked.
TEST_F(SCodePageTest, OnlyTheAlarmRowsOfTriggersCanBeSet) {
  for (int t = 0; t < 128; ++t)
    EXPECT_EQ(state.ui.Get(ctl::kSCodeBoxes[t]).enabled, t >= 32) << "box " << t;
  EXPECT_EQ(state.ui.Get(ctl::ButtonSCodeAnalyze).caption, "Analyse");
  // The download button names its action from the start, before any download.
  EXPECT_EQ(state.ui.Get(ctl::ButtonSCodeDownload).caption, "Download");
}

TEST_F(SCodePageTest, TriggerMasksGoThroughTheWriteList) {
  Ready();
  ASSERT_TRUE(TickUntil([&] { return link.Sched().CommState() == kCommIdle; }));
  // The UPS holds the defaults: restoring them writes nothing.
  for (int k = 0; k < kSCodeTriggerRegisters; ++k)
    state.img.SettingImage[kSCodeTriggerFirstRegister + k] = SCodeTriggerDefaults[k];
  for (int k = 0; k < kSCodeTriggerRegisters; ++k)
    ups.SetSetting(kSCodeTriggerFirstRegister + k, SCodeTriggerDefaults[k]);
  port.sent.clear();
  // PanelSCodePWD covers the trigger page: neither button does anything.
  ASSERT_TRUE(state.ui.Get(ctl::PanelSCodePWD).visible);
  const std::uint64_t before = state.ui.Revision();
  EXPECT_FALSE(page.ButtonSCodeDefaultClick());
  EXPECT_FALSE(page.ButtonSCodeTriggerSendClick());
  // An unchanged UI revision shows that the covered page left every control alone.
  EXPECT_EQ(state.ui.Revision(), before);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
  EXPECT_TRUE(port.sent.empty());
  state.ui[ctl::PanelSCodePWD].visible = false;  // a password has opened the page
  ASSERT_TRUE(page.ButtonSCodeDefaultClick());
  EXPECT_EQ(link.Sched().CommState(), kCommWriteList);
  ASSERT_TRUE(TickUntil([&] { return link.Sched().CommState() == kCommIdle; }));
  EXPECT_TRUE(WrittenRegisters().empty());

  // No box checked: only the registers whose read value is not 0 are written, with 0.
  for (const char* box : ctl::kSCodeBoxes) state.ui[box].checked = false;
  // A0 bit 1 and A5 bit 15 checked.
  state.ui[ctl::kSCodeBoxes[2 * 16 + 1]].checked = true;
  state.ui[ctl::kSCodeBoxes[7 * 16 + 15]].checked = true;
  port.sent.clear();
  ASSERT_TRUE(page.ButtonSCodeTriggerSendClick());
  ASSERT_TRUE(TickUntil([&] { return link.Sched().CommState() == kCommIdle; }));
  // Six registers are written in order. The checked bits arrive as 0x0002 in 363 and 0x8000 in
  // 368, and 364, with no box checked, gets 0.
  EXPECT_EQ(WrittenRegisters(), (std::vector<std::uint16_t>{363, 364, 365, 366, 367, 368}));
  EXPECT_EQ(ups.Setting(363), 0x0002);
  EXPECT_EQ(ups.Setting(368), 0x8000);
  EXPECT_EQ(ups.Setting(364), 0);

  link.ButtonConnectClick();  // port closed: nothing happens
  EXPECT_FALSE(page.ButtonSCodeDefaultClick());
  EXPECT_FALSE(page.ButtonSCodeTriggerSendClick());
}

// A maintenance-code record the UPS keeps answering badly ends the download with a message;
// the link status is left alone.
TEST_F(SCodePageTest, RecordThatStaysBadEndsTheDownload) {
  ups.SetSCodes(sim::GenerateSCodes(5));
  // Every reply for record 2 fails its check, the same garbling the history test shows for
  // records.
  ups.GarbleRecord(0x6A, 2);
  Ready();
  state.ui.TakeMessages();
  port.sent.clear();
  page.ButtonSCodeDownloadClick();
  // The longer tick limit leaves room for the retries.
  ASSERT_TRUE(TickUntil([&] { return Idle(); }, 4000));
  EXPECT_EQ(link.Records().SCodeEnd(), RecordEnd::Aborted);
  // One request goes out for record 1, then kRecordFailLimit + 1 for record 2 before the download
  // gives up.
  EXPECT_EQ(SCodeRequests(), 1 + kRecordFailLimit + 1);
  EXPECT_TRUE(state.link.LinkOk);
  EXPECT_EQ(Row(0).rfind("01 SCode", 0), 0u);
  // Record 2 never decoded, so its rows, from 9 on, stay empty.
  EXPECT_EQ(Row(9), "");
  EXPECT_EQ(state.ui.Get(ctl::LabelSCodeWait).caption, SCodeAbortText(kLangEn, 2));
  const auto messages = state.ui.TakeMessages();
  // The abort raises exactly one message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
}

// Records beyond the 111 that fit the grid's 1000 rows add rows: nothing the UPS reports is
// dropped, and the file holds them.
TEST_F(SCodePageTest, RecordsBeyondTheGridGrowIt) {
  // 111 records take 999 rows, and 113 records need 1017, so the grid has to grow past 1000.
  ups.SetSCodes(sim::GenerateSCodes(113));
  Ready();
  page.ButtonSCodeDownloadClick();
  ASSERT_TRUE(TickUntil([&] { return Idle(); }, 4000));
  EXPECT_EQ(link.Records().SCodeEnd(), RecordEnd::Finished);
  EXPECT_EQ(state.ui.Get(ctl::StringGridSCode).rowCount, 113 * kSCodeLinesPerRecord);
  // Record 113's header sits at row 112 * 9 = 1008, and its A5 line at row 1016.
  EXPECT_EQ(Row(112 * kSCodeLinesPerRecord).rfind("113 SCode ", 0), 0u);
  EXPECT_EQ(Row(113 * kSCodeLinesPerRecord - 1).rfind("A5: ", 0), 0u);
  const std::string path = TempPath("many.csv");
  ASSERT_EQ(page.ButtonSCodeSaveClick(path), path);
  const std::string text = ReadAll(path);
  EXPECT_NE(text.find("\r\n\"113 SCode "), std::string::npos);
  std::remove(path.c_str());
}

TEST_F(SCodePageTest, CancelKeepsRows) {
  ups.SetSCodes(sim::GenerateSCodes(30));
  Ready();
  page.ButtonSCodeDownloadClick();
  // The second click comes once the third record has reached the page, and it cancels the
  // download.
  ASSERT_TRUE(TickUntil([&] { return pageHooks.scodeRecords == 3; }));
  page.ButtonSCodeDownloadClick();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(link.Records().SCodeEnd(), RecordEnd::Cancelled);
  // Record 3's header at row 18 shows that rows already filled stay after the cancel.
  EXPECT_EQ(Row(18).rfind("03 SCode", 0), 0u);
  EXPECT_EQ(state.ui.Get(ctl::ButtonSCodeDownload).caption, "Download");
  EXPECT_EQ(link.Sched().CommState(), kCommIdle);
}

}  // namespace
}  // namespace vixa::test
