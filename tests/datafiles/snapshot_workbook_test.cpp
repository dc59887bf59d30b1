// The snapshot workbook: written with the spreadsheet writer and checked by reading the file back
// (sheet names, headers, titles, merged ranges, widths, frozen panes, used ranges), the round trip
// of every register and the history, and bad workbooks that load in part or not at all.
#include "datafiles/snapshot_workbook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datafiles/snapshot_csv.h"
#include "texts/local_text.h"

namespace vixa::test {
namespace {

// The process id in the name keeps test binaries that run at the same time from writing over each
// other's files in the shared temporary directory.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

// Reads the file in binary mode, so the zip bytes come back unchanged for the truncation and
// byte-flipping cases below.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives every register range a distinct pseudo-random value, so a value read back from the wrong
// row or sheet shows up as a mismatch. History rows 1..historyRows hold a cell with a comma and
// quotes, which the writer must carry through intact.
SnapshotData Filled(int historyRows) {
  SnapshotData snap;
  std::uint32_t x = 777;
  auto next = [&x] {
    // The cast keeps bits 8..23 of the state. The lowest bits of a power-of-two linear
    // congruential step repeat with a short period.
    x = x * 1103515245u + 12345u;
    return static_cast<std::uint16_t>(x >> 8);
  };
  for (int r = 1; r <= 80; ++r) snap.DataImage[r] = next();
  for (int r = 81; r <= 240; ++r) snap.StatusImage[r] = next();
  for (int r = kSnapshotAlarmFirst; r <= kSnapshotAlarmLast; ++r) snap.StatusImage[r] = next();
  for (int r = 2000; r <= 2152; ++r) snap.ModuleDataImage[r] = next();
  for (int r = 301; r <= 480; ++r) snap.SettingImage[r] = next();
  // Register 3 holds the largest 16-bit value. Register n of the first block sits on row n+1 below
  // the header, so this is the "65535" checked at row 4.
  snap.DataImage[3] = 65535;
  snap.History[0] = {"Num.", "ID", "EventLog", "Action", "DateAndTime"};
  for (int row = 1; row <= historyRows; ++row) {
    snap.History[static_cast<std::size_t>(row)] = {std::to_string(row), "47", "03#REC Fail, \"x\"",
                                                   "Set", "2015-03-04 09:05:07"};
  }
  snap.SnapshotVersion = "Version 2.0_测试";
  return snap;
}

// Every test in this fixture writes its workbook to the same path, and TearDown removes that file.
class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override { path = TempPath("book.xlsx"); }
  void TearDown() override { std::remove(path.c_str()); }
  // Saves and then parses the file again, so the tests check what actually reached the disk.
  // EXPECT is used instead of ASSERT because gtest's fatal assertions cannot be used in a function
  // that returns a value.
  XlsxBook Written(const SnapshotData& snap, int lang) {
    std::string error;
    EXPECT_TRUE(SaveSnapshotWorkbook(snap, lang, path, &error)) << error;
    XlsxBook book;
    EXPECT_TRUE(ReadXlsx(path, book, &error)) << error;
    return book;
  }
  std::string path;
};

std::string Text(const XlsxSheet& s, int row, int col) {
  const XlsxCell* c = s.Cell(row, col);
  return c ? c->text() : "<none>";
}

TEST_F(WorkbookTest, LayoutReadBackFromTheFile) {
  const SnapshotData snap = Filled(30);
  const XlsxBook book = Written(snap, kLangEn);
  ASSERT_EQ(book.sheets.size(), 4u);
  EXPECT_EQ(book.activeSheet, 0);
  const char* names[] = {"Analog Data", "Status Data", "Setting Register", "History log"};
  // The sizes follow from the layout. Sheet 1 has a header, registers 1..80 on rows 2..81, a title
  // on row 82 and registers 2000..2152 on rows 83..235. Sheet 2 has registers 81..240 on rows
  // 2..161, a title on row 162 and 120 alarm words on rows 163..282. Sheet 3 has registers
  // 301..480 on rows 2..181, and sheet 4 has 30 history rows under its header.
  const char* dims[] = {"A1:D235", "A1:C282", "A1:C181", "A1:E31"};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const XlsxSheet& s = book.sheets[static_cast<std::size_t>(k)];
    EXPECT_EQ(s.name, names[k]);
    EXPECT_EQ(s.dimension, dims[k]);
    EXPECT_EQ(s.frozenTopLeft, "A2");
    EXPECT_EQ(s.frozenRows, 1);
    EXPECT_EQ(s.selection, "A2");
    if (k < 3) {
      EXPECT_EQ(Text(s, 1, 1), "Register Number");
      EXPECT_EQ(Text(s, 1, 2), "Name");
      EXPECT_EQ(Text(s, 1, 3), "Register Value");
      EXPECT_EQ(s.colWidths.at(1), 15);
      EXPECT_EQ(s.colWidths.at(3), 15);
    }
  }
  const XlsxSheet& s1 = book.sheets[0];
  EXPECT_EQ(s1.colWidths.at(2), 35);
  EXPECT_EQ(s1.colWidths.at(4), 20);
  EXPECT_EQ(Text(s1, 1, 4), "PowerVIXA Version");
  EXPECT_EQ(Text(s1, 2, 4), "Version 2.0_测试");
  EXPECT_EQ(Text(s1, 2, 1), "1");
  // Register numbers are written as numeric cells, not as text.
  EXPECT_TRUE(s1.Cell(2, 1)->number);
  EXPECT_EQ(Text(s1, 2, 2), "Bypass Voltage Phase A");
  EXPECT_EQ(Text(s1, 4, 3), "65535");
  EXPECT_EQ(Text(s1, 82, 1), "The flowing is module data");
  // The block title is one merged cell spanning the three columns of the block.
  EXPECT_EQ(s1.merged, std::vector<std::string>{"A82:C82"});
  EXPECT_EQ(Text(s1, 83, 1), "2000");
  EXPECT_EQ(Text(s1, 235, 1), "2152");
  const XlsxSheet& s2 = book.sheets[1];
  EXPECT_EQ(s2.colWidths.at(2), 35);
  EXPECT_EQ(Text(s2, 162, 1), "The flowing is integrated module alarm data");
  EXPECT_EQ(s2.merged, std::vector<std::string>{"A162:C162"});
  EXPECT_EQ(Text(s2, 163, 2), "# 1 integrated alarm register1");
  EXPECT_EQ(Text(s2, 282, 1), "3190");
  const XlsxSheet& s3 = book.sheets[2];
  EXPECT_EQ(s3.colWidths.at(2), 40);
  EXPECT_EQ(Text(s3, 181, 1), "480");
  EXPECT_EQ(Text(s3, 181, 2), "Reserved");
  const XlsxSheet& s4 = book.sheets[3];
  EXPECT_EQ(s4.colWidths.at(3), 20);
  EXPECT_EQ(s4.colWidths.at(5), 20);
  EXPECT_EQ(Text(s4, 1, 1), "Num.");  // the history headers over the common ones
  EXPECT_EQ(Text(s4, 1, 5), "DateAndTime");
  EXPECT_EQ(Text(s4, 31, 3), "03#REC Fail, \"x\"");
  // No row is written after the last filled history row.
  EXPECT_EQ(s4.Cell(32, 1), nullptr);
}

