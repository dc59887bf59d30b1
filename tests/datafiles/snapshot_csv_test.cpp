// The snapshot text file: its line layout, GBK and CR LF, the round trip of every register range,
// the history rows and the version text, the shorter files of older versions, and bad files that
// stop the load with a message naming the line while the values before it stay.
#include "datafiles/snapshot_csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "link/app_state.h"
#include "model/controls/record_controls.h"
#include "platform/gbk.h"
#include "texts/local_text.h"

namespace vixa::test {
namespace {

std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) out += lines[i] + "\r\n";
  return out;
}

// Distinct values in every register of every image, history rows with cells that need quoting.
SnapshotData Filled() {
  SnapshotData snap;
  std::uint32_t x = 12345;
  auto next = [&x] {
    x = x * 1103515245u + 12345u;
    return static_cast<std::uint16_t>(x >> 8);
  };
  for (int r = 1; r <= 80; ++r) snap.DataImage[r] = next();
  for (int r = 81; r <= 240; ++r) snap.StatusImage[r] = next();
  for (int r = kSnapshotAlarmFirst; r <= kSnapshotAlarmLast; ++r) snap.StatusImage[r] = next();
  for (int r = 2000; r <= 2152; ++r) snap.ModuleDataImage[r] = next();
  for (int r = 301; r <= 480; ++r) snap.SettingImage[r] = next();
  snap.DataImage[1] = 65535;
  snap.DataImage[2] = 0;
  snap.History[0] = {"序号", "编号", "事件", "动作", "时间"};
  for (int row = 1; row < kSnapshotHistoryRows; row += 7) {
    snap.History[static_cast<std::size_t>(row)] = {
        std::to_string(row), "03#REC", "整流故障, \"A\"", "发生", "2026-12-13 06:34:03"};
  }
  snap.SnapshotVersion = "Version 2.0_测试";
  return snap;
}

// Registers the file holds, as (register, which image) pairs.
template <typename F>
void ForEachFileRegister(F f) {
  for (int r = 1; r <= 80; ++r) f(r);
  for (int r = 81; r <= 240; ++r) f(r);
  for (int r = 301; r <= 335; ++r) f(r);
  for (int r = 361; r <= 390; ++r) f(r);
  for (int r = 401; r <= 480; ++r) f(r);
  for (int r = 2000; r <= 2152; ++r) f(r);
  for (int r = kSnapshotAlarmFirst; r <= kSnapshotAlarmLast; ++r) f(r);
}

std::uint16_t Reg(const SnapshotData& s, int r) {
  if (DataImageT::Contains(r)) return s.DataImage[r];
  if (SettingImageT::Contains(r)) return s.SettingImage[r];
  if (ModuleDataImageT::Contains(r)) return s.ModuleDataImage[r];
  return s.StatusImage[r];
}

