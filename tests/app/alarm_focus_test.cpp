// An engineer types a value into a settings entry while the UPS raises events: the alarm pane
// comes up beside the page without taking the keyboard, so every key typed after it lands in the
// entry and the value is the one typed. The program's own wiring (shell, desktop notification,
// timers) runs; the keys go to whatever has the focus, as a keyboard sends them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/alarm_window_view.h"
#include "app/event_loop.h"
#include "app/layout_files.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "app/shell_ui.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "shell/password_store.h"
#include "support/scratch_dir.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;

constexpr int kServicePage = 10;

class AlarmFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layouts_ = std::make_unique<QtLayoutFiles>();
    form_ = std::make_unique<MainForm>(nullptr);
    form_->State().enumPorts = [] { return std::vector<std::string>{}; };
    shell_ = std::make_unique<AppShell>(
        *form_, ShellPaths{(dir_ / "upsvixa").string(), (dir_ / "VIXA.ini").string()},
        layouts_.get(), platform::kLocaleEnglishUs);
    shell_->FormCreate(kLangEn);
    // No port: the polling timer stays off, so the link state set here stays as it is.
    form_->State().Timer1Enabled = false;
    window_ = std::make_unique<MainWindow>(*form_, &shell_->Access());
    window_->Bindings().SetMessageSink([](const QString&, const QString&) {});
    ShellUiOptions options;
    options.trayAvailable = [] { return false; };
    options.askYesNo = [](const QString&, const QString&) { return false; };
    options.quit = [] {};
    ui_ = std::make_unique<ShellUi>(*shell_, *window_, *layouts_, options);
  }
  void TearDown() override {
    ui_.reset();
    window_.reset();
    shell_.reset();
    form_.reset();
    layouts_.reset();
  }

  template <class W>
  W* Widget(std::string_view name) {
    return qobject_cast<W*>(window_->Bindings().Widget(name));
  }
  // The keyboard: keys go to the widget that has the focus.
  void Type(const QString& keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
    QTest::keyClicks(focus, keys);
  }

  vixa::test::ScratchDir scratch_{"vixa_alarmfocus"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::unique_ptr<QtLayoutFiles> layouts_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ShellUi> ui_;
};

TEST_F(AlarmFocusTest, TheTypedValueStaysWholeWhileEventsAreRaised) {
  window_->resize(1100, 720);
  window_->SelectPage(kServicePage);
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  // The service page's code opens it.
  Widget<QLineEdit>(ctl::Editpassword2)->setText(ToQ(shell_->Passwords().UserPassword()));
  Widget<QPushButton>(ctl::Buttonpasswod2)->click();
  auto* entry = Widget<QLineEdit>(ctl::EditOutV);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isVisible());
  entry->clear();
  QTest::mouseClick(entry, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), entry);
  Type(QStringLiteral("2"));

  // Two events in the same second, as the alarm timer finds them.
  for (const char* box : {ctl::CheckBoxUtilityAbnormal, ctl::CheckBoxBypVoltAbnormal}) {
    form_->Ui()[box].checked = true;
  }
  form_->State().link.LinkOk = true;
  form_->State().img.StatusImage[88] = 1;
  form_->State().img.StatusImage[90] = 1;
  AlarmWindowView* pane = window_->AlarmWindow();
  ASSERT_TRUE(testing::RunUntil([&] { return pane->isVisible(); }, 3000));
  QCoreApplication::processEvents();
  EXPECT_EQ(pane->Grid()->rowCount(), 3) << "the caption row and both events";

  // The rest of the value goes where the user was typing.
  Type(QStringLiteral("30"));
  EXPECT_EQ(QApplication::activeWindow(), window_.get());
  EXPECT_EQ(QApplication::focusWidget(), entry);
  EXPECT_EQ(entry->text(), QStringLiteral("230"));
  EXPECT_EQ(form_->Ui().Get(ctl::EditOutV).caption, "230");
}

}  // namespace
}  // namespace vixa::app
