// The PC shutdown tab of the service settings page in the window: shown for UPS types 5, 7 and 8
// only, the UPS-off seconds boxes usable only while their check boxes are ticked, the Set button
// storing what the page shows, and captions shown whole in every language.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_convert.h"
#include "model/controls/settings_controls.h"
#include "model/controls/shutdown_controls.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "support/scratch_dir.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;

// Index of the service settings page in the window's pages.
constexpr int kServicePage = 10;

// Builds an English shell with no serial ports and a window given the shutdown settings page, with
// the settings file in a scratch folder.
class ShutdownTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<MainForm>(nullptr);
    form_->State().enumPorts = [] { return std::vector<std::string>{}; };
    shell_ = std::make_unique<AppShell>(*form_, ShellPaths{(dir_ / "upsvixa").string(), Ini()},
                                        nullptr, platform::kLocaleEnglishUs);
    shell_->FormCreate(kLangEn);
    window_ = std::make_unique<MainWindow>(*form_, &shell_->Access(),
                                           &shell_->ShutdownSettingsPage());
    window_->resize(1100, 720);
  }
  void TearDown() override {
    window_.reset();
    shell_.reset();
    form_.reset();
  }
  std::string Ini() const { return (dir_ / "VIXA.ini").string(); }

  // Looks a control up by name; when it is missing or of another type, a failure naming it is
  // recorded and the test goes on.
  template <class W>
  W* Widget(std::string_view name) {
    auto* w = qobject_cast<W*>(window_->Bindings().Widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // The type as a connection makes it known, in a language.
  void ShowType(int type, int lang = kLangEn) {
    window_->Bindings().Forward([&] {
      form_->State().LanguageIndex = lang;
      form_->State().UpsType = type;
      form_->FormStrInit();
      shell_->ShellStrInit();
    });
  }
  // The service page opened with the user code, its shutdown tab in front.
  QTabWidget* ShowShutdownTab() {
    window_->SelectPage(kServicePage);
    window_->show();
    QCoreApplication::processEvents();
    Widget<QLineEdit>(ctl::Editpassword2)->setText(ToQ(shell_->Passwords().UserPassword()));
    Widget<QPushButton>(ctl::Buttonpasswod2)->click();
    auto* tabs = window_->findChild<QTabWidget*>(QStringLiteral("PageControl3"));
    EXPECT_NE(tabs, nullptr);
    QWidget* tab = window_->findChild<QWidget*>(QString::fromLatin1(ctl::TabSheet25));
    tabs->setCurrentWidget(tab);
    QCoreApplication::processEvents();
    return tabs;
  }
  // Tells whether the shutdown tab is offered, not whether it is the current one.
  bool TabShown(QTabWidget* tabs) {
    QWidget* tab = window_->findChild<QWidget*>(QString::fromLatin1(ctl::TabSheet25));
    return tabs->isTabVisible(tabs->indexOf(tab));
  }

  vixa::test::ScratchDir scratch_{"vixa_shuttab"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(ShutdownTabTest, ShownForTypes5And7And8Only) {
  QTabWidget* tabs = ShowShutdownTab();
  // Types 0 to 8 in turn, on the same open page.
  for (int type = 0; type <= 8; ++type) {
    SCOPED_TRACE(type);
    ShowType(type);
    EXPECT_EQ(TabShown(tabs), type == 5 || type == 7 || type == 8);
  }
}

TEST_F(ShutdownTabTest, TickingTheUpsOffBoxEnablesItsSecondsAndSetStoresThePage) {
  ShowType(7);
  ShowShutdownTab();
  auto* seconds = Widget<QSpinBox>(ctl::SEUtilityFailUpsShutDelay);
  auto* box = Widget<QCheckBox>(ctl::CheckBoxUtilityFailUpsShutDelay);
  // The seconds box stays disabled until its check box is ticked.
  EXPECT_FALSE(seconds->isEnabled());
  box->click();
  EXPECT_TRUE(seconds->isEnabled());
  seconds->setValue(90);
  Widget<QSpinBox>(ctl::SEUtilityFailShutDelay)->setValue(15);
  // One click ticks shutdown on, stored as true below.
  Widget<QCheckBox>(ctl::CheckBoxShutdownEnable)->click();
  Widget<QLineEdit>(ctl::EditRunExProcedureAddr)->setText(QStringLiteral("/opt/x/flush.sh"));
  // The spin boxes keep to their ranges.
  Widget<QSpinBox>(ctl::SEBattVoltLowShutDelay)->setValue(50);
  Widget<QPushButton>(ctl::ButtonShutSet)->click();
  const platform::IniFile ini(Ini());
  EXPECT_TRUE(ini.ReadBool("ShutEvents", "CheckBoxShutdownEnable", false));
  EXPECT_TRUE(ini.ReadBool("ShutEvents", "CheckBoxUtilityFailUpsShutDelay", false));
  EXPECT_EQ(ini.ReadInteger("ShutEvents", "SEUtilityFailUpsShutDelay", 0), 90);
  EXPECT_EQ(ini.ReadInteger("ShutEvents", "SEUtilityFailShutDelay", 0), 15);
  EXPECT_EQ(ini.ReadInteger("ShutEvents", "SEBattVoltLowShutDelay", 0), 10);
  EXPECT_EQ(ini.ReadString("ShutEvents", "EditRunExProcedureAddr", ""), "/opt/x/flush.sh");
  // The shell's shutdown decision is updated on Set as well: the box's 15 arrives as 15 times 60,
  // 900.
  EXPECT_EQ(shell_->Shutdown().Decision().UtilityFailDelay(), 15 * 60);
  box->click();
  EXPECT_FALSE(seconds->isEnabled());
}

// One wheel notch over the page moves it by 10 pixels, down and back up.
TEST_F(ShutdownTabTest, WheelStepsMoveThePageByTenPixels) {
  ShowType(5);
  ShowShutdownTab();
  auto* area = Widget<QScrollArea>(ctl::ScrollBox4);
  area->resize(area->width(), 80);  // short enough to scroll whatever the window's size
  QScrollBar* bar = area->verticalScrollBar();
  // Room for two 10-pixel steps down without reaching the end.
  ASSERT_GT(bar->maximum(), 20);
  bar->setValue(0);
  const QPointF at(5, 5);
  // A delta of 120 is one wheel notch; a negative delta scrolls down.
  auto wheel = [&](int dy) {
    QWheelEvent e(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area->viewport(), &e);
  };
  wheel(-120);
  wheel(-120);
  // Two notches down: 0 to 20; one notch up: back to 10.
  EXPECT_EQ(bar->value(), 20);
  wheel(120);
  EXPECT_EQ(bar->value(), 10);
}

TEST_F(ShutdownTabTest, CaptionsAreShownWholeInEveryLanguage) {
  const char* dir = std::getenv("UPSVIXA_SHOT_DIR");  // optional: where to save a picture
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    SCOPED_TRACE(lang);
    ShowType(5, lang);
    ShowShutdownTab();
    for (const char* name : {ctl::CheckBoxShutdownEnable, ctl::CheckBoxSaveFile,
                             ctl::CheckBoxRunExProcedure, ctl::CheckBoxShowSaveFile,
                             ctl::CheckBoxUtilityFailUpsShutDelay,
                             ctl::CheckBoxBattVoltLowUpsShutDelay, ctl::ButtonShutSet, ctl::Button9}) {
      auto* w = Widget<QAbstractButton>(name);
      EXPECT_FALSE(w->text().isEmpty()) << name;
      // A width at least the size hint's width means the text is not cut off.
      EXPECT_GE(w->width(), w->sizeHint().width()) << name;
    }
    for (const char* name :
         {ctl::LabelMaxRunTime, ctl::LabelUtilityFailShutDelay, ctl::LabelBattVoltLowShutDelay}) {
      auto* w = Widget<QLabel>(name);
      EXPECT_FALSE(w->text().isEmpty()) << name;
      EXPECT_GE(w->width(), w->sizeHint().width()) << name;
    }
    // Saves one picture per language when the environment variable names a folder.
    if (dir != nullptr)
      window_->grab().save(QStringLiteral("%1/shutdown_tab_%2.png").arg(dir).arg(lang), "PNG");
  }
}

}  // namespace
}  // namespace vixa::app