TEST_F(WorkbookTest, SheetNamesAndTitlesFollowTheLanguage) {
  const XlsxBook cn = Written(Filled(0), kLangCn);
  ASSERT_EQ(cn.sheets.size(), 4u);
  EXPECT_EQ(cn.sheets[0].name, "遥测量");
  EXPECT_EQ(cn.sheets[2].name, "设置寄存器");
  EXPECT_EQ(Text(cn.sheets[0], 1, 1), "寄存器号");
  EXPECT_EQ(Text(cn.sheets[0], 82, 1), "以下为模块数据");
  const XlsxBook cht = Written(Filled(0), kLangCht);
  EXPECT_EQ(cht.sheets[3].name, "下載歷史記錄");
  EXPECT_EQ(Text(cht.sheets[1], 162, 1), "以下為模塊告警量綜合");
}

// A history whose row 1 is empty: sheet 4 holds the header row only.
TEST_F(WorkbookTest, EmptyHistoryGivesTheHeaderRowOnly) {
  // With no history rows, sheet 4 keeps only its five header cells.
  const XlsxBook book = Written(Filled(0), kLangEn);
  const XlsxSheet& s4 = book.sheets[3];
  EXPECT_EQ(s4.dimension, "A1:E1");
  EXPECT_EQ(s4.cells.size(), 5u);
  EXPECT_EQ(Text(s4, 1, 3), "EventLog");
}

