// The profile file: defaults and creation, round trips, the bytes on disk (GBK, CR LF, 1/0,
// decimal), preservation of lines it does not own, damaged lines, and refusals that keep the
// file intact.
#include "platform/ini_file.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

namespace vixa::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_ / "VIXA.ini").string();
  }

  void PutFile(const std::string& bytes) const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  int EntriesInDir() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
    return n;
  }

  vixa::test::ScratchDir scratch_{"ini_test"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string path_;
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
  IniFile ini(path_);
  EXPECT_FALSE(ini.Exists());
  EXPECT_EQ(ini.ReadString("LanguageSet", "Language", "XXX"), "XXX");
  EXPECT_EQ(ini.ReadInteger("Beeper", "BeepOnOff", 1), 1);
  EXPECT_TRUE(ini.ReadBool("Window", "ExitToPallet", true));
  EXPECT_FALSE(ini.ReadBool("Window", "ExitToPallet", false));
  EXPECT_FALSE(ini.SectionExists("Window"));
  EXPECT_FALSE(ini.ValueExists("Window", "ExitToPallet"));
  EXPECT_TRUE(ini.SectionKeys("Window").empty());
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(IniFileTest, FirstWriteCreatesTheFileWithCrLfLines) {
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteString("LanguageSet", "Language", "CN"));
  EXPECT_TRUE(ini.Exists());
  EXPECT_EQ(FileBytes(), "[LanguageSet]\r\nLanguage=CN\r\n");
  ASSERT_TRUE(ini.WriteBool("Window", "ExitToPallet", false));
  EXPECT_EQ(FileBytes(), "[LanguageSet]\r\nLanguage=CN\r\n\r\n[Window]\r\nExitToPallet=0\r\n");
}

TEST_F(IniFileTest, ValuesRoundTripThroughTheFile) {
  {
    IniFile ini(path_);
    ASSERT_TRUE(ini.WriteString("ShutEvents", "EditRunExProcedureAddr", "/opt/保存 文件.sh"));
    ASSERT_TRUE(ini.WriteInteger("ShutEvents", "SEMaxRunTime", -42));
    ASSERT_TRUE(ini.WriteInteger("Program Config", "ComboBoxBaud", 2147483647));
    ASSERT_TRUE(ini.WriteBool("UPSEvents", "CheckBoxEPO", true));
    ASSERT_TRUE(ini.WriteBool("UPSEvents", "CheckBoxGenIp", false));
    ASSERT_TRUE(ini.WriteString("Empty", "Value", ""));
  }
  IniFile again(path_);  // a fresh reader sees only what is on disk
  EXPECT_EQ(again.ReadString("ShutEvents", "EditRunExProcedureAddr", ""), "/opt/保存 文件.sh");
  EXPECT_EQ(again.ReadInteger("ShutEvents", "SEMaxRunTime", 5), -42);
  EXPECT_EQ(again.ReadInteger("Program Config", "ComboBoxBaud", 9), 2147483647);
  EXPECT_TRUE(again.ReadBool("UPSEvents", "CheckBoxEPO", false));
  EXPECT_FALSE(again.ReadBool("UPSEvents", "CheckBoxGenIp", true));
  EXPECT_EQ(again.ReadString("Empty", "Value", "default"), "");
  EXPECT_TRUE(again.ValueExists("Empty", "Value"));
}

TEST_F(IniFileTest, BooleansAndIntegersAreStoredAsOneZeroAndDecimal) {
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteBool("S", "On", true));
  ASSERT_TRUE(ini.WriteBool("S", "Off", false));
  ASSERT_TRUE(ini.WriteInteger("S", "Neg", -7));
  ASSERT_TRUE(ini.WriteInteger("S", "Big", 300));
  EXPECT_EQ(FileBytes(), "[S]\r\nOn=1\r\nOff=0\r\nNeg=-7\r\nBig=300\r\n");
}

