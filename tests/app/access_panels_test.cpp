// The access panels of the window, met as a person meets them: the program as it starts (shell,
// window, shell UI) linked to the simulated UPS. While a panel is up, no click, key or Tab
// reaches the page behind it: no control of the model changes and nothing goes out to the UPS or
// the programming target. A wrong password is cleared and said so; the right one opens the page
// and its controls work. Also: no button the window shows is without an action.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/launch_options.h"
#include "app/layout_files.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "app/shell_ui.h"
#include "e2e/process.h"
#include "link/codec.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/program_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "platform/termios_port.h"
#include "shell/app_shell.h"
#include "shell/main_form.h"
#include "shell/program_form.h"
#include "support/scratch_dir.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;
using testing::RunUntil;

constexpr int kMaintCodePage = 8;
constexpr int kRatedPage = 9;
constexpr int kServicePage = 10;
constexpr int kCalibPage = 11;
constexpr int kControlPage = 12;
constexpr int kProgramPage = 13;
constexpr int kWaitMs = 15000;

// The monitoring port, keeping the function code of every frame written: writes (0x10) and
// control commands (0x68) are what a page behind a panel must never send.
class RecordingPort : public platform::TermiosPort {
 public:
  void Write(const Bytes& data) override {
    if (data.size() >= 5 && data[0] == ':') {
      functions.push_back(static_cast<std::uint8_t>(
          std::stoi(std::string(data.begin() + 3, data.begin() + 5), nullptr, 16)));
    } else if (data.size() >= 2) {
      functions.push_back(data[1]);
    }
    TermiosPort::Write(data);
  }
  int Sent(std::uint8_t function, std::size_t from = 0) const {
    int n = 0;
    for (std::size_t i = from; i < functions.size(); ++i) n += functions[i] == function;
    return n;
  }
  std::vector<std::uint8_t> functions;
};

