// The record of the closed applications shown at the next start: the two lists, the selection,
// the once-only showing and the box that keeps it from showing.
#include "shell/close_file.h"

#include <gtest/gtest.h>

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

TEST(CloseFilePath, BesideTheExecutable) {
  EXPECT_EQ(CloseAppFilePathBeside("/opt/upsvixa/upsvixa"), "/opt/upsvixa/CLOSEAPP.INI");
  EXPECT_EQ(CloseAppFilePathBeside("upsvixa"), "CLOSEAPP.INI");
}

}  // namespace
}  // namespace vixa::test
