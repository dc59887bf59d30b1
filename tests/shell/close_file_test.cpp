// The record of the closed applications shown at the next start: the two lists, the selection,
// the once-only showing and the box that keeps it from showing.
#include "shell/close_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "settings_dir.h"

namespace vixa::test {
namespace {

class CloseFileRecord : public vixa::testing::SettingsDirTest {
 protected:
  // The settings scratch file stands in for CLOSEAPP.INI.
  std::string Path() const { return iniPath_; }
};

TEST_F(CloseFileRecord, ApplicationsAndTheirDocuments) {
  PutIni(
      "[Main]\r\nAppNumber=3\r\nApp0=Writer\r\nApp1=Sheet\r\nApp2=Notes\r\nShowMsg=1\r\n"
      "[Writer]\r\nTitle=Text editor\r\nFileNumber=3\r\nFile0=/home/u/a.odt\r\n"
      "File1=/home/u/b.odt\r\nFile2=/home/u/c d.odt\r\n"
      "[Sheet]\r\nFileNumber=0\r\n"
      "[Notes]\r\nTitle=Notes\r\nFileNumber=1\r\nFile0=/tmp/n.txt\r\n");
  TfmCloseFile w(Path());
  w.FormActivate();
  EXPECT_EQ(w.listbox1, (std::vector<std::string>{"Text editor", "Sheet", "Notes"}));
  EXPECT_EQ(w.ListBox2,
            (std::vector<std::string>{"/home/u/a.odt", "/home/u/b.odt", "/home/u/c d.odt"}));
  w.listbox1Selected = 1;  // FileNumber 0: listed once, one empty line
  w.listbox1Click();
  EXPECT_EQ(w.ListBox2, std::vector<std::string>{""});
  w.listbox1Selected = 2;
  w.listbox1Click();
  EXPECT_EQ(w.ListBox2, std::vector<std::string>{"/tmp/n.txt"});
}

TEST_F(CloseFileRecord, EmptyAppEntriesAreSkippedAndTheSelectionStillFindsItsApplication) {
  PutIni(
      "[Main]\r\nAppNumber=3\r\nApp0=\r\nApp1=Writer\r\nApp2=Mail\r\n"
      "[Writer]\r\nFileNumber=1\r\nFile0=/w.odt\r\n[Mail]\r\nFileNumber=1\r\nFile0=/m.eml\r\n");
  TfmCloseFile w(Path());
  w.FormActivate();
  EXPECT_EQ(w.listbox1, (std::vector<std::string>{"Writer", "Mail"}));
  EXPECT_EQ(w.ListBox2, std::vector<std::string>{"/w.odt"});
  w.listbox1Selected = 1;
  w.listbox1Click();
  EXPECT_EQ(w.ListBox2, std::vector<std::string>{"/m.eml"});
}

TEST_F(CloseFileRecord, MissingFileGivesEmptyLists) {
  TfmCloseFile w(Path());
  w.FormActivate();
  EXPECT_TRUE(w.listbox1.empty());
  EXPECT_TRUE(w.ListBox2.empty());
  EXPECT_FALSE(CloseFileRecordDue(Path(), true));
}

TEST_F(CloseFileRecord, ShownOnceAndNeverWithTheBoxUnticked) {
  PutIni("[Main]\r\nAppNumber=0\r\nShowMsg=1\r\n");
  EXPECT_FALSE(CloseFileRecordDue(Path(), false));
  EXPECT_NE(IniBytes().find("ShowMsg=1"), std::string::npos) << "kept while the box is unticked";
  EXPECT_TRUE(CloseFileRecordDue(Path(), true));
  EXPECT_NE(IniBytes().find("ShowMsg=0"), std::string::npos);
  EXPECT_FALSE(CloseFileRecordDue(Path(), true));
}

// Mended: a crafted AppNumber or FileNumber of 2147483647 kept the window busy for hours at
// start. The counts now go no further than the entries the file holds; what is there is listed
// as before, gaps below the last entry included.
TEST_F(CloseFileRecord, HugeCountsReadOnlyTheEntriesPresent) {
  const struct {
    const char* name;
    std::string ini;
    std::vector<std::string> apps;
    std::vector<std::string> files;
  } cases[] = {
      {"AppNumber 2147483647",
       "[Main]\r\nAppNumber=2147483647\r\nApp0=W\r\nApp1=M\r\n"
       "[W]\r\nFileNumber=1\r\nFile0=/w\r\n",
       {"W", "M"}, {"/w"}},
      {"FileNumber 2147483647",
       "[Main]\r\nAppNumber=1\r\nApp0=W\r\n"
       "[W]\r\nFileNumber=2147483647\r\nFile0=/a\r\nFile1=/b\r\n",
       {"W"}, {"/a", "/b"}},
      {"both, a gap and an entry far out",
       "[Main]\r\nAppNumber=2147483647\r\nApp0=W\r\nApp2000000000=X\r\n"
       "[W]\r\nFileNumber=2147483647\r\nFile0=/a\r\nFile2=/c\r\nfile1999999999=/z\r\n",
       {"W"}, {"/a", "", "/c", ""}},
      {"counts below the entries still count",
       "[Main]\r\nAppNumber=1\r\nApp0=W\r\nApp1=M\r\n"
       "[W]\r\nFileNumber=1\r\nFile0=/a\r\nFile1=/b\r\n",
       {"W"}, {"/a"}},
  };
  ::alarm(20);  // a count that runs for hours ends the test program
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutIni(c.ini);
    const auto start = std::chrono::steady_clock::now();
    TfmCloseFile w(Path());
    w.FormActivate();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(w.listbox1, c.apps);
    EXPECT_EQ(w.ListBox2, c.files);
  }
  ::alarm(0);
}

// What is not a regular file of at most 1 MB under the name is not read: empty lists at once,
// nothing to show, and the name left as it was.
TEST_F(CloseFileRecord, ANameThatIsNoRegularFileOrTooLargeGivesEmptyLists) {
  const std::string big = "[Main]\r\nAppNumber=1\r\nApp0=W\r\nShowMsg=1\r\n;" +
                          std::string(1024 * 1024, 'x') + "\r\n";
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"over 1 MB", [&](const std::string&) { PutIni(big); }},
  };
  ::alarm(20);  // a read that blocks or never ends ends the test program
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Path());
    c.make(Path());
    TfmCloseFile w(Path());
    w.FormActivate();
    EXPECT_TRUE(w.listbox1.empty());
    EXPECT_TRUE(w.ListBox2.empty());
    EXPECT_FALSE(CloseFileRecordDue(Path(), true));
  }
  ::alarm(0);
  EXPECT_EQ(IniBytes(), big) << "the large file is not rewritten";
}

TEST(CloseFilePath, BesideTheExecutable) {
  EXPECT_EQ(CloseAppFilePathBeside("/opt/upsvixa/upsvixa"), "/opt/upsvixa/CLOSEAPP.INI");
  EXPECT_EQ(CloseAppFilePathBeside("upsvixa"), "CLOSEAPP.INI");
}

}  // namespace
}  // namespace vixa::test