class AccessPanelsTest : public ::testing::Test {
 public:  // the table's cases act on the fixture
  void SetUp() override {
    form_ = std::make_unique<MainForm>(&port_);
    form_->State().enumPorts = [] { return std::vector<std::string>{}; };
    form_->onCycleEnded = [this] { ++cycles_; };
    layouts_ = std::make_unique<QtLayoutFiles>();
    shell_ = std::make_unique<AppShell>(
        *form_, ShellPaths{(dir_ / "upsvixa").string(), (dir_ / "VIXA.ini").string()},
        layouts_.get(), platform::kLocaleEnglishUs);
    shell_->FormCreate(kLangEn);
    window_ = std::make_unique<MainWindow>(*form_, &shell_->Access(), &shell_->ShutdownSettingsPage());
    ShellUiOptions options;
    options.trayAvailable = [] { return false; };
    options.askYesNo = [](const QString&, const QString&) { return false; };
    options.quit = [] {};
    ui_ = std::make_unique<ShellUi>(*shell_, *window_, *layouts_, options);
    window_->Bindings().SetMessageSink([this](const QString& title, const QString& text) {
      messages_.push_back(ToStd(text));
      titles_.push_back(ToStd(title));
    });
    // A dialog a click opens (a file dialog, a question) is counted and closed at once, so a
    // click that reaches through a panel fails the test instead of waiting for a person.
    dialogGuard_.setInterval(20);
    QObject::connect(&dialogGuard_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ++dialogs_;
        modal->close();
      }
    });
    dialogGuard_.start();
    window_->resize(1100, 720);
    window_->show();
  }
  void TearDown() override {
    dialogGuard_.stop();
    ui_.reset();
    window_.reset();
    shell_.reset();
    form_.reset();
    sim_.reset();
  }

  // The simulated modular UPS, connected as `upsvixa --port <pty>` and the Connect button do.
  void Connect() {
    sim_ = std::make_unique<vixa::test::Process>(
        std::vector<std::string>{UPSVIXA_SIM_PATH, "--modular"});
    const auto pty = sim_->ReadLine(10);
    ASSERT_TRUE(pty) << sim_->Err();
    QString error;
    const auto options = ParseLaunchOptions(
        {QStringLiteral("upsvixa"), QStringLiteral("--port"), ToQ(*pty), QStringLiteral("--baud"),
         QStringLiteral("38400"), QStringLiteral("--proto"), QStringLiteral("rtu")},
        error);
    ASSERT_TRUE(options) << ToStd(error);
    window_->Bindings().Forward([&] { ApplyLaunchOptions(*options, form_->Ui()); });
    window_->ClickConnect();
    ASSERT_TRUE(RunUntil([&] { return form_->State().link.LinkOk && cycles_ >= 1; }, kWaitMs))
        << sim_->Err();
  }

  QWidget* W(std::string_view name) { return window_->Bindings().Widget(name); }

  // Shows the page and, within it, the sheet that holds the panel.
  void ShowPanel(int page, QWidget* panel) {
    window_->SelectPage(page);
    for (QWidget* w = panel; w != nullptr && w->parentWidget() != nullptr; w = w->parentWidget()) {
      QWidget* up = w->parentWidget()->parentWidget();
      if (auto* tabs = qobject_cast<QTabWidget*>(up); tabs != nullptr && tabs->indexOf(w) >= 0)
        tabs->setCurrentWidget(w);
    }
    QCoreApplication::processEvents();
  }

  // The bound widgets behind a panel: those of the part of the page the panel covers.
  std::vector<std::pair<std::string, QWidget*>> Behind(QWidget* panel) {
    std::vector<std::pair<std::string, QWidget*>> out;
    QWidget* covered = panel->parentWidget();
    for (const std::string& name : window_->Bindings().BoundNames()) {
      QWidget* w = W(name);
      // The page that holds the panel (named too, TabSheet9 on the rated settings) is not behind it.
      if (w == nullptr || w == panel || panel->isAncestorOf(w) || w->isAncestorOf(panel) ||
          !covered->isAncestorOf(w))
        continue;
      out.emplace_back(name, w);
    }
    return out;
  }
  static bool IsBehind(QWidget* w, const std::vector<std::pair<std::string, QWidget*>>& behind) {
    for (const auto& [name, b] : behind)
      if (w == b || b->isAncestorOf(w)) return true;
    return false;
  }

  vixa::test::ScratchDir scratch_{"vixa_panels"};
  const std::filesystem::path dir_ = scratch_.Path();
  RecordingPort port_;
  int cycles_ = 0;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<QtLayoutFiles> layouts_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ShellUi> ui_;
  std::unique_ptr<vixa::test::Process> sim_;
  std::vector<std::string> messages_;
  std::vector<std::string> titles_;
  QTimer dialogGuard_;
  int dialogs_ = 0;
};

struct PanelCase {
  const char* what;
  int page;
  const char* panel;
  const char* edit;
  const char* ok;
  // With the page open: a person's use of the page and a check that it worked.
  std::function<void(AccessPanelsTest&)> works;
};

