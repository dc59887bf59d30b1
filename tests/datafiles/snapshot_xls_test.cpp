// Legacy binary snapshot workbooks (".xls"): the committed files in data/ (written by
// data/make_legacy_snapshot_xls.py) are read cell by cell and loaded into a snapshot; damaged,
// encrypted, oversized and missing files are refused without a crash.
#include "datafiles/snapshot_xls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datafiles/xls_reader.h"

namespace vixa::test {
namespace {

// UPSVIXA_SOURCE_DIR is a string literal that is joined to the suffix at compile time, so the
// fixtures are found under the source tree whatever the working directory is.
const std::string kData = UPSVIXA_SOURCE_DIR "/tests/datafiles/data/";
const std::string kLegacy = kData + "legacy_snapshot.xls";

// The value the fixtures hold for register r.
std::uint16_t Expected(int reg) {
  // Register 3 holds the top 16-bit value and every other register holds reg*7 mod 65536. For
  // example, register 480 gives 3360 and register 2152 gives 15064.
  return reg == 3 ? 65535 : static_cast<std::uint16_t>((reg * 7) % 65536);
}

std::string TempPath(const char* name) {
  // The process id prefix keeps test processes that share one TempDir from writing over each
  // other's files.
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file yields an empty string. The damaged-file test guards against this
  // with its size assertion.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  // The temporary stream writes, flushes and closes at the end of this statement, and trunc drops
  // any earlier content at the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Text(const XlsxSheet& s, int row, int col) {
  const XlsxCell* c = s.Cell(row, col);
  return c ? c->text() : "<none>";
}

// A snapshot whose registers all hold a value no fixture has, so a register the load skipped
// is told from one it stored.
constexpr std::uint16_t kSentinel = 0xBEEF;
SnapshotData Sentinel() {
  SnapshotData snap;
  // These ranges are exactly the ones the load test checks, so any register the load leaves alone
  // still reads kSentinel.
  for (int r = 1; r <= 80; ++r) snap.DataImage[r] = kSentinel;
  for (int r = 81; r <= 240; ++r) snap.StatusImage[r] = kSentinel;
  for (int r = kSnapshotAlarmFirst; r <= kSnapshotAlarmLast; ++r) snap.StatusImage[r] = kSentinel;
  for (int r = 2000; r <= 2152; ++r) snap.ModuleDataImage[r] = kSentinel;
  for (int r = 301; r <= 480; ++r) snap.SettingImage[r] = kSentinel;
  // Row 7 starts filled so the load test can show that history rows beyond the sheet are cleared.
  snap.History[7] = {"stale", "stale", "stale", "stale", "stale"};
  snap.SnapshotVersion = "before";
  return snap;
}

TEST(XlsReader, ReadsEverySheetAndCellOfALegacyWorkbook) {
  XlsxBook book;
  std::string error;
  ASSERT_TRUE(ReadXls(kLegacy, book, &error)) << error;
  ASSERT_EQ(book.sheets.size(), 4u);
  const char* names[] = {"遥测量", "遥信量", "设置寄存器", "下载历史记录"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const XlsxSheet& s = book.sheets[static_cast<std::size_t>(k)];
    EXPECT_EQ(s.name, names[k]);
    // The legacy reader fills no merged ranges, column widths or frozen pane, even though the
    // first sheet has a merged title.
    EXPECT_TRUE(s.merged.empty());
    EXPECT_TRUE(s.colWidths.empty());
    EXPECT_EQ(s.frozenTopLeft, "");
  }
  const XlsxSheet& s1 = book.sheets[0];
  EXPECT_EQ(Text(s1, 1, 1), "寄存器号");
  EXPECT_FALSE(s1.Cell(1, 1)->number);
  EXPECT_EQ(Text(s1, 1, 4), "PowerVIXA Version");
  EXPECT_EQ(Text(s1, 2, 4), "Version 1.80_E");
  EXPECT_EQ(Text(s1, 2, 1), "1");
  EXPECT_TRUE(s1.Cell(2, 1)->number);
  EXPECT_EQ(Text(s1, 2, 2), "寄存器1");
  EXPECT_EQ(Text(s1, 4, 3), "65535");
  EXPECT_TRUE(s1.Cell(4, 3)->number);
  EXPECT_EQ(Text(s1, 82, 1), "以下为模块数据");
  EXPECT_EQ(s1.Cell(82, 2), nullptr);  // the blank rest of the merged title
  EXPECT_EQ(Text(s1, 235, 1), "2152");
  // Rows 2 to 81 hold registers 1 to 80, row 82 holds the module title, and rows 83 to 235 hold
  // registers 2000 to 2152 (153 rows). Row 236 is therefore past the end.
  EXPECT_EQ(s1.Cell(236, 1), nullptr);
  // On the settings sheet, rows 2 to 181 hold registers 301 to 480, so row 181 holds register 480
  // with the value 3360.
  EXPECT_EQ(Text(book.sheets[2], 181, 3), std::to_string(Expected(480)));
  // Numbers in the history sheet as the grid shows them.
  const XlsxSheet& s4 = book.sheets[3];
  EXPECT_EQ(Text(s4, 1, 1), "序号");  // the history headers over the common ones
  EXPECT_EQ(Text(s4, 2, 1), "1");
  EXPECT_EQ(Text(s4, 4, 2), "0.1");
  EXPECT_EQ(Text(s4, 5, 2), "-1");
  EXPECT_EQ(Text(s4, 5, 4), "1234567.891");
  EXPECT_TRUE(s4.Cell(5, 4)->number);
  // The number flag is the only thing that tells a numeric cell from a text cell with the same
  // digits. The loader turns both into the same history text.
  EXPECT_FALSE(s4.Cell(5, 3)->number);  // the same digits as text
  EXPECT_EQ(s4.Cell(6, 1), nullptr);
}

TEST(XlsReader, NumberText) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{230, "230"},          {65535, "65535"},       {-1, "-1"},     {0, "0"},
               {-0.0, "0"},           {0.1, "0.1"},           {2.5, "2.5"},   {-12.75, "-12.75"},
               {1234567.891, "1234567.891"}, {1e20, "1e+20"}, {1e15, "1e+15"},
               {999999999999999, "999999999999999"},          {1.0 / 3, "0.333333333333333"}};
  // The cases fix the format. Whole values print without a decimal point, -0.0 prints as "0", and
  // a third prints as 15 threes. 1e15 switches to exponent form, while the 15-digit
  // 999999999999999 stays plain.
  for (const auto& c : cases) {
    EXPECT_EQ(XlsNumberText(c.value), c.text) << c.value;
  }
}

