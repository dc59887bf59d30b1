// upsvixa-cli snapshot against the simulated UPS over a pseudo-terminal: save a field-data file
// with the history, then show it offline (no port) as text and JSON; bad files and arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datafiles/snapshot_workbook.h"
#include "platform/gbk.h"
#include "process.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"
#include "texts/local_text.h"

namespace vixa::test {
namespace {

std::string ReadAll(const std::string& path) {
  // Binary mode keeps the CR LF pairs that CrLfLines splits on. A missing file reads as an empty
  // string, which the silent-UPS test relies on.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Splits on CR LF and keeps only terminated lines. For example "a\r\nb\r\nc" gives {"a", "b"},
// because the unterminated "c" is dropped.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  return lines;
}

std::string TempPath(const char* name) {
  // The gtest temp folder plus a pid prefix keeps concurrent runs from sharing files.
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

struct Ran {
  int rc = -1;
  std::string out;
  std::string err;
};

// Runs the CLI binary with `args`, waits up to 120 s, and records rc -1 when it has not ended.
Ran RunCli(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {UPSVIXA_CLI_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  Process cli(argv);
  Ran r;
  r.rc = cli.Wait(120).value_or(-1);
  r.out = cli.Out();
  r.err = cli.Err();
  return r;
}

std::string JsonArray(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":[");
  if (at == std::string::npos) return "<none>";
  return json.substr(at, json.find(']', at) - at);
}

// Splits after the first '[' at every comma, always pushing the last word. So "\"A\":[1,2" gives
// {"1","2"}, and "x:[" gives one empty word.
std::vector<std::string> Words(const std::string& array) {
  std::vector<std::string> words;
  const std::size_t open = array.find('[');
  if (open == std::string::npos) return words;
  std::string word;
  for (std::size_t i = open + 1; i < array.size(); ++i) {
    if (array[i] == ',') {
      words.push_back(word);
      word.clear();
    } else {
      word += array[i];
    }
  }
  words.push_back(word);
  return words;
}

TEST(CliSnapshot, SaveWithHistoryThenShowOffline) {
  const std::string file = TempPath("UPSFieldData.csv");
  const std::string book = TempPath("UPSFieldData.xlsx");
  {
    // A type 3 unit with 25 history records. Register 311 holds 0x20, read back later as "32", and
    // register 371 holds 1.
    SimProgram sim({"--type", "3", "--history", "25", "--setting", "311=0x20", "--setting",
                    "371=1"});
    ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
    const Ran save = RunCli({"snapshot", "save", file, "--port", sim.port, "--proto", "rtu",
                             "--type", "auto", "--baud", "9600", "--lang", "en", "--timeout",
                             "40", "--with-history"});
    ASSERT_EQ(save.rc, 0) << save.err;
    EXPECT_NE(save.err.find("snapshot saved to " + file), std::string::npos) << save.err;
    // The same unit saved a second time as a workbook, with a fixed type 2, Chinese texts and no
    // history.
    const Ran saveBook = RunCli({"snapshot", "save", book, "--port", sim.port, "--type", "2",
                                 "--baud", "9600", "--lang", "cn", "--timeout", "40"});
    ASSERT_EQ(saveBook.rc, 0) << saveBook.err;
  }
  const auto lines = CrLfLines(ReadAll(file));
  // Both the history rows and the trailing version line are part of the 1659 CR LF lines.
  ASSERT_EQ(lines.size(), 1659u);
  EXPECT_EQ(lines[77], "3");                // register 78: the type code the UPS reports
  EXPECT_EQ(lines[240 + 10], "32");         // register 311
  EXPECT_EQ(lines[275 + 10], "1");          // register 371
  // The history header is stored in GBK, so it is converted before comparing with UTF-8 text.
  EXPECT_EQ(platform::GbkToUtf8(lines[305]), "Num.,ID,EventLog,Action,DateAndTime");
  EXPECT_EQ(lines[306].rfind("1,", 0), 0u);
  EXPECT_EQ(lines[330].rfind("25,", 0), 0u);
  EXPECT_EQ(lines[331], ",,,,");
  EXPECT_EQ(lines[1658], "Version 1.83_E");

  // Offline, no UPS: the type comes from the file (auto), the pages are filled from it.
  const Ran json = RunCli({"snapshot", "show", file, "--format", "json", "--lang", "en"});
  ASSERT_EQ(json.rc, 0) << json.err;
  EXPECT_NE(json.out.find("\"LinkOk\":false"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"UpsType\":2"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"SnapshotVersion\":\"Version 1.83_E\"}"), std::string::npos);
  // The expected DataImage is the file's first 80 lines joined by commas, so the image must be
  // exactly those values in order.
  std::string data = "\"DataImage\":[";
  for (int i = 0; i < 80; ++i) data += (i ? "," : "") + lines[static_cast<std::size_t>(i)];
  EXPECT_NE(json.out.find(data + "]"), std::string::npos) << json.out;
  const Ran text = RunCli({"snapshot", "show", file, "--lang", "en"});
  ASSERT_EQ(text.rc, 0) << text.err;
  EXPECT_NE(text.out.find("History records: 25"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Version: Version 1.83_E"), std::string::npos);

  // The workbook of the same UPS holds the same settings but the running clock (424..426); it
  // was saved without the history.
  const Ran bookJson = RunCli({"snapshot", "show", book, "--format", "json", "--type", "2"});
  ASSERT_EQ(bookJson.rc, 0) << bookJson.err;
  const auto bookSettings = Words(JsonArray(bookJson.out, "SettingImage"));
  const auto csvSettings = Words(JsonArray(json.out, "SettingImage"));
  ASSERT_EQ(bookSettings.size(), 180u);
  ASSERT_EQ(csvSettings.size(), 180u);
  // Each setting register r sits at index r - 301. Registers 424 to 426 are skipped because the
  // two saves read the clock at different moments.
  for (int reg = 301; reg <= 480; ++reg) {
    if (reg >= 424 && reg <= 426) continue;
    EXPECT_EQ(bookSettings[static_cast<std::size_t>(reg - 301)],
              csvSettings[static_cast<std::size_t>(reg - 301)])
        << reg;
  }
  EXPECT_EQ(csvSettings[311 - 301], "32");
  EXPECT_NE(bookJson.out.find("\"SnapshotVersion\":\"Version 1.83_E\"}"), std::string::npos);
  const Ran bookText = RunCli({"snapshot", "show", book, "--lang", "en", "--type", "2"});
  ASSERT_EQ(bookText.rc, 0) << bookText.err;
  // This workbook was saved without --with-history, so it shows zero records.
  EXPECT_NE(bookText.out.find("History records: 0"), std::string::npos) << bookText.out;
  std::remove(file.c_str());
  std::remove(book.c_str());
}

// A legacy workbook (".xls") of an earlier version loads offline like the others.
TEST(CliSnapshot, LegacyWorkbookLoadsOffline) {
  // A fixture from the source tree, not written by this test.
  const std::string legacy =
      std::string(UPSVIXA_SOURCE_DIR) + "/tests/datafiles/data/legacy_snapshot.xls";
  const Ran json = RunCli({"snapshot", "show", legacy, "--format", "json", "--type", "2"});
  ASSERT_EQ(json.rc, 0) << json.err;
  EXPECT_NE(json.out.find("\"SnapshotVersion\":\"Version 1.80_E\"}"), std::string::npos)
      << json.out;
  // Register r holds r * 7, register 3 holds 65535.
  EXPECT_NE(json.out.find("\"DataImage\":[7,14,65535,28,"), std::string::npos) << json.out;
  const auto settings = Words(JsonArray(json.out, "SettingImage"));
  ASSERT_EQ(settings.size(), 180u);
  EXPECT_EQ(settings[311 - 301], std::to_string(311 * 7));
  // The encrypted legacy fixture must be refused with exit 2 and "Cannot open the file".
  const Ran cut = RunCli({"snapshot", "show",
                          std::string(UPSVIXA_SOURCE_DIR) +
                              "/tests/datafiles/data/legacy_snapshot_encrypted.xls"});
  EXPECT_EQ(cut.rc, 2);
  EXPECT_NE(cut.err.find("Cannot open the file"), std::string::npos) << cut.err;
}

// Every case must end with exit 2, name its reason on stderr and print nothing on stdout.
TEST(CliSnapshot, FilesThatDoNotLoadAndBadArguments) {
  const std::string bad = TempPath("bad.csv");
  const std::string folder = TempPath("folder.xlsx");
  // A folder whose name ends in .xlsx, to be refused as not a regular file.
  std::filesystem::create_directory(folder);
  {
    std::ofstream out(bad, std::ios::binary);
    for (int i = 0; i < 20; ++i) out << i << "\r\n";
    out << "twenty\r\n";
  }
  const struct {
    std::vector<std::string> args;
    const char* inErr;
  } cases[] = {
      {{"snapshot", "show", bad, "--lang", "en"}, "Line 21 "},
      {{"snapshot", "show", TempPath("missing.csv")}, "Cannot open the file"},
      {{"snapshot", "show", TempPath("a.txt")},
       "Cannot open the file: the name does not end in .csv, .xlsx or .xls"},
      {{"snapshot", "show"}, "needs a file name"},
      {{"snapshot", "show", bad, "--port", "/dev/null"}, "takes only"},
      {{"snapshot", "save", TempPath("x.csv")}, "needs --port"},
      {{"snapshot", "save", TempPath("x.txt"), "--port", "/dev/null"}, ".csv or .xlsx"},
      {{"snapshot", "show", bad + ".xlsx"}, "Cannot open the file: no such file"},
      // A folder named as a workbook is refused (it ended the program on an uncaught error).
      {{"snapshot", "show", folder}, "Cannot open the file: not a regular file"},
      {{"snapshot", "restore-all", "x.csv"}, "save, show or restore"},
      {{"snapshot", "restore", "x.csv", "--port", "/dev/null"}, ".xlsx workbook"},
  };
  for (const auto& c : cases) {
    // Labels a failure by the third argument, usually the file or its absence, or else by the last
    // argument.
    SCOPED_TRACE(c.args.size() > 2 ? c.args[2] : c.args.back());
    const Ran r = RunCli(c.args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  std::remove(bad.c_str());
  std::filesystem::remove(folder);
}

TEST(CliSnapshot, SaveWithoutUpsExits1) {
  // The simulated UPS is silent: no acquisition cycle, no file.
  SimProgram sim({"--type", "2", "--fail", "silent"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  const std::string file = TempPath("none.csv");
  const Ran r = RunCli({"snapshot", "save", file, "--port", sim.port, "--type", "1", "--baud",
                        "9600", "--timeout", "2"});
  EXPECT_EQ(r.rc, 1) << r.err;
  EXPECT_TRUE(ReadAll(file).empty());
}

// A workbook saved from the UPS, changed in two editable settings and in the clock and the serial
// number, restored onto the same UPS: only the two are written. Onto another type: nothing.
TEST(CliSnapshot, OnlineRestoreOfAWorkbook) {
  // The same user password the program finds beside itself, which restore needs.
  AppSettings settings(SettingsFilePathBeside(UPSVIXA_CLI_PATH), kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  const std::string password = passwords.UserPassword();
  const std::string book = TempPath("restore.xlsx");
  const std::string after = TempPath("after.csv");
  {
    // A type 3 unit with 311 = 32 and 312 = 100, the two editable values the workbook will change.
    SimProgram sim({"--type", "3", "--setting", "311=32", "--setting", "312=100"});
    ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
    const std::vector<std::string> link = {"--port", sim.port, "--proto", "rtu", "--baud",
                                           "9600", "--lang", "en", "--timeout", "40"};
    std::vector<std::string> save = {"snapshot", "save", book};
    save.insert(save.end(), link.begin(), link.end());
    const Ran saved = RunCli(save);
    ASSERT_EQ(saved.rc, 0) << saved.err;
    SnapshotData snap;
    ASSERT_TRUE(LoadSnapshotWorkbook(book, snap).ok);
    // SnapshotData's SettingImage is indexed here by register number. The JSON arrays above use r
    // - 301. The serial number is kept so the readback can show it was not written.
    const std::uint16_t serial = snap.SettingImage[308];
    // Changes two editable settings, the serial number (308) and the clock (424), so the restore
    // must pick out only 311 and 312.
    snap.SettingImage[311] = 40;
    snap.SettingImage[312] = 150;
    snap.SettingImage[308] = static_cast<std::uint16_t>(serial + 1);
    snap.SettingImage[424] = 0x0101;
    ASSERT_TRUE(SaveSnapshotWorkbook(snap, kLangEn, book, nullptr));

    std::vector<std::string> restore = {"snapshot", "restore", book, "--password", password,
                                        "--yes"};
    restore.insert(restore.end(), link.begin(), link.end());
    const Ran r = RunCli(restore);
    EXPECT_EQ(r.rc, 0) << r.err;
    // Restore lists each written register as a line starting with its number and a tab. 311 and
    // 312 must appear, and 308 and 424 must not.
    EXPECT_NE(r.out.find("\n311\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n312\t"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\n308\t"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\n424\t"), std::string::npos) << r.out;

    std::vector<std::string> check = {"snapshot", "save", after};
    check.insert(check.end(), link.begin(), link.end());
    ASSERT_EQ(RunCli(check).rc, 0);
    const auto lines = CrLfLines(ReadAll(after));
    ASSERT_EQ(lines.size(), 1659u);
    EXPECT_EQ(lines[240 + 10], "40");                     // 311
    EXPECT_EQ(lines[240 + 11], "150");                    // 312
    EXPECT_EQ(lines[240 + 7], std::to_string(serial));   // 308 kept
  }
  {
    // The same workbook on a type 4 unit must be refused with exit 2 and "ups type error", writing
    // nothing.
    SimProgram other({"--type", "4", "--setting", "311=32"});
    ASSERT_FALSE(other.port.empty()) << other.proc.Err();
    const Ran r = RunCli({"snapshot", "restore", book, "--password", password, "--yes", "--port",
                          other.port, "--baud", "9600", "--timeout", "40"});
    EXPECT_EQ(r.rc, 2) << r.err;
    EXPECT_NE(r.err.find("ups type error"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  std::remove(book.c_str());
  std::remove(after.c_str());
}

}  // namespace
}  // namespace vixa::test