TEST_F(AccessPanelsTest, NoClickKeyOrTabReachesAPageBehindItsPanelUntilThePasswordOpensIt) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ProgramForm* program = shell_->Program();
  ASSERT_NE(program, nullptr);
  // What the engineer would have chosen on the programming sheets, had they been reachable.
  {
    const fs::path logo = dir_ / "start.logo";
    FILE* f = std::fopen(logo.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("0x12, 0x34, 0x56", f);
    std::fclose(f);
    window_->Bindings().Forward([&] { form_->Ui()[ctl::EditChoseLogo].caption = logo.string(); });
  }

  auto sendsAndWaits = [](std::uint8_t function, const char* button) {
    return [function, button](AccessPanelsTest& t) {
      // A settings read after entering the page holds the buttons for a moment.
      ASSERT_TRUE(RunUntil([&] { return t.W(button)->isEnabled(); }, kWaitMs)) << button;
      const int before = t.port_.Sent(function);
      QTest::mouseClick(t.W(button), Qt::LeftButton);
      EXPECT_TRUE(RunUntil([&] { return t.port_.Sent(function) > before; }, kWaitMs))
          << button << " sent nothing with its page open";
    };
  };
  const PanelCase cases[] = {
      {"rated settings", kRatedPage, ctl::PanelPassword, ctl::EditPassword, ctl::ButtonPassword,
       [](AccessPanelsTest& t) {
         ASSERT_TRUE(RunUntil([&] { return t.W(ctl::ButtonRateSettingSend)->isEnabled(); },
                              kWaitMs));
         const int before = t.form_->Link().WriteLists().BatchesDone();
         QTest::mouseClick(t.W(ctl::ButtonRateSettingSend), Qt::LeftButton);
         EXPECT_TRUE(RunUntil(
             [&] { return t.form_->Link().WriteLists().BatchesDone() > before; }, kWaitMs));
       }},
      {"user-service settings", kServicePage, ctl::Panelpassword2, ctl::Editpassword2,
       ctl::Buttonpasswod2,
       [](AccessPanelsTest& t) {
         // The alarm settings sheet of the page.
         auto* tabs = t.window_->findChild<QTabWidget*>(QStringLiteral("PageControl3"));
         ASSERT_NE(tabs, nullptr);
         for (int i = 0; i < tabs->count(); ++i)
           if (tabs->widget(i)->isAncestorOf(t.W(ctl::ButtonSelAll))) tabs->setCurrentIndex(i);
         QTest::mouseClick(t.W(ctl::ButtonClrAll), Qt::LeftButton);
         EXPECT_FALSE(t.form_->Ui().Get(ctl::CheckBoxEPO).checked);
         QTest::mouseClick(t.W(ctl::ButtonSelAll), Qt::LeftButton);
         EXPECT_TRUE(t.form_->Ui().Get(ctl::CheckBoxEPO).checked);
         EXPECT_TRUE(qobject_cast<QCheckBox*>(t.W(ctl::CheckBoxEPO))->isChecked());
       }},
      {"calibration", kCalibPage, ctl::PanelModVoltAdj, ctl::EditModVoltAdjPwd,
       ctl::ButtonModVoltAdjPwdOK,
       [](AccessPanelsTest& t) {
         auto* edit = qobject_cast<QLineEdit*>(t.W(ctl::EditModMsrInvVoltA));
         QTest::mouseClick(edit, Qt::LeftButton);
         QTest::keyClicks(edit, QStringLiteral("230"));
         EXPECT_EQ(edit->text(), QStringLiteral("230"));
         EXPECT_EQ(t.form_->Ui().Get(ctl::EditModMsrInvVoltA).caption, "230");
       }},
      {"remote control", kControlPage, ctl::PanelCtrlCmd, ctl::EditCtrlCmd, ctl::ButtonCtrlCmdOK,
       sendsAndWaits(kFuncCtrlCmd, ctl::SpeedButtonFaultClr)},
      {"maintenance-code triggers", kMaintCodePage, ctl::PanelSCodePWD, ctl::EditSCodePWD,
       ctl::ButtonSCodeOK,
       [sendsAndWaits](AccessPanelsTest& t) {
         QTest::mouseClick(t.W(ctl::kSCodeBoxes[40]), Qt::LeftButton);
         sendsAndWaits(kFuncWriteOne, ctl::ButtonSCodeTriggerSend)(t);
       }},
      {"programming", kProgramPage, ctl::PanelProgramPwd, ctl::EditProgramPwd,
       ctl::ButtonProgramPwdOK,
       [](AccessPanelsTest& t) {
         auto* port = qobject_cast<QComboBox*>(t.W(ctl::ComboBoxProgram));
         QTest::mouseClick(port, Qt::LeftButton);
         QTest::keyClicks(port, QStringLiteral("/dev/ttyS9"));
         t.messages_.clear();
         t.titles_.clear();
         QTest::mouseClick(t.W(ctl::ButtonProgram), Qt::LeftButton);
         // The monitoring link is connected: the message names it, in a warning box "Alarm".
         EXPECT_EQ(t.messages_, std::vector<std::string>{
                                    "Please disconnect the monitoring link before programming!"});
         EXPECT_EQ(t.titles_, std::vector<std::string>{"Alarm"});
       }},
  };

  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.what);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    auto* panel = W(c.panel);
    auto* edit = qobject_cast<QLineEdit*>(W(c.edit));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(edit, nullptr);
    ShowPanel(c.page, panel);
    ASSERT_TRUE(panel->isVisible());
    const auto behind = Behind(panel);
    ASSERT_GT(behind.size(), 2u);
    for (const auto& [name, w] : behind) EXPECT_FALSE(w->isVisible()) << name << " is not covered";

    // Tab from the password entry around the whole window: the focus never lands behind.
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    for (int i = 0; i < 200; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_FALSE(IsBehind(focus, behind)) << ToStd(focus->objectName()) << " took the focus";
      if (focus == edit) break;
    }

    // Click every control behind the panel, type into every entry, step every list.
    const std::uint64_t revision = form_->Ui().Revision();
    const std::size_t sentBefore = port_.functions.size();
    messages_.clear();
    for (const auto& [name, w] : behind) {
      if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const QString text = line->text();
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::keyClicks(line, QStringLiteral("12"));
        EXPECT_EQ(line->text(), text) << name << " took typed text";
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int index = combo->currentIndex();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_EQ(combo->currentIndex(), index) << name << " took a key";
      } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QTest::mouseClick(button, Qt::LeftButton);
      }
    }
    EXPECT_EQ(form_->Ui().Revision(), revision) << "a control behind the panel changed";
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    EXPECT_EQ(dialogs_, 0) << "a click behind the panel opened a dialog";
    // Nothing goes out while the link runs on: a write or command armed by a click would be
    // among the next exchanges.
    ASSERT_TRUE(RunUntil([&] { return port_.functions.size() >= sentBefore + 4; }, kWaitMs));
    EXPECT_EQ(port_.Sent(kFuncWriteOne, sentBefore), 0) << "a write went out";
    EXPECT_EQ(port_.Sent(kFuncCtrlCmd, sentBefore), 0) << "a command went out";
    EXPECT_FALSE(program->Comm1().IsOpen()) << "the programming port was opened";
    EXPECT_FALSE(program->TimerUpgradeOn()) << "a logo upload started";

    // A wrong password: cleared and said so; the panel stays.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("not the password"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(messages_, std::vector<std::string>{"Wrong password, please enter it again!"});
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(panel->isVisible());
    messages_.clear();

    // The right one opens the page for the run, and the page works.
    QTest::keyClicks(edit, ToQ(shell_->Passwords().UserPassword()));
    QTest::mouseClick(W(c.ok), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(edit->text().isEmpty());
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    c.works(*this);
    RunUntil([&] { return QApplication::activeModalWidget() == nullptr; }, kWaitMs);
  }
  sim_->Kill();
}