// The largest sheet the reader takes is 2000 rows by 16 columns; one row or column more is
// refused, whatever the rest of the file holds.
TEST(XlsReader, SheetSizeLimits) {
  XlsxBook book;
  std::string error;
  // This file has one cell at the largest accepted corner, row 2000 and column 16. The tall and
  // wide files each go one step past it.
  ASSERT_TRUE(ReadXls(kData + "legacy_size_edge.xls", book, &error)) << error;
  ASSERT_EQ(book.sheets.size(), 1u);
  EXPECT_EQ(Text(book.sheets[0], 2000, 16), "42");
  for (const char* name : {"legacy_size_tall.xls", "legacy_size_wide.xls"}) {
    SCOPED_TRACE(name);
    error.clear();
    EXPECT_FALSE(ReadXls(kData + name, book, &error));
    EXPECT_NE(error.find("more than a snapshot workbook has"), std::string::npos) << error;
    // The book still holds the sheet from the accepted read, so this shows that a refusal empties
    // it.
    EXPECT_TRUE(book.sheets.empty());
  }
}

TEST(LegacySnapshot, LoadsEveryRangeTheVersionAndTheHistory) {
  SnapshotData snap = Sentinel();
  const SnapshotLoadResult result = LoadSnapshotLegacyWorkbook(kLegacy, snap);
  EXPECT_TRUE(result.ok);
  // The streamed front() runs only when the expectation fails, which means messages is not empty
  // then.
  EXPECT_TRUE(result.messages.empty()) << result.messages.front();
  for (int r = 1; r <= 80; ++r) EXPECT_EQ(snap.DataImage[r], Expected(r)) << r;
  for (int r = 81; r <= 240; ++r) EXPECT_EQ(snap.StatusImage[r], Expected(r)) << r;
  for (int r = kSnapshotAlarmFirst; r <= kSnapshotAlarmLast; ++r) {
    EXPECT_EQ(snap.StatusImage[r], Expected(r)) << r;
  }
  for (int r = 2000; r <= 2152; ++r) EXPECT_EQ(snap.ModuleDataImage[r], Expected(r)) << r;
  for (int r = 301; r <= 480; ++r) EXPECT_EQ(snap.SettingImage[r], Expected(r)) << r;
  EXPECT_EQ(snap.DataImage[3], 0xFFFF);
  EXPECT_EQ(snap.SnapshotVersion, "Version 1.80_E");

  // The history sheet's header row is loaded as row 0 like any data row. Numeric cells arrive as
  // their grid text, such as "0.1" and "-1".
  const std::vector<SnapshotHistoryRow> rows = {
      {"序号", "ID", "事件记录", "动作", "日期时间"},
      {"1", "47", "03#整流器故障", "产生", "2015-03-04 09:05:07"},
      {"2", "47", "REC Fail, bypass \"on\"", "Clear", "2015-03-04 09:06:00"},
      {"3", "0.1", "Battery EOD", "Set", "2015-03-05 10:00:00"},
      {"4", "-1", "1234567.891", "1234567.891", "2015-03-05 10:00:01"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(snap.History[i], rows[i]) << i;
  // Rows the sheet does not have are emptied, as in the grid after a load.
  EXPECT_EQ(snap.History[7], SnapshotHistoryRow{});
  // Both a row just past the sheet and a far row are cleared, not left with their earlier content.
  EXPECT_EQ(snap.History[999], SnapshotHistoryRow{});
}

TEST(LegacySnapshot, WrongRegisterNumberSkipsThatRowOnly) {
  SnapshotData snap = Sentinel();
  const SnapshotLoadResult result =
      LoadSnapshotLegacyWorkbook(kData + "legacy_snapshot_badrow.xls", snap);
  EXPECT_TRUE(result.ok);
  // A bad register number only skips that row and adds one message. The load still reports ok and
  // goes on to the later sheets.
  EXPECT_EQ(result.messages, std::vector<std::string>{"Data error, please check the data"});
  EXPECT_EQ(snap.SettingImage[310], kSentinel);
  for (int r = 301; r <= 480; ++r) {
    if (r != 310) {
      EXPECT_EQ(snap.SettingImage[r], Expected(r)) << r;
    }
  }
  // The history sheet comes after the settings sheet, so it being loaded shows the load carried on
  // past the bad row.
  EXPECT_EQ(snap.History[1][2], "03#整流器故障");
}

TEST(LegacySnapshot, TextWhereAValueBelongsStopsWithWhatCameBefore) {
  SnapshotData snap = Sentinel();
  const SnapshotLoadResult result =
      LoadSnapshotLegacyWorkbook(kData + "legacy_snapshot_badcell.xls", snap);
  // Text in a value cell ends the load with ok false. Everything stored before that cell stays in
  // the snapshot.
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.messages, std::vector<std::string>{"Data formatting error"});
  // Sheet 2 row 20 holds register 99.
  EXPECT_EQ(snap.DataImage[80], Expected(80));
  EXPECT_EQ(snap.ModuleDataImage[2152], Expected(2152));
  EXPECT_EQ(snap.StatusImage[98], Expected(98));
  EXPECT_EQ(snap.StatusImage[99], kSentinel);
  EXPECT_EQ(snap.SettingImage[301], kSentinel);
}

class LegacyCannotOpen : public ::testing::Test {
 protected:
  void TearDown() override {
    // TearDown runs even after a failed ASSERT, so every file made here is removed.
    for (const auto& p : made) std::remove(p.c_str());
  }
  std::string Make(const char* name, const std::string& bytes) {
    const std::string path = TempPath(name);
    WriteAll(path, bytes);
    made.push_back(path);
    return path;
  }
  std::vector<std::string> made;
};

TEST_F(LegacyCannotOpen, DamagedForeignEncryptedAndMissingFiles) {
  const std::string whole = ReadAll(kLegacy);
  // The file must be larger than 4096 bytes so that each cut below is shorter than the whole file
  // yet longer than the 512-byte header-only case.
  ASSERT_GT(whole.size(), 4096u);
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing", TempPath("no_such_file.xls")},
      {"empty", Make("empty.xls", "")},
      {"text renamed", Make("text.xls", "Register Number,Name,Register Value\r\n1,x,230\r\n")},
      {"header only", Make("head.xls", whole.substr(0, 512))},
      {"cut to a quarter", Make("quarter.xls", whole.substr(0, whole.size() / 4))},
      {"cut to a half", Make("half.xls", whole.substr(0, whole.size() / 2))},
      {"last sector missing", Make("short.xls", whole.substr(0, whole.size() - 512))},
      {"encrypted", kData + "legacy_snapshot_encrypted.xls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    XlsxBook book;
    std::string error;
    EXPECT_FALSE(ReadXls(c.path, book, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(book.sheets.empty());
    SnapshotData snap = Sentinel();
    // Each unreadable file must leave the snapshot as it was, with no partial values and no
    // version change.
    const SnapshotLoadResult result = LoadSnapshotLegacyWorkbook(c.path, snap);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].rfind("Cannot open the file: ", 0), 0u) << result.messages[0];
    // The message carries the reason for the refusal, never the path that was given.
    EXPECT_EQ(result.messages[0].find(c.path), std::string::npos);  // the reason, not the name
    EXPECT_EQ(snap.DataImage[1], kSentinel);
    EXPECT_EQ(snap.SnapshotVersion, "before");
  }
}

TEST(LegacySnapshot, EncryptedWorkbookIsRefusedAsEncrypted) {
  XlsxBook book;
  std::string error;
  EXPECT_FALSE(ReadXls(kData + "legacy_snapshot_encrypted.xls", book, &error));
  EXPECT_NE(error.find("encrypted"), std::string::npos) << error;
}

// The reader runs in a child process; what it gives comes back whole, and a child that crashes,
// hangs or answers too much refuses the file while the caller goes on.
TEST(XlsIsolation, BookComesBackWhole) {
  XlsxBook sent;
  sent.sheets.resize(3);
  sent.sheets[0].name = "遥测量";
  sent.sheets[0].cells[{1, 1}] = {"寄存器号", false};
  sent.sheets[0].cells[{2000, 16}] = {"65535", true};
  sent.sheets[2].name = "third";
  sent.sheets[2].cells[{7, 3}] = {std::string("a\0b", 3), false};
  XlsxBook got;
  std::string error;
  // The reader copies sent into the child's book. Whatever ReadBookIsolated hands back must match
  // it sheet by sheet and cell by cell.
  ASSERT_TRUE(ReadBookIsolated(
      [&](XlsxBook& b, std::string*) {
        b = sent;
        return true;
      },
      got, &error))
      << error;
  ASSERT_EQ(got.sheets.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(got.sheets[k].name, sent.sheets[k].name);
    // Equal cell counts, together with the lookups below, show that nothing was added or lost.
    ASSERT_EQ(got.sheets[k].cells.size(), sent.sheets[k].cells.size());
    for (const auto& [at, cell] : sent.sheets[k].cells) {
      const XlsxCell* c = got.sheets[k].Cell(at.first, at.second);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->text(), cell.text());
      EXPECT_EQ(c->number, cell.number);
    }
  }
}

