// The programming page on the main form's model: the update sheet follows the UPS type at every
// text init, and the dialogue's messages become the window's message boxes.
#include "shell/program_form.h"

#include <gtest/gtest.h>

#include "link/fake_port.h"
#include "model/controls/program_page.h"
#include "settings_dir.h"
#include "shell/main_form.h"
#include "texts/branding.h"

namespace vixa {
namespace {

class ProgramFormTest : public testing::SettingsDirTest {
 protected:
  void SetUp() override {
    SettingsDirTest::SetUp();
    form_.State().LanguageIndex = kLangEn;
    form_.State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS9"}; };
    form_.Create();
    settings_ = std::make_unique<AppSettings>(iniPath_, kStartCustomerIndex);
    passwords_ = std::make_unique<PasswordStore>(*settings_);
    program_ = std::make_unique<ProgramForm>(form_, *settings_, *passwords_, port2_);
    form_.programForm = program_.get();
  }
  void TearDown() override {
    form_.programForm = nullptr;
    program_.reset();
    SettingsDirTest::TearDown();
  }
  MainForm form_{nullptr};
  test::FakePort port2_;
  std::unique_ptr<AppSettings> settings_;
  std::unique_ptr<PasswordStore> passwords_;
  std::unique_ptr<ProgramForm> program_;
};

TEST_F(ProgramFormTest, TheUpdateSheetFollowsTheUpsType) {
  for (int type : {0, 1, 2, 3, 5, 8}) {
    form_.State().UpsType = type;
    form_.FormStrInit();
    EXPECT_EQ(form_.Ui().Get(ctl::TabSheetUpgrade).visible, type <= 2) << type;
  }
}

// The port list's text is the port: a typed device path that is not listed is used as typed;
// with no text the chosen item is.
TEST_F(ProgramFormTest, ATypedPortPathIsTheOneUsed) {
  auto& ports = form_.Ui()[ctl::ComboBoxProgram];
  ports.items = {"/dev/ttyS9"};
  ports.itemIndex = 0;
  ports.caption = "/dev/pts/77";
  program_->ButtonProgramClick();
  EXPECT_EQ(program_->Prog().port, "/dev/pts/77");
  ports.caption.clear();
  program_->ButtonProgramClick();
  EXPECT_EQ(program_->Prog().port, "/dev/ttyS9");
}

TEST_F(ProgramFormTest, TheDialoguesMessagesBecomeMessageBoxes) {
  form_.Ui().TakeMessages();
  form_.Ui()[ctl::ComboBoxProgram].items = {"/dev/ttyS9"};
  form_.Ui()[ctl::ComboBoxProgram].itemIndex = 0;
  program_->ButtonProgramClick();
  const auto messages = form_.Ui().TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Please select the target file!");
  EXPECT_FALSE(program_->Comm1().IsOpen());
  EXPECT_EQ(form_.Ui().Get(ctl::ComboBoxBaud).items.size(), kProgramBaudRates.size());
  EXPECT_EQ(form_.Ui().Get(ctl::ComboBoxBaud).itemIndex, 9);
  EXPECT_EQ(form_.Ui().Get(ctl::EditKey3).caption, "FFFF");
}

}  // namespace
}  // namespace vixa