TEST_F(WorkbookTest, SaveThenLoadGivesBackEverything) {
  // Fills every history row after the header.
  const SnapshotData saved = Filled(kSnapshotHistoryRows - 1);
  Written(saved, kLangEn);
  SnapshotData loaded;
  const auto result = LoadSnapshotWorkbook(path, loaded);
  ASSERT_TRUE(result.ok);
  EXPECT_TRUE(result.messages.empty());
  EXPECT_EQ(loaded.DataImage, saved.DataImage);
  EXPECT_EQ(loaded.StatusImage.low, saved.StatusImage.low);
  for (int r = kSnapshotAlarmFirst; r <= kSnapshotAlarmLast; ++r) {
    EXPECT_EQ(loaded.StatusImage[r], saved.StatusImage[r]) << r;
  }
  EXPECT_EQ(loaded.ModuleDataImage, saved.ModuleDataImage);
  // The workbook holds all of 301..480, including the gaps 336..360 and 391..400 that the text
  // file leaves out.
  EXPECT_EQ(loaded.SettingImage, saved.SettingImage);  // all of 301..480
  EXPECT_EQ(loaded.History, saved.History);
  EXPECT_EQ(loaded.SnapshotVersion, saved.SnapshotVersion);
}

// Rows with another register number are skipped with a message each; a value that is not a
// number stops the load; what came before stays.
TEST_F(WorkbookTest, BadRowsAndCells) {
  // Trace of the cases. On sheet 3, row 6 is register 305, so replacing its number with 999 skips
  // 305 and 306 still loads. On sheet 1, row 10 is register 9. A non-numeric value there stops the
  // load, so 8 is loaded and 9 is not. On sheet 2, row 2 is register 81, so row 5 is register 84.
  const SnapshotData saved = Filled(3);
  const XlsxBook good = Written(saved, kLangEn);
  const struct {
    const char* what;
    int sheet, row, col;
    const char* text;
    bool number;
    bool ok;
    int dataErrors;
    int skippedReg;     // register that keeps its old value (0 for none)
    int loadedAfter;    // register after the fault that still loads (0 for none)
    int notLoaded;      // register after the fault that does not load (0 for none)
  } cases[] = {
      {"wrong register number", 2, 6, 1, "999", true, true, 1, 305, 306, 0},
      {"empty register number", 0, 10, 1, nullptr, false, true, 1, 9, 10, 0},
      {"value not a number", 0, 10, 3, "abc", false, false, 0, 0, 8, 9},
      {"number column not a number", 1, 5, 1, "x", false, false, 0, 0, 83, 84},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Changes a copy of the parsed book and loads it through the in-memory overload, so no file is
    // written for these cases.
    XlsxBook book = good;
    auto& cells = book.sheets[static_cast<std::size_t>(c.sheet)].cells;
    if (c.text == nullptr) {
      // Removing the register-number cell counts as a wrong number: one data error, and the row is
      // skipped.
      cells.erase({c.row, c.col});
    } else {
      cells[{c.row, c.col}] = XlsxCell{c.text, c.number};
    }
    SnapshotData loaded;
    const auto r = LoadSnapshotWorkbook(book, loaded);
    EXPECT_EQ(r.ok, c.ok);
    int dataErrors = 0, formatErrors = 0;
    for (const auto& m : r.messages) {
      if (m == "Data error, please check the data") ++dataErrors;
      if (m == "Data formatting error") ++formatErrors;
    }
    EXPECT_EQ(dataErrors, c.dataErrors);
    EXPECT_EQ(formatErrors, c.ok ? 0 : 1);
    auto reg = [&](int n) -> std::uint16_t {
      if (n <= 80) return loaded.DataImage[n];
      if (n <= 240) return loaded.StatusImage[n];
      return loaded.SettingImage[n];
    };
    auto want = [&](int n) -> std::uint16_t {
      if (n <= 80) return saved.DataImage[n];
      if (n <= 240) return saved.StatusImage[n];
      return saved.SettingImage[n];
    };
    if (c.skippedReg) {
      EXPECT_EQ(reg(c.skippedReg), 0);
    }
    if (c.loadedAfter) {
      EXPECT_EQ(reg(c.loadedAfter), want(c.loadedAfter));
    }
    if (c.notLoaded) {
      EXPECT_EQ(reg(c.notLoaded), 0);
    }
    // Register 480 sits on the last sheet that holds registers. Any fault that stops the load
    // leaves it at zero.
    EXPECT_EQ(loaded.SettingImage[480], c.ok ? saved.SettingImage[480] : 0);
  }
}