TEST(SnapshotCsvTest, LayoutOfTheWrittenFile) {
  const SnapshotData snap = Filled();
  const std::string path = TempPath("layout.csv");
  std::string error;
  ASSERT_TRUE(SaveSnapshotCsv(snap, path, &error)) << error;
  const std::string bytes = ReadAll(path);
  // Every line ends CR LF, the last one too, and no bare LF or CR is left.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  const auto lines = Lines(bytes);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSnapshotCsvLines));
  for (const auto& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(lines[0], "65535");
  EXPECT_EQ(lines[1], "0");
  EXPECT_EQ(lines[79], std::to_string(snap.DataImage[80]));
  EXPECT_EQ(lines[80], std::to_string(snap.StatusImage[81]));
  EXPECT_EQ(lines[240], std::to_string(snap.SettingImage[301]));
  EXPECT_EQ(lines[274], std::to_string(snap.SettingImage[335]));
  EXPECT_EQ(lines[275], std::to_string(snap.SettingImage[361]));
  EXPECT_EQ(lines[304], std::to_string(snap.SettingImage[390]));
  // GBK on disk.
  EXPECT_EQ(lines[305], platform::Utf8ToGbk("序号,编号,事件,动作,时间"));
  EXPECT_EQ(lines[306], platform::Utf8ToGbk(
                            "1,03#REC,\"整流故障, \"\"A\"\"\",发生,\"2026-12-13 06:34:03\""));
  EXPECT_EQ(lines[307], ",,,,");  // an empty row is four commas
  EXPECT_EQ(lines[1305], std::to_string(snap.SettingImage[401]));
  EXPECT_EQ(lines[1385], std::to_string(snap.ModuleDataImage[2000]));
  EXPECT_EQ(lines[1537], std::to_string(snap.ModuleDataImage[2152]));
  EXPECT_EQ(lines[1538], std::to_string(snap.StatusImage[3071]));
  EXPECT_EQ(lines[1657], std::to_string(snap.StatusImage[3190]));
  EXPECT_EQ(lines[1658], platform::Utf8ToGbk("Version 2.0_测试"));
  std::remove(path.c_str());
}

TEST(SnapshotCsvTest, SaveThenLoadGivesBackEverything) {
  const SnapshotData saved = Filled();
  const std::string path = TempPath("roundtrip.csv");
  ASSERT_TRUE(SaveSnapshotCsv(saved, path, nullptr));
  SnapshotData loaded;
  loaded.History[0] = {"Num.", "ID", "EventLog", "Action", "DateAndTime"};
  const auto result = LoadSnapshotCsv(path, loaded, kLangEn);
  ASSERT_TRUE(result.ok) << (result.messages.empty() ? "" : result.messages[0]);
  EXPECT_TRUE(result.messages.empty());
  ForEachFileRegister([&](int r) { EXPECT_EQ(Reg(loaded, r), Reg(saved, r)) << "register " << r; });
  // Registers the file does not hold keep their value.
  for (int r = 336; r <= 360; ++r) EXPECT_EQ(loaded.SettingImage[r], 0) << r;
  for (int r = 391; r <= 400; ++r) EXPECT_EQ(loaded.SettingImage[r], 0) << r;
  // The header row is not read; the grid keeps its own headers.
  EXPECT_EQ(loaded.History[0][2], "EventLog");
  for (int row = 1; row < kSnapshotHistoryRows; ++row) {
    EXPECT_EQ(loaded.History[static_cast<std::size_t>(row)],
              saved.History[static_cast<std::size_t>(row)])
        << "row " << row;
  }
  EXPECT_EQ(loaded.SnapshotVersion, "Version 2.0_测试");
  std::remove(path.c_str());
}

TEST(SnapshotCsvTest, ValuesAreKeptInSixteenBits) {
  const struct {
    const char* line;
    std::uint16_t word;
  } cases[] = {
      {"-1", 0xFFFF},   {"65535", 0xFFFF},        {"0", 0},          {"65536", 0},
      {"-32768", 0x8000}, {"+12", 12},            {"   7", 7},       {"2147483647", 0xFFFF},
      {"-2147483648", 0}, {"00042", 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto lines = Lines(SnapshotCsvText(SnapshotData{}));
    lines[0] = c.line;
    SnapshotData snap;
    const auto result = LoadSnapshotCsvBytes(Join(lines, lines.size()), snap, kLangEn);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(snap.DataImage[1], c.word);
  }
}

// Older, shorter files restore the blocks they hold and leave the rest alone.
TEST(SnapshotCsvTest, ShorterFilesOfOlderVersions) {
  const SnapshotData saved = Filled();
  const auto lines = Lines(platform::Utf8ToGbk(SnapshotCsvText(saved)));
  const struct {
    std::size_t count;
    bool midAndHistory;
    bool late;
    bool version;
  } cases[] = {
      {275, false, false, false},  {1000, false, false, false}, {1304, false, false, false},
      {1305, true, false, false},  {1657, true, false, false},  {1658, true, true, false},
      {1659, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SnapshotData loaded;
    const auto result = LoadSnapshotCsvBytes(Join(lines, c.count), loaded, kLangEn);
    ASSERT_TRUE(result.ok);
    for (int r = 1; r <= 240; ++r) EXPECT_EQ(Reg(loaded, r), Reg(saved, r)) << r;
    for (int r = 301; r <= 335; ++r) EXPECT_EQ(loaded.SettingImage[r], saved.SettingImage[r]) << r;
    for (int r = 361; r <= 390; ++r) {
      EXPECT_EQ(loaded.SettingImage[r], c.midAndHistory ? saved.SettingImage[r] : 0) << r;
    }
    EXPECT_EQ(loaded.History[1][1], c.midAndHistory ? "03#REC" : "");
    EXPECT_EQ(loaded.History[995][0], c.midAndHistory ? "995" : "");
    EXPECT_EQ(loaded.SettingImage[480], c.late ? saved.SettingImage[480] : 0);
    EXPECT_EQ(loaded.ModuleDataImage[2152], c.late ? saved.ModuleDataImage[2152] : 0);
    EXPECT_EQ(loaded.StatusImage[3190], c.late ? saved.StatusImage[3190] : 0);
    EXPECT_EQ(loaded.SnapshotVersion, c.version ? saved.SnapshotVersion : "Version 1.83_E");
  }
}

// A file that ends too early or holds a line that is not a whole number stops the load with a
// message naming the line; the values read before the fault stay, nothing after it is taken.
TEST(SnapshotCsvTest, BadFilesStopWithTheLineNamed) {
  const SnapshotData saved = Filled();
  const auto good = Lines(platform::Utf8ToGbk(SnapshotCsvText(saved)));
  const struct {
    const char* what;
    std::size_t keepLines;  // lines of the file (the rest cut off)
    int badLine;            // 0-based line replaced by `text`, -1 for none
    const char* text;
    const char* expectInMessage;
    int lastLoadedReg;      // register of the last value line before the fault
    int firstUntouchedReg;  // register of the fault's line
  } cases[] = {
      {"empty file", 0, -1, "", "0 lines", 0, 1},
      {"too short", 100, -1, "", "100 lines", 100, 101},
      {"274 lines", 274, -1, "", "274 lines", 334, 335},
      {"letters", 1659, 50, "abc", "Line 51 ", 50, 51},
      {"decimal point", 1659, 0, "12.5", "Line 1 ", 0, 1},
      {"empty line", 1659, 100, "", "Line 101 ", 100, 101},
      {"too large", 1659, 241, "99999999999", "Line 242 ", 301, 302},
      {"in the trigger block", 1659, 280, "x1", "Line 281 ", 365, 366},
      {"in the module block", 1659, 1400, "1e3", "Line 1401 ", 2014, 2015},
      {"in the alarm words", 1659, 1600, "--1", "Line 1601 ", 3132, 3133},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = good;
    if (c.badLine >= 0) lines[static_cast<std::size_t>(c.badLine)] = c.text;
    SnapshotData loaded;
    const auto result = LoadSnapshotCsvBytes(Join(lines, c.keepLines), loaded, kLangEn);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_NE(result.messages[0].find(c.expectInMessage), std::string::npos) << result.messages[0];
    if (c.lastLoadedReg > 0) {
      EXPECT_EQ(Reg(loaded, c.lastLoadedReg), Reg(saved, c.lastLoadedReg));
    }
    EXPECT_EQ(Reg(loaded, c.firstUntouchedReg), 0);
    // Later blocks and the version are not taken after a fault.
    EXPECT_EQ(loaded.StatusImage[3190], 0);
    EXPECT_EQ(loaded.SnapshotVersion, "Version 1.83_E");
  }
}

// Line 1 quoted in the message reaches a terminal: its control characters come escaped and a
// long line is cut, so no escape sequence in the file acts on the terminal.
TEST(SnapshotCsvTest, QuotedLineIsSafeForATerminal) {
  auto lines = Lines(SnapshotCsvText(SnapshotData{}));
  const struct {
    const char* what;
    std::string line;
    std::string quoted;  // what the message holds between its quotes
  } cases[] = {
      {"title escape", "\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"long line", std::string(5000, '7') + "x", std::string(80, '7') + "…"},
      {"long line of escapes", std::string(5000, '\x1b'),
       [] {
         std::string q;
         for (int i = 0; i < 80; ++i) q += "\\x1B";
         return q + "…";
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lines[0] = c.line;
    SnapshotData loaded;
    const auto r = LoadSnapshotCsvBytes(Join(lines, lines.size()), loaded, kLangEn);
    ASSERT_EQ(r.messages.size(), 1u);
    const std::string& m = r.messages[0];
    EXPECT_NE(m.find("Line 1 "), std::string::npos) << m;
    EXPECT_NE(m.find("\"" + c.quoted + "\""), std::string::npos) << m;
    for (const char ch : m) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f);
    EXPECT_LT(m.size(), 500u);
  }
}

TEST(SnapshotCsvTest, MessagesNameTheLineInEveryLanguage) {
  auto lines = Lines(SnapshotCsvText(SnapshotData{}));
  lines[9] = "ten";
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    SCOPED_TRACE(lang);
    SnapshotData loaded;
    const auto bad = LoadSnapshotCsvBytes(Join(lines, lines.size()), loaded, lang);
    ASSERT_EQ(bad.messages.size(), 1u);
    EXPECT_NE(bad.messages[0].find("10"), std::string::npos);
    EXPECT_NE(bad.messages[0].find("ten"), std::string::npos);
    const auto shortFile = LoadSnapshotCsvBytes(Join(lines, 9), loaded, lang);
    ASSERT_EQ(shortFile.messages.size(), 1u);
    EXPECT_NE(shortFile.messages[0].find("9"), std::string::npos);
    EXPECT_NE(shortFile.messages[0].find("275"), std::string::npos);
  }
  SnapshotData a, b;
  EXPECT_NE(LoadSnapshotCsvBytes("x\r\n", a, kLangCn).messages[0],
            LoadSnapshotCsvBytes("x\r\n", b, kLangCht).messages[0]);
}

TEST(SnapshotCsvTest, FileThatCannotBeRead) {
  SnapshotData loaded;
  const std::pair<std::string, std::string> cases[] = {
      {TempPath("missing.csv"), "Cannot open the file: no such file"},
      {::testing::TempDir(), "Cannot open the file: not a regular file"}};
  for (const auto& [path, message] : cases) {
    const auto result = LoadSnapshotCsv(path, loaded, kLangEn);
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.messages.size(), 1u);
    EXPECT_EQ(result.messages[0], message);
  }
  std::string error;
  EXPECT_FALSE(SaveSnapshotCsv(SnapshotData{}, ::testing::TempDir() + "/no/such/dir/a.csv", &error));
  EXPECT_NE(error.find("Save file error"), std::string::npos);
}

TEST(SnapshotCsvTest, LineEndingsOfOtherEditorsAreRead) {
  const SnapshotData saved = Filled();
  std::string text = SnapshotCsvText(saved);
  std::string lf;
  for (char ch : text) if (ch != '\r') lf += ch;
  lf.pop_back();  // and no line ending after the last line
  SnapshotData loaded;
  const auto result = LoadSnapshotCsvBytes(platform::Utf8ToGbk(lf), loaded, kLangEn);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(loaded.StatusImage[3190], saved.StatusImage[3190]);
  EXPECT_EQ(loaded.SnapshotVersion, saved.SnapshotVersion);
}

TEST(SnapshotCsvTest, SplitCsvLine) {
  const struct {
    const char* line;
    std::vector<std::string> cells;
  } cases[] = {
      {",,,,", {"", "", "", "", ""}},
      {"a,b", {"a", "b"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"\"2026-12-13 06:34:03\"", {"2026-12-13 06:34:03"}},
      {"\"unterminated", {"unterminated"}},
      {"", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCsvLine(c.line), c.cells);
  }
}

// The program state to a snapshot and back: images, history grid and the version text.
TEST(SnapshotStateTest, CaptureAndApply) {
  AppState s;
  const SnapshotData snap = Filled();
  ApplySnapshot(snap, s);
  EXPECT_EQ(s.img.DataImage, snap.DataImage);
  EXPECT_EQ(s.img.StatusImage.high, snap.StatusImage.high);
  EXPECT_EQ(s.img.SettingImage, snap.SettingImage);
  EXPECT_EQ(s.img.ModuleDataImage, snap.ModuleDataImage);
  EXPECT_EQ(s.ui[ctl::StringGridHislog].Cell(2, 1), "整流故障, \"A\"");
  EXPECT_EQ(s.SnapshotVersion, "Version 2.0_测试");
  const SnapshotData back = CaptureSnapshot(s);
  EXPECT_EQ(back.History, snap.History);
  EXPECT_EQ(back.StatusImage.low, snap.StatusImage.low);
  EXPECT_EQ(back.SnapshotVersion, snap.SnapshotVersion);
}

}  // namespace
}  // namespace vixa::test