TEST_F(IniFileTest, TextIsGbkOnDisk) {
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteString("中文", "路径", "设置"));
  // [中文] 路径=设置 in GBK
  EXPECT_EQ(FileBytes(),
            "[\xD6\xD0\xCE\xC4]\r\n\xC2\xB7\xBE\xB6=\xC9\xE8\xD6\xC3\r\n");
  EXPECT_EQ(ini.ReadString("中文", "路径", ""), "设置");
}

TEST_F(IniFileTest, ReadsGbkFilesWrittenByOtherTools) {
  // A traditional character whose second byte is ']' and one whose second byte is 'w'.
  PutFile("[Main]\r\nTitle=\xB7\xB1\xF3\x77\r\nBracket=\xB9\x5D\r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("Main", "Title", ""), "繁體");
  EXPECT_EQ(ini.ReadString("Main", "Bracket", ""), "筣");
}

TEST_F(IniFileTest, ReadsLfCrLfAndCrLineEndsAndByteOrderMark) {
  const char* contents[] = {
      "[A]\nK=1\n[B]\nK=2",
      "[A]\r\nK=1\r\n[B]\r\nK=2\r\n",
      "[A]\rK=1\r[B]\rK=2\r",
      "\xEF\xBB\xBF[A]\r\nK=1\r\n[B]\r\nK=2\r\n",
  };
  for (const char* content : contents) {
    PutFile(content);
    IniFile ini(path_);
    EXPECT_EQ(ini.ReadInteger("A", "K", 0), 1) << content;
    EXPECT_EQ(ini.ReadInteger("B", "K", 0), 2) << content;
  }
}

TEST_F(IniFileTest, RewriteTurnsLfIntoCrLfAndKeepsOtherLines) {
  PutFile("; settings\n[A]\nK=1\n");
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteInteger("A", "K", 2));
  EXPECT_EQ(FileBytes(), "; settings\r\n[A]\r\nK=2\r\n");
}

// Mended: reading strips one leading byte-order mark, and a rewrite wrote none back, so a file
// whose first line itself began with those bytes (two marks in a row) changed its meaning on the
// next write: a header that read as damaged became a section, and a value the write had just
// cleared was hidden behind it (a CLOSEAPP.INI record then showed at every start). Every value
// reads after a write as the file said before it, except the one written.
TEST_F(IniFileTest, ARewriteKeepsWhatALeadingByteOrderMarkHid) {
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    const char* name;
    std::string content;
    const char* section;  // the write
    const char* key;
    int value;
    std::vector<std::tuple<const char*, const char*, int>> reads;  // section, key, value after
  } cases[] = {
      {"a header behind two marks stays damaged", bom + bom + "[A]\r\nK=1\r\n", "B", "X", 7,
       {{"A", "K", 0}, {"B", "X", 7}}},
      {"a cleared flag stays cleared",
       bom + bom + "[Main]\nShowMsg=1\n[Main]\nShowMsg=1\n", "Main", "ShowMsg", 0,
       {{"Main", "ShowMsg", 0}}},
      {"one mark", bom + "[A]\r\nK=1\r\n", "A", "K", 2, {{"A", "K", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile(c.content);
    IniFile ini(path_);
    ASSERT_TRUE(ini.WriteInteger(c.section, c.key, c.value));
    IniFile again(path_);
    for (const auto& [section, key, value] : c.reads) {
      EXPECT_EQ(ini.ReadInteger(section, key, 0), value) << section << "." << key;
      EXPECT_EQ(again.ReadInteger(section, key, 0), value) << section << "." << key;
    }
  }
}

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndSpaces) {
  PutFile("[languageset]\r\n  LANGUAGE = CHT  \r\n[Program Config]\r\nComboBoxBaud=4\r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("LanguageSet", "Language", "XXX"), "CHT");
  EXPECT_EQ(ini.ReadString(" LANGUAGESET ", "language", "XXX"), "CHT");
  EXPECT_EQ(ini.ReadInteger("program config", "comboboxbaud", 9), 4);
  ASSERT_TRUE(ini.WriteString("LanguageSet", "Language", "EN"));
  // The existing line is replaced in place, not added a second time.
  EXPECT_EQ(ini.SectionKeys("LANGUAGESET"), std::vector<std::string>{"Language"});
  EXPECT_EQ(FileBytes(), "[languageset]\r\nLanguage=EN\r\n[Program Config]\r\nComboBoxBaud=4\r\n");
}

TEST_F(IniFileTest, CommentsBlankAndDamagedLinesAreKeptOnRewrite) {
  const std::string original =
      "; written by hand\r\n"
      "\r\n"
      "[Window]\r\n"
      "# keep me\r\n"
      "this line is damaged\r\n"
      "ExitToPallet=1\r\n"
      "bad\xFF\xFEgbk=1\r\n"
      "\r\n"
      "[Other]\r\n"
      "Key=Value\r\n";
  PutFile(original);
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteBool("Window", "ExitToPallet", false));
  std::string expected = original;
  expected.replace(expected.find("ExitToPallet=1"), 14, "ExitToPallet=0");
  EXPECT_EQ(FileBytes(), expected);
}

TEST_F(IniFileTest, NewKeyGoesIntoItsSectionBeforeTheNextOne) {
  PutFile("[A]\r\nK1=1\r\n\r\n[B]\r\nK=2\r\n");
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteInteger("A", "K2", 3));
  EXPECT_EQ(FileBytes(), "[A]\r\nK1=1\r\nK2=3\r\n\r\n[B]\r\nK=2\r\n");
}