// A book that lacks sheets is read as far as it goes: the sheets it has load, the first one
// missing stops the load with "Data formatting error", and whatever the missing sheets would
// have held keeps its earlier value, the history grid included. A first sheet without the
// version cell leaves the earlier version text.
TEST_F(WorkbookTest, MissingSheetsLoadWhatIsThereAndKeepTheRest) {
  // The earlier values are set to 0xBEEF, so a value that was kept can be told apart from one that
  // was cleared to zero.
  const SnapshotData saved = Filled(3);
  const XlsxBook whole = Written(saved, kLangEn);
  SnapshotData before;
  for (int r = 1; r <= 80; ++r) before.DataImage[r] = 0xBEEF;
  for (int r = 81; r <= 240; ++r) before.StatusImage[r] = 0xBEEF;
  for (int r = kSnapshotAlarmFirst; r <= kSnapshotAlarmLast; ++r) before.StatusImage[r] = 0xBEEF;
  for (int r = 2000; r <= 2152; ++r) before.ModuleDataImage[r] = 0xBEEF;
  for (int r = 301; r <= 480; ++r) before.SettingImage[r] = 0xBEEF;
  before.History[2] = {"2", "16", "earlier", "Set", "2020-01-01 00:00:00"};
  before.SnapshotVersion = "Version 1.90_E";
  const struct {
    std::size_t sheets;
    bool versionCell;
  } cases[] = {{0, false}, {1, true}, {1, false}, {2, true}, {3, true}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.sheets) + (c.versionCell ? " with D2" : " without D2"));
    XlsxBook book = whole;
    // Dropping sheets from the end leaves a book that holds only its first c.sheets sheets.
    book.sheets.resize(c.sheets);
    // Removes D2, the cell that holds the version text on the first sheet.
    if (!c.versionCell && c.sheets > 0) book.sheets[0].cells.erase({2, 4});
    SnapshotData loaded = before;
    const SnapshotLoadResult r = LoadSnapshotWorkbook(book, loaded);
    EXPECT_EQ(r.ok, c.sheets == 4);
    EXPECT_EQ(r.messages, c.sheets == 4 ? std::vector<std::string>{}
                                        : std::vector<std::string>{"Data formatting error"});
    const bool s1 = c.sheets >= 1, s2 = c.sheets >= 2, s3 = c.sheets >= 3, s4 = c.sheets >= 4;
    EXPECT_EQ(loaded.DataImage[80], s1 ? saved.DataImage[80] : 0xBEEF);
    EXPECT_EQ(loaded.ModuleDataImage[2152], s1 ? saved.ModuleDataImage[2152] : 0xBEEF);
    EXPECT_EQ(loaded.StatusImage[240], s2 ? saved.StatusImage[240] : 0xBEEF);
    EXPECT_EQ(loaded.StatusImage[kSnapshotAlarmLast],
              s2 ? saved.StatusImage[kSnapshotAlarmLast] : 0xBEEF);
    for (int reg = 301; reg <= 480; ++reg) {
      ASSERT_EQ(loaded.SettingImage[reg], s3 ? saved.SettingImage[reg] : 0xBEEF) << reg;
    }
    // The history grid is replaced only when the fourth sheet is present. Otherwise the earlier
    // row 2 survives.
    EXPECT_EQ(loaded.History, s4 ? saved.History : before.History);
    EXPECT_EQ(loaded.SnapshotVersion,
              s1 && c.versionCell ? saved.SnapshotVersion : before.SnapshotVersion);
  }
}

