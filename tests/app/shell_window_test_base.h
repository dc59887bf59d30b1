// A main window over a form with its shell, its settings file in a scratch folder of the test's
// own: the set-up the window tests of pages, grids and entries share.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "support/scratch_dir.h"

namespace vixa::app {

class ShellWindowTest : public ::testing::Test {
 protected:
  // Builds the form, its shell (English, no serial ports) and the window at 1100x720, not yet
  // shown; `tag` names the scratch folder.
  void OpenShellWindow(const char* tag) {
    dir_ = scratch_.emplace(std::string("vixa_") + tag).Path();
    form_ = std::make_unique<MainForm>(nullptr);
    form_->State().enumPorts = [] { return std::vector<std::string>{}; };
    shell_ = std::make_unique<AppShell>(
        *form_, ShellPaths{(dir_ / "upsvixa").string(), (dir_ / "VIXA.ini").string()}, nullptr,
        platform::kLocaleEnglishUs);
    shell_->FormCreate(kLangEn);
    window_ = std::make_unique<MainWindow>(*form_, &shell_->Access());
    window_->resize(1100, 720);
  }
  void TearDown() override {
    window_.reset();
    shell_.reset();
    form_.reset();
    scratch_.reset();
  }

  std::optional<vixa::test::ScratchDir> scratch_;  // made by OpenShellWindow
  std::filesystem::path dir_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace vixa::app