TEST_F(IniFileTest, DamagedLinesAreSkipped) {
  PutFile(
      "[Beeper]\r\n"
      "no equals sign here\r\n"
      "=value without key\r\n"
      "BeepOnOff=0\r\n"
      "[Broken\r\n"
      "Orphan=1\r\n"                 // under a broken header: in no section
      "[UPSEvents]\r\n"
      "CheckBox\xFF\xFF=0\r\n"        // not GBK
      "CheckBoxEPO=\xD6\r\n"          // value cut in the middle of a character
      "CheckBoxGenIp=0\r\n"
      "Nul=a\0b\r\n"
      "\xFF\xFF\xFF\r\n"s);
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("Beeper", "BeepOnOff", 1), 0);
  EXPECT_EQ(ini.SectionKeys("Beeper"), std::vector<std::string>{"BeepOnOff"});
  EXPECT_FALSE(ini.ValueExists("Beeper", "Orphan"));
  EXPECT_FALSE(ini.SectionExists("Broken"));
  EXPECT_TRUE(ini.ReadBool("UPSEvents", "CheckBoxEPO", true));
  EXPECT_FALSE(ini.ReadBool("UPSEvents", "CheckBoxGenIp", true));
  EXPECT_FALSE(ini.ValueExists("UPSEvents", "Nul"));
}