// Each damaged file must fail with a message starting "Cannot open the file: ". The settings
// loader must refuse it too.
TEST_F(WorkbookTest, FilesThatAreNoWorkbook) {
  Written(Filled(3), kLangEn);
  const std::string bytes = ReadAll(path);
  const std::string other = TempPath("other.xlsx");
  const std::string csv = SnapshotCsvText(Filled(3));
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"truncated", bytes.substr(0, bytes.size() / 2)},
      {"cut at the end", bytes.substr(0, bytes.size() - 30)},
      {"empty", ""},
      {"a text snapshot", csv},
      {"bytes flipped", [&] {
         // Corrupts bytes spread through the file. The first 200 bytes are left as they are, so
         // the file still starts like a zip.
         std::string b = bytes;
         for (std::size_t i = 200; i < b.size(); i += 97) b[i] = static_cast<char>(b[i] ^ 0x5A);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The inner block closes the stream, so every byte is on disk before the loader opens the
      // file.
      std::ofstream out(other, std::ios::binary | std::ios::trunc);
      out << c.content;
    }
    SnapshotData loaded;
    const auto r = LoadSnapshotWorkbook(other, loaded);
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.messages.empty());
    // rfind from position 0 checks that the message starts with the prefix.
    EXPECT_EQ(r.messages[0].rfind("Cannot open the file: ", 0), 0u) << r.messages[0];
    WorkbookSettings settings;
    EXPECT_FALSE(LoadSnapshotSettings(other, settings).ok);
  }
  std::remove(other.c_str());
  SnapshotData loaded;
  EXPECT_EQ(LoadSnapshotWorkbook(TempPath("missing.xlsx"), loaded).messages[0],
            "Cannot open the file: no such file");
}

TEST_F(WorkbookTest, SettingsForTheOnlineRestore) {
  SnapshotData saved = Filled(0);
  // The settings loader returns register 78 as upsTypeCode, and the 3 written here is expected
  // back.
  saved.DataImage[78] = 3;
  Written(saved, kLangEn);
  WorkbookSettings s;
  const auto r = LoadSnapshotSettings(path, s);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(s.upsTypeCode, 3);
  EXPECT_EQ(s.settings, saved.SettingImage);
  // Every setting register in the book was written, so each present flag is set.
  for (bool p : s.present) EXPECT_TRUE(p);
}

// Column letters count in base 26 with no zero digit. AB is 1*26+2 = 28, and XFD is 24*676+6*26+4
// = 16384. XFD1048576 is the largest reference accepted. XFE1 and A1048577 are one past it, and
// row 0 and lowercase letters are rejected.
TEST(XlsxReaderTest, CellRefs) {
  const struct {
    const char* ref;
    bool ok;
    int row, col;
  } cases[] = {{"A1", true, 1, 1},     {"C79", true, 79, 3},  {"AB12", true, 12, 28},
               {"XFD1048576", true, 1048576, 16384},         {"A0", false, 0, 0},
               {"1A", false, 0, 0},    {"A", false, 0, 0},    {"", false, 0, 0},
               {"XFE1", false, 0, 0},  {"A1048577", false, 0, 0}, {"a1", false, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    int row = 0, col = 0;
    EXPECT_EQ(ParseCellRef(c.ref, row, col), c.ok);
    if (c.ok) {
      EXPECT_EQ(row, c.row);
      EXPECT_EQ(col, c.col);
    }
  }
}

}  // namespace
}  // namespace vixa::test
