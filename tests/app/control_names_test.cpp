// The declared controls against the window the program really builds: every control a page
// declares as shown has a widget of that object name (bound to the model), every control
// declared without one has none, and the binders bind only declared names.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QMenu>
#include <QObject>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/layout_files.h"
#include "app/main_window.h"
#include "app/password_dialog.h"
#include "app/shell_ui.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_window_controls.h"
#include "model/controls/password_dialog_controls.h"
#include "model/controls/program_controls.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "support/scratch_dir.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;

// Whether `object` or anything under it is named `wanted`, not looking into other windows
// (the password dialog is a child of the main window but has its own declarations).
bool HasObjectNamed(const QObject* object, const QString& wanted) {
  if (object->objectName() == wanted) return true;
  for (const QObject* child : object->children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget != nullptr && widget->isWindow()) continue;
    if (HasObjectNamed(child, wanted)) return true;
  }
  return false;
}

bool HasObjectNamed(std::span<QObject* const> roots, std::string_view name) {
  const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  for (const QObject* root : roots) {
    if (HasObjectNamed(root, wanted)) return true;
  }
  return false;
}

// Checks one window's declarations against the objects under `roots` and what `binder` bound.
void CheckWindow(std::span<const ControlPage> pages, std::span<QObject* const> roots,
                 const Binder& binder, const UiModel& model) {
  const std::vector<std::string> bound = binder.BoundNames();
  const std::set<std::string, std::less<>> boundSet(bound.begin(), bound.end());
  for (const ControlPage& page : pages) {
    for (const ControlDecl& decl : page.controls) {
      const bool found = HasObjectNamed(roots, decl.name);
      if (decl.HasWidget()) {
        EXPECT_TRUE(found) << decl.name << " (" << page.page << ") is declared shown but the "
                           << "window has no object of that name";
        EXPECT_TRUE(boundSet.contains(decl.name))
            << decl.name << " (" << page.page << ") has a widget that is not bound to the model";
      } else {
        EXPECT_FALSE(found) << decl.name << " (" << page.page << ") has an object in the window "
                            << "but is declared without one (" << decl.noWidget << ")";
      }
    }
  }
  for (const std::string& name : bound) {
    EXPECT_TRUE(model.Names().Declares(name)) << name << " is bound but not declared";
  }
}

class ControlNamesInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    layouts_ = std::make_unique<QtLayoutFiles>();
    form_ = std::make_unique<MainForm>(nullptr);
    form_->State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS0"}; };
    shell_ = std::make_unique<AppShell>(
        *form_, ShellPaths{(dir_ / "upsvixa").string(), (dir_ / "VIXA.ini").string()},
        layouts_.get(), platform::kLocaleEnglishUs);
    shell_->FormCreate();
    window_ = std::make_unique<MainWindow>(*form_);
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

  vixa::test::ScratchDir scratch_{"vixa_names"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::unique_ptr<QtLayoutFiles> layouts_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ShellUi> ui_;
};

TEST_F(ControlNamesInWindow, MainWindowHasAWidgetForEveryControlDeclaredShown) {
  // The tray menu's items live in the menu, not under the window.
  QObject* const roots[] = {window_.get(), &ui_->TrayMenu()};
  CheckWindow(ctl::kMainWindow, roots, window_->Bindings(), form_->Ui());
}

TEST_F(ControlNamesInWindow, PasswordDialogHasAWidgetForEveryControlDeclaredShown) {
  QObject* const roots[] = {&ui_->Dialog()};
  CheckWindow(ctl::kPasswordDialog, roots, ui_->Dialog().Bindings(), shell_->PasswordUi());
}

// The check itself: a control declared shown that the window lacks, and one declared without a
// widget that the window has, are both reported.
TEST_F(ControlNamesInWindow, MismatchedDeclarationsAreReported) {
  // A name no page of the window will ever hold, so the check stays a check as pages are built.
  static constexpr const char* kAbsent = "ControlThatNoPageHolds";
  static constexpr ControlDecl kWrong[] = {{kAbsent},
                                           {ctl::ButtonConnect, kPageNotBuilt}};
  static constexpr ControlPage kPages[] = {{"wrong", kWrong}};
  QObject* const roots[] = {window_.get()};
  int failures = 0;
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    CheckWindow(kPages, roots, window_->Bindings(), form_->Ui());
  }
  std::vector<std::string> messages;
  for (int i = 0; i < results.size(); ++i) {
    if (results.GetTestPartResult(i).failed()) {
      ++failures;
      messages.push_back(results.GetTestPartResult(i).message());
    }
  }
  // kAbsent: no object and not bound; ButtonConnect: an object although declared
  // without one.
  ASSERT_EQ(failures, 3);
  EXPECT_NE(messages[0].find(kAbsent), std::string::npos);
  EXPECT_NE(messages[2].find(ctl::ButtonConnect), std::string::npos);
}

}  // namespace
}  // namespace vixa::app
