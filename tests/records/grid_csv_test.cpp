// The CSV form of a grid: quoting, empty cells and rows, CR LF, GBK, the proposed file name and
// the forced extension.
#include "records/grid_csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "model/ui_model.h"

namespace vixa::test {
namespace {

// Binary mode keeps CR LF pairs and GBK bytes exactly as written, so the comparisons see the raw
// file contents.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The process id in the name keeps concurrent runs of the test binary in one temp directory from
// touching each other's files.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

// The cases show the rule: a cell with a space, comma, quote, tab or line break is wrapped in
// quotes with inner quotes doubled, so the date is quoted for its space; colons, '#', Chinese text
// and the empty cell stay bare.
TEST(GridCsvTest, CellQuoting) {
  const struct {
    const char* cell;
    const char* written;
  } cases[] = {
      {"", ""},
      {"EPO", "EPO"},
      {"REC Fail", "\"REC Fail\""},
      {"2015-03-04 09:05:07", "\"2015-03-04 09:05:07\""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"tab\there", "\"tab\there\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"00018:13:17", "00018:13:17"},
      {"整流故障", "整流故障"},
      {"03#REC", "03#REC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(CsvCell(c.cell), c.written);
  }
}

// SetCell takes column then row, and every row ends in CR LF, empty ones included. In a one-column
// grid an empty cell is written as "" so that its row is not a bare line break.
TEST(GridCsvTest, RowsAndEmptyOneColumnRows) {
  Control g;
  g.SetGridSize(3, 3);
  g.SetCell(0, 0, "a");
  g.SetCell(2, 0, "c d");
  EXPECT_EQ(GridCsvText(g), "a,,\"c d\"\r\n,,\r\n,,\r\n");
  Control one;
  one.SetGridSize(1, 3);
  one.SetCell(0, 1, "01 SCode 05# x");
  EXPECT_EQ(GridCsvText(one), "\"\"\r\n\"01 SCode 05# x\"\r\n\"\"\r\n");
}

// The old file is longer than the new text, so the exact comparison also proves the file is
// truncated rather than partly overwritten.
TEST(GridCsvTest, SavesGbkAndReplacesTheFile) {
  Control g;
  g.SetGridSize(2, 1);
  g.SetCell(0, 0, "序号");
  g.SetCell(1, 0, "電池");
  const std::string path = TempPath("gbk.csv");
  {
    std::ofstream old(path, std::ios::binary);
    old << "something longer that must go away\r\n";
  }
  ASSERT_TRUE(SaveGridToCsv(g, path));
  // GBK of the two words, independent of the converter under test.
  EXPECT_EQ(ReadAll(path), "\xD0\xF2\xBA\xC5,\xEB\x8A\xB3\xD8\r\n");
  std::remove(path.c_str());
}

TEST(GridCsvTest, UncreatableFileReportsTheName) {
  Control g;
  g.SetGridSize(1, 1);
  std::string error;
  const std::string path = TempPath("no_such_dir") + "/x.csv";
  EXPECT_FALSE(SaveGridToCsv(g, path, &error));
  EXPECT_EQ(error.rfind("Cannot create file \"" + path + "\". ", 0), 0u) << error;
}

// std::tm counts years from 1900 and months from 0, so 115 and 2 give 2015-03.
TEST(GridCsvTest, ProposedNameAndForcedExtension) {
  std::tm t{};
  t.tm_year = 115;
  t.tm_mon = 2;
  t.tm_mday = 4;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  EXPECT_EQ(ProposedCsvName("HisLog", t), "HisLog2015-03-04_09-05-07.csv");
  // Without a time argument the current clock is used, so only the length and the century prefix
  // can be checked.
  const std::string now = ProposedCsvName("SCode");
  EXPECT_EQ(now.size(), std::string("SCode2015-03-04_09-05-07.csv").size());
  EXPECT_EQ(now.rfind("SCode20", 0), 0u);

  // Any letter case of .csv becomes lowercase and another extension is replaced; a dot in a
  // directory name is not an extension, and only the last dot of the file name counts.
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {
      {"log.csv", "log.csv"},       {"log.CSV", "log.csv"},
      {"log.Csv", "log.csv"},       {"log", "log.csv"},
      {"log.txt", "log.csv"},       {"a.b/log", "a.b/log.csv"},
      {"dir/log.x.CSV", "dir/log.x.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(ForceCsvExtension(c.chosen), c.saved) << c.chosen;
}

}  // namespace
}  // namespace vixa::test