TEST_F(IniFileTest, FirstOccurrenceWinsForDuplicates) {
  PutFile("[A]\r\nK=first\r\nK=second\r\n[A]\r\nK=third\r\nL=other\r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("A", "K", ""), "first");
  EXPECT_EQ(ini.ReadString("A", "L", ""), "other");  // a repeated section still counts
  EXPECT_EQ(ini.SectionKeys("A"), (std::vector<std::string>{"K", "L"}));
  ASSERT_TRUE(ini.WriteString("A", "K", "new"));
  EXPECT_EQ(FileBytes(), "[A]\r\nK=new\r\nK=second\r\n[A]\r\nK=third\r\nL=other\r\n");
}

TEST_F(IniFileTest, QuotedValuesReadWithoutQuotesAndOddValuesRoundTrip) {
  PutFile("[Q]\r\nD=\"C:\\Program Files\\x.exe\"\r\nS='single'\r\nHalf=\"open\r\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("Q", "D", ""), "C:\\Program Files\\x.exe");
  EXPECT_EQ(ini.ReadString("Q", "S", ""), "single");
  EXPECT_EQ(ini.ReadString("Q", "Half", ""), "\"open");
  for (std::string value : {"  padded  ", "\"quoted\"", "'x'", "\"", "\"\"", "a=b;c", "tab\t"}) {
    ASSERT_TRUE(ini.WriteString("Q", "V", value)) << value;
    EXPECT_EQ(IniFile(path_).ReadString("Q", "V", "-"), value);
  }
}

struct IntegerCase {
  const char* stored;
  int expected;
};

TEST_F(IniFileTest, ReadIntegerAcceptsDecimalAndHexAndFallsBackOtherwise) {
  const IntegerCase cases[] = {
      {"12", 12},        {" -7 ", -7},     {"+5", 5},           {"0x1F", 31},
      {"$10", 16},       {"-2147483648", -2147483647 - 1},      {"2147483648", -99},
      {"99999999999", -99}, {"abc", -99}, {"", -99},           {"1.5", -99},
      {"12abc", -99},    {"0x", -99},      {"-", -99},
  };
  for (const auto& c : cases) {
    PutFile(std::string("[S]\r\nK=") + c.stored + "\r\n");
    EXPECT_EQ(IniFile(path_).ReadInteger("S", "K", -99), c.expected) << c.stored;
  }
}

struct BoolCase {
  const char* stored;
  int expected;  // 1 true, 0 false, -1 the default
};

TEST_F(IniFileTest, ReadBoolTakesNonZeroAsTrueAndFallsBackOnText) {
  const BoolCase cases[] = {{"1", 1},    {"0", 0},     {"2", 1},   {"-1", 1},
                            {"true", 1}, {"FALSE", 0}, {"Yes", 1}, {"no", 0},
                            {"maybe", -1}, {"", -1}};
  for (const auto& c : cases) {
    PutFile(std::string("[S]\r\nK=") + c.stored + "\r\n");
    IniFile ini(path_);
    for (bool def : {false, true}) {
      const bool expected = c.expected < 0 ? def : c.expected == 1;
      EXPECT_EQ(ini.ReadBool("S", "K", def), expected) << c.stored << " default " << def;
    }
  }
}

TEST_F(IniFileTest, WritesThatCannotBeStoredAreRefusedAndChangeNothing) {
  PutFile("[S]\r\nK=old\r\n");
  IniFile ini(path_);
  EXPECT_FALSE(ini.WriteString("S", "K", "line\r\n[mm]\r\nm=00"));  // no injected lines
  EXPECT_FALSE(ini.WriteString("S", "K", std::string("a\0b", 3)));
  EXPECT_FALSE(ini.WriteString("S", "K", "emoji \xF0\x9F\x98\x80"));  // GBK cannot hold it
  EXPECT_FALSE(ini.WriteString("S", "K=x", "v"));
  EXPECT_FALSE(ini.WriteString("S", "", "v"));
  EXPECT_FALSE(ini.WriteString("S", "[T]", "v"));
  EXPECT_FALSE(ini.WriteString("S", ";K", "v"));
  EXPECT_FALSE(ini.WriteString("S]", "K", "v"));
  EXPECT_FALSE(ini.WriteString("", "K", "v"));
  EXPECT_EQ(FileBytes(), "[S]\r\nK=old\r\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), "old");
}

TEST_F(IniFileTest, FailedSaveReportsFalseAndKeepsTheOldValue) {
  IniFile ini((dir_ / "no such folder" / "VIXA.ini").string());
  EXPECT_FALSE(ini.WriteString("S", "K", "v"));
  EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
}

TEST_F(IniFileTest, UnreadableFileIsNeverOverwritten) {
  fs::create_directory(path_);  // something that exists but is no readable file
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
  EXPECT_FALSE(ini.WriteString("S", "K", "v"));
  EXPECT_TRUE(fs::is_directory(path_));
}

// A FIFO or a device under the name: read as empty at once (a FIFO without a writer would
// block a plain open for ever), never written, left as it is. An alarm ends the test program if
// a read blocks after all.
TEST_F(IniFileTest, NameThatIsNoRegularFileIsNeitherReadNorWritten) {
  struct Case {
    const char* name;
    bool (*make)(const std::string& path);
    bool (*unchanged)(const std::string& path);
  } cases[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       [](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }},
      {"symbolic link to /dev/null",
       [](const std::string& p) { return ::symlink("/dev/null", p.c_str()) == 0; },
       [](const std::string& p) {
         return fs::is_symlink(fs::symlink_status(p)) && fs::read_symlink(p) == "/dev/null" &&
                fs::is_character_file(fs::status("/dev/null"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(path_);
    ASSERT_TRUE(c.make(path_));
    ::alarm(20);
    IniFile ini(path_);
    EXPECT_TRUE(ini.Exists());
    EXPECT_TRUE(ini.NotRegularFile());
    EXPECT_EQ(ini.ReadString("LanguageSet", "Language", "XXX"), "XXX");
    EXPECT_EQ(ini.ReadInteger("ShutEvents", "SEMaxRunTime", 5), 5);
    EXPECT_FALSE(ini.WriteString("LanguageSet", "Language", "EN"));
    EXPECT_FALSE(ini.EraseSection("LanguageSet"));
    ::alarm(0);
    EXPECT_TRUE(c.unchanged(path_));
    EXPECT_EQ(EntriesInDir(), 1) << "no temporary file left beside it";
  }
  // A regular file put in its place is read again.
  fs::remove(path_);
  PutFile("[LanguageSet]\r\nLanguage=EN\r\n");
  IniFile ini(path_);
  EXPECT_FALSE(ini.NotRegularFile());
  EXPECT_EQ(ini.ReadString("LanguageSet", "Language", "XXX"), "EN");
}

// Mended: a file over 1 MB is not read at all (15.8 MB took 364 MB of memory): every read gives
// its default, TooLarge() says why, and no write replaces it. A file of exactly 1 MB is read.
TEST_F(IniFileTest, FileOverOneMegabyteReadsAsDefaultsAndIsKeptAsItIs) {
  const std::string head = "[LanguageSet]\r\nLanguage=EN\r\n";
  const struct {
    const char* name;
    std::size_t bytes;
    bool tooLarge;
  } cases[] = {
      {"exactly 1 MB", kIniFileMaxBytes, false},
      {"one byte over", kIniFileMaxBytes + 1, true},
      {"16 MB", 16 * kIniFileMaxBytes, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = head + ";" + std::string(c.bytes - head.size() - 3, 'x') + "\r\n";
    ASSERT_EQ(content.size(), c.bytes);
    PutFile(content);
    IniFile ini(path_);
    EXPECT_EQ(ini.TooLarge(), c.tooLarge);
    EXPECT_FALSE(ini.NotRegularFile());
    EXPECT_TRUE(ini.Exists());
    EXPECT_EQ(ini.ReadString("LanguageSet", "Language", "XXX"), c.tooLarge ? "XXX" : "EN");
    EXPECT_EQ(ini.WriteString("LanguageSet", "Language", "CN"), !c.tooLarge);
    if (c.tooLarge) {
      EXPECT_EQ(FileBytes(), content);
      EXPECT_EQ(EntriesInDir(), 1) << "no temporary file left beside it";
    }
  }
  // Made small again, it is read afresh.
  PutFile(head);
  IniFile ini(path_);
  EXPECT_FALSE(ini.TooLarge());
  EXPECT_EQ(ini.ReadString("LanguageSet", "Language", "XXX"), "EN");
}

// Reads look a value up at once: 60000 keys read one by one take well under a second (a scan
// of every line for each read took minutes).
TEST_F(IniFileTest, ReadingEveryKeyOfALargeFileStaysFast) {
  constexpr int kKeys = 60000;
  std::string content = "[Main]\r\n";
  for (int i = 0; i < kKeys; ++i) content += "App" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
  ASSERT_LT(content.size(), kIniFileMaxBytes);
  PutFile(content);
  IniFile ini(path_);
  const auto start = std::chrono::steady_clock::now();
  int found = 0;
  for (int i = 0; i < kKeys; ++i)
    found += ini.ReadString("main", "APP" + std::to_string(i), "") == "v" + std::to_string(i);
  EXPECT_EQ(ini.SectionKeys("Main").size(), static_cast<std::size_t>(kKeys));
  EXPECT_EQ(found, kKeys);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(IniFileTest, SavesAtomicallyLeavingNoTemporaryFiles) {
  IniFile ini(path_);
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(ini.WriteInteger("S", "K" + std::to_string(i % 3), i));
  EXPECT_EQ(EntriesInDir(), 1);
}

TEST_F(IniFileTest, KeepsThePermissionsOfAnExistingFile) {
  PutFile("[S]\r\nK=1\r\n");
  ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteInteger("S", "K", 2));
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The permissions a file ends with after a plain write or a secret, for a new file and for an
// existing one that others could read. The umask is 022 for the duration of the test.
TEST_F(IniFileTest, ASecretLeavesTheFileReadableByItsOwnerAlone) {
  struct Case {
    const char* what;
    int existingMode;  // -1: no file yet
    bool secret;
    unsigned expected;
  };
  const Case cases[] = {
      {"new file, plain value", -1, false, 0644},
      {"new file, secret", -1, true, 0600},
      {"existing 0644 file, plain value", 0644, false, 0644},
      {"existing 0644 file, secret", 0644, true, 0600},
      {"existing 0664 file, secret", 0664, true, 0600},
      {"existing 0600 file, plain value", 0600, false, 0600},
  };
  const mode_t oldMask = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path_);
    if (c.existingMode >= 0) {
      PutFile("[S]\r\nK=1\r\n");
      ASSERT_EQ(::chmod(path_.c_str(), static_cast<mode_t>(c.existingMode)), 0);
    }
    IniFile ini(path_);
    ASSERT_TRUE(c.secret ? ini.WriteSecret("P", "K", "x") : ini.WriteString("P", "K", "x"));
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.expected);
    EXPECT_EQ(ini.ReadString("P", "K", ""), "x");
  }
  // A secret that is already stored still tightens the file.
  ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
  IniFile again(path_);
  ASSERT_TRUE(again.WriteSecret("P", "K", "x"));
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::umask(oldMask);
}

TEST_F(IniFileTest, WritesThroughASymbolicLinkToItsTarget) {
  const std::string target = (dir_ / "real.ini").string();
  { std::ofstream(target, std::ios::binary) << "[S]\r\nK=1\r\n"; }
  fs::create_symlink(target, path_);
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteInteger("S", "K", 2));
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(IniFile(target).ReadInteger("S", "K", 0), 2);
}

TEST_F(IniFileTest, SeesChangesMadeByOtherProgramsSinceTheLastAccess) {
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteInteger("S", "Mine", 1));
  PutFile("[S]\r\nMine=1\r\nTheirs=5\r\n; their comment\r\n");
  EXPECT_EQ(ini.ReadInteger("S", "Theirs", 0), 5);
  ASSERT_TRUE(ini.WriteInteger("S", "Mine", 2));
  EXPECT_EQ(FileBytes(), "[S]\r\nMine=2\r\nTheirs=5\r\n; their comment\r\n");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
  PutFile("[A]\r\nK=1\r\n; a comment\r\n\r\n[B]\r\nK=2\r\nL=3\r\n[a]\r\nM=4\r\n");
  IniFile ini(path_);
  ASSERT_TRUE(ini.EraseSection("A"));  // both headers, any case
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(FileBytes(), "[B]\r\nK=2\r\nL=3\r\n");
  ASSERT_TRUE(ini.DeleteKey("b", "k"));
  EXPECT_EQ(FileBytes(), "[B]\r\nL=3\r\n");
  EXPECT_TRUE(ini.DeleteKey("B", "absent"));
  EXPECT_TRUE(ini.EraseSection("absent"));
  EXPECT_EQ(FileBytes(), "[B]\r\nL=3\r\n");
}

}  // namespace
}  // namespace vixa::platform
