// The handlers of the pages behind the access panels do nothing while their panel is up: no
// control changes, no message, no command or write is started. Once the panel has taken a code
// the same handlers work again. Run on the main form with the shell's panels, linked to a port.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/comm_state.h"
#include "link/fake_port.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "settings_dir.h"
#include "shell/app_shell.h"
#include "shell/main_form.h"

namespace vixa {
namespace {

// Each case needs a linked, polling form, because otherwise a Set button or command would stop
// before reaching its gate.
class AccessGatesTest : public testing::SettingsDirTest {
 protected:
  // A fresh form and shell, linked and polling, as every command and Set button needs.
  void Start() {
    // The shell was built on the current form, so it goes before the form is replaced. Clearing
    // sent lets each case count only its own frames.
    shell_.reset();
    port_.Close();
    port_.sent.clear();
    form_ = std::make_unique<MainForm>(&port_);
    form_->State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS0"}; };
    shell_ = std::make_unique<AppShell>(*form_, ShellPaths{(dir_ / "upsvixa").string(), iniPath_},
                                        nullptr, platform::kLocaleEnglishUs);
    // FormCreate shows the access panels, which is the state the gate checks start from.
    shell_->FormCreate(kLangEn);
    UiModel& ui = form_->Ui();
    ui[ctl::ComboBox2].caption = "/dev/ttyS0";
    ui[ctl::ComboBox1].itemIndex = 3;
    form_->ButtonConnectClick();
    ASSERT_TRUE(form_->State().PortOpen());
    // Sets the link as live directly, as a first good reply would, without a polled exchange.
    form_->State().link.LinkOk = true;
    // Two module IDs and a chosen action give the module handlers a selection to act on once
    // opened.
    ui[ctl::ComboBoxModID].items = {"1", "2"};
    ui[ctl::ComboBoxModID].itemIndex = 0;
    ui[ctl::ComboBoxModAction].itemIndex = 1;
    // Clears the connect messages, so the empty-messages check below sees only what a handler
    // adds.
    ui.TakeMessages();
  }
  // Destroys in dependency order: the shell before the form it refers to, both before the settings
  // directory goes.
  void TearDown() override {
    shell_.reset();
    form_.reset();
    SettingsDirTest::TearDown();
  }

  test::FakePort port_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
};

using Handler = std::function<void(MainForm&, AppShell&)>;

// One access panel: the edit that takes its code, the SettingsAccess method that checks it, and
// the named handlers it must block.
struct GateCase {
  const char* panel;
  const char* edit;
  void (SettingsAccess::*ok)();
  std::vector<std::pair<const char*, Handler>> handlers;
};

TEST_F(AccessGatesTest, HandlersBehindAPanelDoNothingUntilItTakesACode) {
  const GateCase cases[] = {
      {ctl::PanelPassword,
       ctl::EditPassword,
       &SettingsAccess::ButtonPasswordClick,
       {{"ButtonRateSettingSend", [](MainForm& f, AppShell&) { f.ButtonRateSettingSendClick(); }}}},
      {ctl::Panelpassword2,
       ctl::Editpassword2,
       &SettingsAccess::Buttonpasswod2Click,
       {{"ButtonSelAll", [](MainForm& f, AppShell&) { f.ButtonSelAllClick(); }},
        {"ButtonClrAll", [](MainForm& f, AppShell&) { f.ButtonClrAllClick(); }},
        {"ButtonOK", [](MainForm&, AppShell& s) { s.ButtonOKClick(); }},
        {"ComboBoxBeeperOnOff", [](MainForm&, AppShell& s) { s.ComboBoxBeeperOnOffClick(); }},
        {"ButtonBattSetSend", [](MainForm& f, AppShell&) { f.ButtonBattSetSendClick(); }},
        {"ButtonCfgCodeSet", [](MainForm& f, AppShell&) { f.ButtonCfgCodeSetClick(); }},
        {"ButtonDryContactSet", [](MainForm& f, AppShell&) { f.ButtonDryContactSetClick(); }},
        {"ButtonSeverSend", [](MainForm& f, AppShell&) { f.ButtonSeverSendClick(); }}}},
      {ctl::PanelCtrlCmd,
       ctl::EditCtrlCmd,
       &SettingsAccess::ButtonCtrlCmdOKClick,
       {{"ComboBoxModID", [](MainForm& f, AppShell&) { f.ComboBoxModIDChange(); }},
        {"ComboBoxModAction", [](MainForm& f, AppShell&) { f.ComboBoxModActionChange(); }},
        {"ButtonModOnOffDone",
         [](MainForm& f, AppShell&) { f.ControlCommandClick(ctl::ButtonModOnOffDone); }},
        {"SpeedButtonFaultClr",
         [](MainForm& f, AppShell&) { f.ControlCommandClick(ctl::SpeedButtonFaultClr); }}}},
      {ctl::PanelModVoltAdj,
       ctl::EditModVoltAdjPwd,
       &SettingsAccess::ButtonModVoltAdjPwdOKClick,
       {{"CalibrationButtonClick",
         [](MainForm& f, AppShell&) {
           // Runs the calibration handler directly with reference text "230" for the row behind
           // ButtonModVoltAdj.
           f.CalibrationButtonClick(CalibRowByButton(ctl::ButtonModVoltAdj)->reg, "230");
         }},
        {"ButtonModVoltAdj", [](MainForm& f, AppShell&) { f.CalibButtonClick(ctl::ButtonModVoltAdj); }}}},
      {ctl::PanelSCodePWD,
       ctl::EditSCodePWD,
       &SettingsAccess::ButtonSCodeOKClick,
       {{"ButtonSCodeDefault", [](MainForm& f, AppShell&) { f.SCode().ButtonSCodeDefaultClick(); }},
        {"ButtonSCodeTriggerSend",
         [](MainForm& f, AppShell&) { f.SCode().ButtonSCodeTriggerSendClick(); }}}},
  };
  // Each case starts fresh, because the previous case left its own panel open.
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.panel);
    ASSERT_NO_FATAL_FAILURE(Start());
    UiModel& ui = form_->Ui();
    ASSERT_TRUE(ui.Get(c.panel).visible);
    EXPECT_TRUE(form_->Covered(c.panel));
    for (const auto& [name, handler] : c.handlers) {
      // Revision changes whenever a control does, so an equal count means the handler touched
      // nothing.
      const std::uint64_t before = ui.Revision();
      const std::size_t sent = port_.sent.size();
      handler(*form_, *shell_);
      EXPECT_EQ(ui.Revision(), before) << name << " changed a control behind the panel";
      EXPECT_TRUE(ui.Messages().empty()) << name;
      EXPECT_EQ(form_->Link().Sched().CommState(), kCommIdle) << name << " started a command";
      EXPECT_EQ(port_.sent.size(), sent) << name;
    }
    // Enters the user code and calls the panel's check through the member pointer; the panel must
    // then be hidden.
    ui[c.edit].caption = shell_->Passwords().UserPassword();
    (shell_->Access().*c.ok)();
    ASSERT_FALSE(ui.Get(c.panel).visible);
    // Open, the page's last handler acts: it changes the page, says why not, or starts.
    const auto& [name, handler] = c.handlers.back();
    const std::uint64_t before = ui.Revision();
    handler(*form_, *shell_);
    EXPECT_TRUE(ui.Revision() != before || !ui.Messages().empty() ||
                form_->Link().Sched().CommState() != kCommIdle)
        << name << " did nothing with its page open";
  }
}

}  // namespace
}  // namespace vixa
