// The programming page on the main form's model: the update sheet follows the UPS type at every
// text init, and the dialogue's messages become the window's message boxes.
#include "shell/program_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <functional>

#include "link/fake_port.h"
#include "model/controls/program_controls.h"
#include "settings_dir.h"
#include "firmware/dsp_programmer.h"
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
  // PanelProgramPwd opened with `code` typed into its entry, as the engineer does.
  void TryPassword(const std::string& code) {
    form_.Ui()[ctl::EditProgramPwd].caption = code;
    program_->ButtonProgramPwdOKClick();
  }
  void Unlock() {
    passwords_->LoadAtStartUp();
    TryPassword(passwords_->UserPassword());
    ASSERT_FALSE(form_.Ui().Get(ctl::PanelProgramPwd).visible);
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
  Unlock();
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
  Unlock();
  form_.Ui().TakeMessages();
  form_.Ui()[ctl::ComboBoxProgram].items = {"/dev/ttyS9"};
  form_.Ui()[ctl::ComboBoxProgram].itemIndex = 0;
  program_->ButtonProgramClick();
  const auto messages = form_.Ui().TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Please select the target file!");
  EXPECT_EQ(messages[0].title, "Alarm");  // a warning box of the programming page
  EXPECT_FALSE(program_->Comm1().IsOpen());
  EXPECT_EQ(form_.Ui().Get(ctl::ComboBoxBaud).items.size(), kProgramBaudRates.size());
  EXPECT_EQ(form_.Ui().Get(ctl::ComboBoxBaud).itemIndex, 9);
  EXPECT_EQ(form_.Ui().Get(ctl::EditKey3).caption, "FFFF");
}

// Mended: a chosen file that is a directory, a FIFO or a device, or a file over 4 MB, is never
// read by the page (choosing a FIFO blocked the window): "Program" shows the reason in a warning
// box and opens no port.
TEST_F(ProgramFormTest, AFileThatIsNoRegularFileOrTooLargeIsRefusedAtProgram) {
  Unlock();
  form_.Ui()[ctl::ComboBoxProgram].items = {"/dev/ttyS9"};
  form_.Ui()[ctl::ComboBoxProgram].itemIndex = 0;
  const std::filesystem::path fifo = dir_ / "fifo.bin", big = dir_ / "big.bin";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(big).close();
  std::filesystem::resize_file(big, kFlashFileMaxBytes + 1);
  const struct {
    const char* name;
    std::string path;
    const char* text;
  } cases[] = {
      {"directory", dir_.string(), "The target file is not a regular file!"},
      {"FIFO", fifo.string(), "The target file is not a regular file!"},
      {"device", "/dev/zero", "The target file is not a regular file!"},
      {"over 4 MB", big.string(), "The target file is larger than 4 MB!"},
  };
  ::alarm(20);  // a read that blocks ends the test program
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form_.Ui().TakeMessages();
    program_->ButtonBrowseDone(c.path);
    program_->ButtonProgramClick();
    const auto messages = form_.Ui().TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(messages[0].title, "Alarm");
    EXPECT_FALSE(program_->Comm1().IsOpen());
  }
  ::alarm(0);
}

// Until the panel takes a password, every user handler of both sheets does nothing: no control
// changes, no message, no port is opened. A wrong password is cleared and said so, in each
// language; the right one opens both sheets for the run.
TEST_F(ProgramFormTest, NothingBehindThePanelWorksUntilThePasswordIsTaken) {
  passwords_->LoadAtStartUp();
  UiModel& ui = form_.Ui();
  ASSERT_TRUE(ui.Get(ctl::PanelProgramPwd).visible);
  ui[ctl::ComboBoxProgram].items = {"/dev/ttyS9"};
  ui[ctl::ComboBoxProgram].itemIndex = 0;
  ui[ctl::EditChoseLogo].caption = (dir_ / "picture.logo").string();
  ui.TakeMessages();
  const struct {
    const char* name;
    std::function<void(ProgramForm&)> handler;
  } handlers[] = {
      {"ButtonBrowse", [this](ProgramForm& p) { p.ButtonBrowseDone((dir_ / "app.bin").string()); }},
      {"ButtonProgram", [](ProgramForm& p) { p.ButtonProgramClick(); }},
      {"ButtonProgramReset", [](ProgramForm& p) { p.ButtonProgramResetClick(); }},
      {"ComboBoxBaud", [](ProgramForm& p) { p.ComboBoxBaudChange(); }},
      {"ComboBoxErase", [](ProgramForm& p) { p.ComboBoxEraseChange(); }},
      {"ComboBoxDspType", [](ProgramForm& p) { p.ComboBoxDspTypeChange(); }},
      {"ButtonChosLogo", [this](ProgramForm& p) { p.ButtonChosLogoDone((dir_ / "b.logo").string()); }},
      {"ButtonUpLogo", [](ProgramForm& p) { p.ButtonUpLogoClick(); }},
  };
  for (const auto& h : handlers) {
    const std::uint64_t before = ui.Revision();
    h.handler(*program_);
    EXPECT_EQ(ui.Revision(), before) << h.name << " changed the page behind the panel";
    EXPECT_TRUE(ui.Messages().empty()) << h.name;
    EXPECT_FALSE(program_->Comm1().IsOpen()) << h.name;
    EXPECT_FALSE(program_->TimerUpgradeOn()) << h.name;
  }
  EXPECT_TRUE(program_->Prog().EditFilePath().empty());

  const struct {
    int lang;
    const char* text;
  } wrong[] = {{kLangCn, "密码错误，请重新输入！"},
               {kLangEn, "Wrong password, please enter it again!"},
               {kLangCht, "密碼錯誤，請重新輸入！"}};
  for (const auto& w : wrong) {
    form_.State().LanguageIndex = w.lang;
    TryPassword(passwords_->UserPassword() + "x");
    EXPECT_TRUE(ui.Get(ctl::PanelProgramPwd).visible);
    EXPECT_EQ(ui.Get(ctl::EditProgramPwd).caption, "");
    const auto messages = ui.TakeMessages();
    ASSERT_EQ(messages.size(), 1u) << w.lang;
    EXPECT_EQ(messages[0].text, w.text);
  }
  form_.State().LanguageIndex = kLangEn;
  Unlock();
  EXPECT_TRUE(ui.TakeMessages().empty());
  program_->ButtonBrowseDone((dir_ / "app.bin").string());
  EXPECT_EQ(program_->Prog().EditFilePath(), (dir_ / "app.bin").string());
}

}  // namespace
}  // namespace vixa
