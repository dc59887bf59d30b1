// End to end from the window: the programming page behind its password panel programs the
// simulated C2000 target on a pseudo-terminal through the real programming link, its timers
// and notifications running in the Qt event loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "app/event_loop.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "boot_table.h"
#include "e2e/process.h"
#include "firmware/dsp_programmer.h"
#include "model/controls/program_controls.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "shell/main_form.h"
#include "shell/program_form.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;
using testing::RunUntil;

// Runs the programming page end to end. A simulator process started with --c2000 reports its
// pseudo-terminal, a kernel image and an application boot table are written into a temporary
// directory, and an AppShell over a MainForm with no port is built around them. The test opens the
// page's password panel, feeds the file and port into the form model through Forward, clicks
// Program and runs the Qt event loop until a message arrives. It then checks the log, the progress
// bar and that the programming port is closed again.
void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                           static_cast<std::streamsize>(b.size()));
}

class ProgramPageWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent runs of this test apart in the shared temporary directory.
    dir_ = fs::temp_directory_path() / ("program_window_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The kernel is written beside the program path given to the shell, which is the directory the
    // test later expects as kernelDir.
    WriteFile(dir_ / "Flash28035_All_API.bin", sim::BuildSimKernel("Flash28035_All_API"));
    auto app = sim::BuildBootTableOfSize(6000, 5);
    SwapNibbles67(app);
    WriteFile(dir_ / "app.bin", app);
    sim_ = std::make_unique<vixa::test::Process>(std::vector<std::string>{UPSVIXA_SIM_PATH, "--c2000"});
    // The simulator prints its pseudo-terminal path as its first line; the argument bounds how
    // long ReadLine waits.
    const auto pty = sim_->ReadLine(10);
    // Err carries the simulator's error output into the failure message.
    ASSERT_TRUE(pty) << sim_->Err();
    port_ = *pty;

    // The form gets no serial port; programming runs on the program form's own Comm1, which is
    // checked to be closed at the end.
    form_ = std::make_unique<MainForm>(nullptr);
    // Only the simulator's terminal is listed as a port.
    form_->State().enumPorts = [this] { return std::vector<std::string>{port_}; };
    shell_ = std::make_unique<AppShell>(*form_, ShellPaths{(dir_ / "upsvixa").string(),
                                                          (dir_ / "VIXA.ini").string()},
                                        nullptr, platform::kLocaleEnglishUs);
    // English texts, so the Pass! message and the log line can be compared literally.
    shell_->FormCreate(kLangEn);
    window_ = std::make_unique<MainWindow>(*form_, &shell_->Access());
    window_->Bindings().SetMessageSink(
        [this](const QString&, const QString& text) { messages_.push_back(ToStd(text)); });
    window_->show();
  }
  // The window goes first because it holds a reference to the form, and the shell before the form;
  // the simulator is stopped before its directory is removed.
  void TearDown() override {
    window_.reset();
    shell_.reset();
    form_.reset();
    sim_.reset();
    fs::remove_all(dir_);
  }
  template <class W>
  W* Widget(const char* name) {
    return qobject_cast<W*>(window_->Bindings().Widget(name));
  }

  fs::path dir_;
  std::string port_;
  std::unique_ptr<vixa::test::Process> sim_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> messages_;
};

TEST_F(ProgramPageWindow, ThePageProgramsTheSimulatedTargetToPass) {
  ProgramForm* pf = shell_->Program();
  ASSERT_NE(pf, nullptr);
  EXPECT_EQ(pf->Prog().kernelDir, dir_.string());  // beside the program

  // The panel covers the page until the password is taken.
  auto* panel = window_->Bindings().Widget(ctl::PanelProgramPwd);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isHidden());
  Widget<QLineEdit>(ctl::EditProgramPwd)->setText(ToQ(shell_->Passwords().UserPassword()));
  // Only the right user password hides the panel.
  Widget<QPushButton>(ctl::ButtonProgramPwdOK)->click();
  EXPECT_TRUE(panel->isHidden());

  window_->Bindings().Forward([&] {
    // ButtonBrowseDone takes the chosen file as the browse dialog would hand it over, and fills
    // EditFilePath.
    pf->ButtonBrowseDone((dir_ / "app.bin").string());
    auto& ports = form_->Ui()[ctl::ComboBoxProgram];
    ports.items = {port_};
    ports.itemIndex = 0;
    ports.caption = port_;  // what choosing the item shows in the list's text
  });
  EXPECT_EQ(ToStd(Widget<QLineEdit>(ctl::EditFilePath)->text()), (dir_ / "app.bin").string());
  Widget<QPushButton>(ctl::ButtonProgram)->click();
  // Program stays disabled while the transfer runs and is enabled again when it ends.
  EXPECT_FALSE(Widget<QPushButton>(ctl::ButtonProgram)->isEnabled());
  // RunUntil runs the event loop so the link's timers and notifications fire, with 30000 as the
  // bound for the whole transfer; on timeout MemoRec's log is printed.
  ASSERT_TRUE(RunUntil([&] { return !messages_.empty(); }, 30000))
      << ToStd(Widget<QPlainTextEdit>(ctl::MemoRec)->toPlainText());
  // Exactly one message is shown, the pass text.
  EXPECT_EQ(messages_, std::vector<std::string>{"Pass!"});
  EXPECT_TRUE(Widget<QPlainTextEdit>(ctl::MemoRec)->toPlainText().contains(
      QStringLiteral("Program  Success!")));
  EXPECT_EQ(Widget<QProgressBar>(ctl::ProgressBarProgram)->value(), 100);
  EXPECT_TRUE(Widget<QPushButton>(ctl::ButtonProgram)->isEnabled());
  // The programming port is closed again after success.
  EXPECT_FALSE(pf->Comm1().IsOpen());
}

}  // namespace
}  // namespace vixa::app
