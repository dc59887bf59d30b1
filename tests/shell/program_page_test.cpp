// The programming page's password panel and its "Program Config" choices in the settings file.
#include "shell/program_page.h"

#include <gtest/gtest.h>

#include "firmware/fake_prog_link.h"
#include "settings_dir.h"
#include "texts/branding.h"

namespace vixa {
namespace {

// Fixture that builds the page over a fake programming link, with settings and a password store
// for branding index kStartCustomerIndex; the store is loaded before the page is made, so the
// panel can check the user password.
class ProgramPageTest : public testing::SettingsDirTest {
 protected:
  void SetUp() override {
    SettingsDirTest::SetUp();
    settings_ = std::make_unique<AppSettings>(iniPath_, kStartCustomerIndex);
    passwords_ = std::make_unique<PasswordStore>(*settings_);
    passwords_->LoadAtStartUp();
    page_ = std::make_unique<ProgramPage>(link_, *settings_, *passwords_, kLangEn);
  }
  test::FakeProgLink link_;
  std::unique_ptr<AppSettings> settings_;
  std::unique_ptr<PasswordStore> passwords_;
  std::unique_ptr<ProgramPage> page_;
};

TEST_F(ProgramPageTest, ChoicesComeFromTheSettingsFileAndGoBackToIt) {
  // With an empty settings file the choices come back as baud item 9, erase item 0 and DSP type 0.
  page_->ProgramTextInit(1, 0);
  EXPECT_EQ(page_->Prog().baudItem, 9);
  EXPECT_EQ(page_->Prog().eraseItem, 0);
  EXPECT_EQ(page_->Prog().dspType, 0);
  EXPECT_TRUE(page_->ComboBoxEraseEnabled());

  page_->ComboBoxBaudChange(11);
  page_->ComboBoxEraseChange(1);
  page_->ComboBoxDspTypeChange(3);
  // After these three changes the erase choice is disabled, and each index has been written under
  // [Program Config].
  EXPECT_FALSE(page_->ComboBoxEraseEnabled());
  const std::string ini = IniBytes();
  EXPECT_NE(ini.find("[Program Config]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ComboBoxBaud=11"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ComboBoxErase=1"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ComboBoxDspType=3"), std::string::npos) << ini;

  // A second page over the same settings reads the three written indexes back.
  ProgramPage again(link_, *settings_, *passwords_, kLangEn);
  again.ProgramTextInit(1, 0);
  EXPECT_EQ(again.Prog().baudItem, 11);
  EXPECT_EQ(again.Prog().eraseItem, 1);
  EXPECT_EQ(again.Prog().dspType, 3);
}

// Baud item 11 is kept above, so 12 is past the end; -1 and DSP type 5 are out of range as well,
// and each gives its default.
TEST_F(ProgramPageTest, StoredIndexesOutOfRangeGiveTheDefaults) {
  PutIni("[Program Config]\r\nComboBoxBaud=12\r\nComboBoxErase=-1\r\nComboBoxDspType=5\r\n");
  page_->ProgramTextInit(1, 0);
  EXPECT_EQ(page_->Prog().baudItem, 9);
  EXPECT_EQ(page_->Prog().eraseItem, 0);
  EXPECT_EQ(page_->Prog().dspType, 0);
}

TEST_F(ProgramPageTest, ThePanelOpensForTheUserOrServicePasswordOnly) {
  // A second argument of 3 hides the upgrade sheet and 2 shows it; an empty or a wrong entry keeps
  // the panel.
  page_->ProgramTextInit(1, 3);
  EXPECT_FALSE(page_->UpgradeSheetVisible());
  page_->ButtonProgramPwdOKClick("");
  page_->ButtonProgramPwdOKClick("wrong");
  EXPECT_TRUE(page_->PanelProgramPwdVisible());
  page_->ButtonProgramPwdOKClick(passwords_->UserPassword());
  EXPECT_FALSE(page_->PanelProgramPwdVisible());

  ProgramPage service(link_, *settings_, *passwords_, kLangEn);
  service.ProgramTextInit(1, 2);
  EXPECT_TRUE(service.UpgradeSheetVisible());
  service.ButtonProgramPwdOKClick(settings_->UniversalServicePassword());
  EXPECT_FALSE(service.PanelProgramPwdVisible());

  // The title variant 2 keeps the page locked.
  ProgramPage locked(link_, *settings_, *passwords_, kLangEn);
  locked.ProgramTextInit(2, 0);
  // The panel reports itself disabled, and a click with the right user password still leaves it
  // shown.
  EXPECT_FALSE(locked.PanelProgramPwdEnabled());
  locked.ButtonProgramPwdOKClick(passwords_->UserPassword());
  EXPECT_TRUE(locked.PanelProgramPwdVisible());
}

}  // namespace
}  // namespace vixa