// How many slots listen to a button's clicked signal (the binder's forwarding among them).
struct ClickPeek : QAbstractButton {
  static int Listeners(const QAbstractButton* b) {
    return (b->*&ClickPeek::receivers)(SIGNAL(clicked(bool)));
  }
};

// Every push button the window shows, for every UPS type, does something when clicked: the
// core has a handler for it or the window listens to it itself. A button without an action is
// hidden. (Check boxes and other buttons that hold a state are not actions.)
TEST_F(AccessPanelsTest, NoButtonTheWindowShowsIsWithoutAnAction) {
  Binder& binder = window_->Bindings();
  std::set<std::string> inert;
  for (int type = 0; type <= 8; ++type) {
    binder.Forward([&] {
      form_->State().UpsType = type;
      form_->FormStrInit();
      shell_->ShellStrInit();
    });
    for (const std::string& name : binder.BoundNames()) {
      auto* button = qobject_cast<QAbstractButton*>(W(name));
      if (button == nullptr || button->isCheckable() || button->isHidden()) continue;
      const bool acts = binder.HasClickHandler(name) ||
                        ClickPeek::Listeners(button) > (binder.ForwardsClicks(name) ? 1 : 0);
      if (!acts) inert.insert(name + " (type " + std::to_string(type) + ")");
    }
  }
  std::string list;
  for (const std::string& n : inert) list += n + "; ";
  EXPECT_TRUE(inert.empty()) << list;
  EXPECT_TRUE(W(ctl::ButtonSaveSet)->isHidden());
  EXPECT_FALSE(form_->Ui().Get(ctl::ButtonSaveSet).visible);
}

}  // namespace
}  // namespace vixa::app