TEST(XlsIsolation, FailuresOfTheChildRefuseTheFile) {
  const struct {
    const char* what;
    BookReader read;
    int seconds;
    std::size_t maxBytes;
    const char* error;
  } cases[] = {
      {"refused", [](XlsxBook&, std::string* e) { *e = "not a workbook"; return false; }, 10,
       kXlsMaxAnswerBytes, "not a workbook"},
      {"crash", [](XlsxBook&, std::string*) -> bool { std::abort(); }, 10, kXlsMaxAnswerBytes,
       "the reader stopped on a damaged workbook"},
      {"hang",
       [](XlsxBook&, std::string*) {
         std::this_thread::sleep_for(std::chrono::seconds(30));
         return true;
       },
       1, kXlsMaxAnswerBytes, "the reader did not finish in time"},
      {"too much",
       [](XlsxBook& b, std::string*) {
         b.sheets.resize(1);
         // 200000 characters of text are more than this case's 100000-byte answer cap.
         b.sheets[0].cells[{1, 1}] = {std::string(200000, 'x'), false};
         return true;
       },
       10, 100000, "the reader gave too much data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    XlsxBook book;
    book.sheets.resize(2);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ReadBookIsolated(c.read, book, &error, c.seconds, c.maxBytes));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(c.seconds + 5));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(book.sheets.empty());
  }
}

// A file whose string runs past the reader library's own buffer: the library reads beyond it,
// which, with memory checks on, stops the child; either way this process carries on and the
// file is refused or read as text.
TEST(LegacySnapshot, OverlongStringDoesNotTakeTheProgramDown) {
  XlsxBook book;
  std::string error;
  const bool read = ReadXls(kData + "legacy_overlong_string.xls", book, &error);
  // A read succeeds exactly when no error text is set.
  EXPECT_EQ(read, error.empty()) << error;
  SnapshotData snap = Sentinel();
  const SnapshotLoadResult result =
      LoadSnapshotLegacyWorkbook(kData + "legacy_overlong_string.xls", snap);
  // Only a refused file has its message checked. A file read as text may load, and its result is
  // not examined.
  if (!read) {
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0].rfind("Cannot open the file: ", 0), 0u) << result.messages[0];
  }
}

}  // namespace
}  // namespace vixa::test
