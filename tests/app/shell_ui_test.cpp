// The shell in the desktop window: the remembered language with its layout file, the language
// labels and the hidden corner label, a switch refused without its layout file, closing and
// minimising to the tray (with a tray said to be there) or quitting without one, the tray menu,
// the log-off, and the password dialog. Off screen; the real tray is tested under X elsewhere.
#include "app/shell_ui.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/close_file_dialog.h"
#include "app/count_down_window.h"
#include "app/event_loop.h"
#include "app/layout_files.h"
#include "app/main_window.h"
#include "app/password_dialog.h"
#include "app/qt_convert.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/help_about_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/password_dialog_controls.h"
#include "link/register_map.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "shell/password_store.h"
#include "support/scratch_dir.h"
#include "texts/branding.h"
#include "texts/caption_texts.h"
#include "texts/shell_texts.h"
#include "texts/shutdown_texts.h"
#include "texts/text_layouts.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;

// The layout files the build puts beside the program.
fs::path BuiltLayoutDir() { return fs::path(UPSVIXA_SIM_PATH).parent_path(); }

// Each test gets a fresh scratch folder holding a program path and its settings file; Open builds
// the shell and window with a fake tray, yes/no question and quit, so every decision the shell
// makes shows up in messages_, questions_, quits_ and the settings file.
class ShellUiTest : public ::testing::Test {
 protected:
  // Both paths live in the scratch folder, so the layout files the shell looks for are named exe_
  // plus an extension, e.g. upsvixa.CHS.
  void SetUp() override {
    exe_ = (dir_ / "upsvixa").string();
    ini_ = (dir_ / "VIXA.ini").string();
  }
  // Destroys in reverse order of construction in Open: ShellUi refers to the shell, window and
  // layouts, and the window and shell refer to the form. A test may also call this itself to
  // rebuild the set-up, and unique_ptr::reset on an empty pointer does nothing.
  void TearDown() override {
    ui_.reset();
    window_.reset();
    shell_.reset();
    form_.reset();
    layouts_.reset();
  }

  // copy_file with default options fails if the target already exists, so this is called at most
  // once per scratch folder. An ASSERT here only leaves this helper, not the test.
  void CopyLayouts() const {
    for (const char* ext : {"CHS", "ENU", "CHT"}) {
      const fs::path built = BuiltLayoutDir() / (std::string("upsvixa.") + ext);
      ASSERT_TRUE(fs::exists(built)) << built;
      // Copies under the same file name, so exe_ + ".CHS" names the copy.
      fs::copy_file(built, dir_ / built.filename());
    }
  }
  // Binary mode keeps the "\r\n" line ends exactly as the tests write them.
  void PutIni(const std::string& text) const {
    FILE* f = std::fopen(ini_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // The "<absent>" default tells a missing key apart from one stored with an empty value.
  std::string Ini(const char* section, const char* key) const {
    return platform::IniFile(ini_).ReadString(section, key, "<absent>");
  }

  // `tray` fixes what the shell is told about the system tray for the whole test.
  void Open(bool tray) {
    layouts_ = std::make_unique<QtLayoutFiles>();
    form_ = std::make_unique<MainForm>(nullptr);
    // One fixed port, so building the form never enumerates the machine's real serial ports.
    form_->State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS0"}; };
    shell_ = std::make_unique<AppShell>(*form_, ShellPaths{exe_, ini_}, layouts_.get(),
                                        platform::kLocaleEnglishUs);
    // The shell sets up the form, reading the remembered language and choosing its layout file,
    // before the window is built over that form.
    shell_->FormCreate();
    window_ = std::make_unique<MainWindow>(*form_);
    // Collects every message box text the window would show, so a test can require that none
    // appeared.
    window_->Bindings().SetMessageSink(
        [this](const QString&, const QString& text) { messages_.push_back(ToStd(text)); });
    ShellUiOptions options;
    options.trayAvailable = [tray] { return tray; };
    // Records each question and answers with answer_, which a test may change before closing the
    // window.
    options.askYesNo = [this](const QString&, const QString& question) {
      questions_.push_back(ToStd(question));
      return answer_;
    };
    // Counts quit requests instead of ending the test program.
    options.quit = [this] { ++quits_; };
    ui_ = std::make_unique<ShellUi>(*shell_, *window_, *layouts_, options);
    // Shown so that closing, hiding and minimising act on a visible window.
    window_->show();
  }

  // The caption label of a communication bar field (an unnamed label with the field as buddy).
  QString CaptionOf(const char* field) {
    // Returns an empty QString when no label has the field as its buddy.
    QWidget* w = window_->Bindings().Widget(field);
    for (QLabel* label : window_->findChildren<QLabel*>()) {
      if (label->buddy() == w) return label->text();
    }
    return {};
  }
  QStringList TreeTexts() {
    QStringList out;
    for (int i = 0; i < window_->Navigation()->topLevelItemCount(); ++i)
      out << window_->Navigation()->topLevelItem(i)->text(0);
    return out;
  }
  static QStringList Texts(const std::vector<std::string>& items) { return ToQList(items); }

  // A left click in the middle of `w`, as the mouse gives it.
  static void Click(QWidget* w) {
    // Halfway across and down, e.g. (12.5, 12.5) for the 25x25 corner label.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
  }
  // Sends press, release, double-click and release in the order a real mouse double click arrives,
  // so a widget reacting to any of these events sees it.
  void DoubleClick(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::sendEvent(w, &dbl);
    QCoreApplication::sendEvent(w, &release);
  }

  // Declared before dir_, so it is constructed first and dir_ can take its path; members are
  // initialised in declaration order.
  vixa::test::ScratchDir scratch_{"vixa_shellui"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string exe_;
  std::string ini_;
  std::unique_ptr<QtLayoutFiles> layouts_;
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<ShellUi> ui_;
  std::vector<std::string> messages_;
  std::vector<std::string> questions_;
  // What askYesNo returns: by default the user agrees to hide behind the tray.
  bool answer_ = true;
  int quits_ = 0;
};

// Language=CN in the settings file makes the shell pick exe_ + ".CHS", and the window shows
// Chinese from the start.
TEST_F(ShellUiTest, StartsInTheRememberedLanguageWithItsLayoutFile) {
  CopyLayouts();
  PutIni("[LanguageSet]\r\nLanguage=CN\r\n");
  Open(false);
  EXPECT_EQ(shell_->LayoutFile(), exe_ + ".CHS");
  EXPECT_EQ(TreeTexts(), Texts(BlockItems(PageNames, kLangCn)));
  // Fixed captions from the layout file, named controls from the texts of the program.
  EXPECT_EQ(CaptionOf(ctl::ComboBox2), QStringLiteral("串口"));
  EXPECT_EQ(CaptionOf(ctl::ComboBoxUpsType), QStringLiteral("UPS类型"));
  EXPECT_EQ(window_->Bindings().StatusPanel(ctl::StatusBar1, 0)->text(),
            ToQ(TwoStateText(TwoState::LinkStatus, kLangCn, 1)));
  // Index 1 of TrayMenuTexts is the exit entry, matching the action's position in the tray menu.
  EXPECT_EQ(ui_->ExitAction().text(), ToQ(TrayMenuTexts[1].text.Str(kLangCn)));
  EXPECT_EQ(ui_->Tray().toolTip(), QStringLiteral("UPS VIXA"));
  EXPECT_EQ(ui_->Dialog().windowTitle(), ToQ(PasswordDialogCaption.Str(kLangCn)));
}

TEST_F(ShellUiTest, CornerLabelSwitchesTheWholeWindowAndRemembersTheLanguage) {
  CopyLayouts();
  PutIni("[LanguageSet]\r\nLanguage=CN\r\n");
  Open(false);
  ClickLabel& corner = ui_->CornerLabel();
  // Page 0 is the home page; the label is 25x25 with no text, so it is there to double-click but
  // shows nothing.
  EXPECT_EQ(corner.parentWidget(), window_->Pages()->widget(0));  // on the home page
  EXPECT_EQ(corner.size(), QSize(25, 25));
  EXPECT_TRUE(corner.text().isEmpty());

  // Each double click toggles between Chinese and English: CN becomes EN here, and the second
  // double click brings CN back.
  DoubleClick(&corner);
  EXPECT_EQ(form_->State().LanguageIndex, kLangEn);
  EXPECT_EQ(TreeTexts(), Texts(BlockItems(PageNames, kLangEn)));
  EXPECT_EQ(CaptionOf(ctl::ComboBox2), QStringLiteral("Port"));
  // The status bar panel is only rewritten on a timer tick, so the tick is run to see the new
  // language there.
  window_->Bindings().Forward([this] { form_->Timer1Timer(); });  // the status bar's next tick
  EXPECT_EQ(window_->Bindings().StatusPanel(ctl::StatusBar1, 0)->text(),
            ToQ(TwoStateText(TwoState::LinkStatus, kLangEn, 1)));
  EXPECT_EQ(ui_->SettingsAction().text(), ToQ(TrayMenuTexts[0].text.Str(kLangEn)));
  // The switch is written to the settings file at once, as EN or CN.
  EXPECT_EQ(Ini("LanguageSet", "Language"), "EN");

  DoubleClick(&corner);
  EXPECT_EQ(form_->State().LanguageIndex, kLangCn);
  EXPECT_EQ(CaptionOf(ctl::ComboBox2), QStringLiteral("串口"));
  EXPECT_EQ(Ini("LanguageSet", "Language"), "CN");
  // A successful switch shows no message.
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ShellUiTest, LanguageLabelsFollowTheBrandingAndSwitchOnAClick) {
  CopyLayouts();
  // No settings file, so the shell starts in English with the default branding.
  Open(false);
  auto* chinese = qobject_cast<QLabel*>(window_->Bindings().Widget(ctl::LabelChinese));
  auto* cht = qobject_cast<QLabel*>(window_->Bindings().Widget(ctl::LabelCHT));
  ASSERT_NE(chinese, nullptr);
  ASSERT_NE(cht, nullptr);
  EXPECT_EQ(chinese->text(), ToQ(kLanguageLabels[0]));
  EXPECT_TRUE(chinese->isHidden());  // shown for the maker's branding only
  EXPECT_TRUE(cht->isHidden());
  EXPECT_FALSE(cht->isEnabled());

  // Branding index 0 is the one that shows the language labels; FormStrInit applies it again.
  form_->State().TitleIndex = 0;
  window_->Bindings().Forward([this] { form_->FormStrInit(); });
  EXPECT_FALSE(chinese->isHidden());
  const QPointF at(2, 2);
  // Only a release is sent at (2, 2), inside the label, because the label switches the language on
  // release.
  QMouseEvent release(QEvent::MouseButtonRelease, at, chinese->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(chinese, &release);
  EXPECT_EQ(form_->State().LanguageIndex, kLangCn);
  EXPECT_EQ(CaptionOf(ctl::ComboBox1), QStringLiteral("波特率"));
}

TEST_F(ShellUiTest, SwitchWithoutALayoutFileLeavesEverythingAsItWas) {
  // No layout files were copied, so a switch to Chinese has no file to load.
  Open(false);
  const QStringList tree = TreeTexts();
  const QString port = CaptionOf(ctl::ComboBox2);
  DoubleClick(&ui_->CornerLabel());
  EXPECT_EQ(form_->State().LanguageIndex, kLangEn);
  EXPECT_EQ(TreeTexts(), tree);
  EXPECT_EQ(CaptionOf(ctl::ComboBox2), port);
  EXPECT_TRUE(messages_.empty());
  // A refused switch writes nothing, so the settings file is never created.
  EXPECT_FALSE(fs::exists(ini_));
}

TEST_F(ShellUiTest, AFileThatIsNoLayoutFileIsRefusedLikeAMissingOne) {
  CopyLayouts();
  // Overwrites the copied Chinese layout file with text the translator cannot load.
  FILE* f = std::fopen((dir_ / "upsvixa.CHS").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a layout", f);
  std::fclose(f);
  Open(false);
  DoubleClick(&ui_->CornerLabel());
  EXPECT_EQ(form_->State().LanguageIndex, kLangEn);
  // The shell keeps the English layout file it started with.
  EXPECT_EQ(shell_->LayoutFile(), exe_ + ".ENU");
  EXPECT_EQ(CaptionOf(ctl::ComboBox2), QStringLiteral("Port"));
}

// Every fixed caption of the windows needs its translation in the Chinese layout files,
// src/app/layouts/CHS.ts and CHT.ts. Fixed captions are the texts of unnamed labels, buttons and
// group boxes that stay the same when the program starts in another language without layout
// files (texts that the program sets follow the language).
TEST_F(ShellUiTest, LayoutFilesTranslateEveryFixedCaption) {
  // Gathers the texts of unnamed labels, buttons and group boxes in the window and the password
  // dialog, the two top widgets included. Both runs build the same widgets in the same order, so
  // list positions match between them.
  auto unnamedTexts = [this] {
    std::vector<QWidget*> widgets{window_.get(), &ui_->Dialog()};
    for (QWidget* top : {static_cast<QWidget*>(window_.get()), static_cast<QWidget*>(&ui_->Dialog())})
      for (QWidget* w : top->findChildren<QWidget*>()) widgets.push_back(w);
    QStringList texts;
    for (QWidget* w : widgets) {
      if (!w->objectName().isEmpty()) continue;
      if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
      if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
    }
    return texts;
  };
  Open(false);
  const QStringList english = unnamedTexts();
  // Rebuilds everything in a new scratch folder; no layout files are copied, so only texts set by
  // the program can change with the language.
  TearDown();
  SetUp();
  PutIni("[LanguageSet]\r\nLanguage=CN\r\n");
  Open(false);
  const QStringList chinese = unnamedTexts();
  // The lists are compared position by position, so both runs must gather the same number of
  // texts.
  ASSERT_EQ(english.size(), chinese.size());
  QStringList fixed;
  for (qsizetype i = 0; i < english.size(); ++i) {
    // A non-empty text that stays the same in both languages is a fixed caption, e.g. "Port" when
    // no Chinese layout file is loaded.
    if (!english[i].isEmpty() && english[i] == chinese[i]) fixed << english[i];
  }
  // Guards against the comparison finding nothing and the loop below passing without checking.
  EXPECT_TRUE(fixed.contains(QStringLiteral("Port")));
  for (const char* ext : {"CHS", "CHT"}) {
    QTranslator translator;
    // Checks the files the build produced, not copies.
    ASSERT_TRUE(translator.load((BuiltLayoutDir() / (std::string("upsvixa.") + ext)).c_str()));
    for (const QString& text : fixed) {
      // QTranslator::translate returns an empty string when it holds no translation for that
      // context and text.
      EXPECT_FALSE(translator.translate(kLayoutContext, text.toUtf8().constData()).isEmpty())
          << "\"" << ToStd(text) << "\" has no translation in " << ext << ".ts";
    }
  }
}

TEST_F(ShellUiTest, WithoutATrayClosingEndsTheProgramWithoutAQuestion) {
  Open(false);
  // The fake tray answer is what the shell reports.
  EXPECT_FALSE(ui_->TrayAvailable());
  // Without a tray, closing is accepted and asks to quit, and the settings file stays untouched.
  EXPECT_TRUE(window_->close());
  EXPECT_EQ(quits_, 1);
  EXPECT_TRUE(questions_.empty());
  EXPECT_FALSE(fs::exists(ini_));
}

TEST_F(ShellUiTest, CloseToTrayAsksOnceHidesAndTheTrayBringsTheWindowBack) {
  Open(true);
  ASSERT_TRUE(ui_->TrayAvailable());
  // With a tray, the first close asks the question; answer_ is true, so the window hides and the
  // answer is stored as ExitToPallet=1.
  EXPECT_FALSE(window_->close());  // refused: hidden behind the tray icon
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(questions_, (std::vector<std::string>{ShellMessages[kMsgMinimizeToTray].Str(kLangEn)}));
  EXPECT_EQ(Ini("Window", "ExitToPallet"), "1");

  // A context activation only opens the tray menu; a trigger activation, as from a left click,
  // shows the window again.
  ui_->TrayActivated(QSystemTrayIcon::Context);  // the menu, not the window
  EXPECT_FALSE(window_->isVisible());
  ui_->TrayActivated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(window_->isVisible());

  // The stored answer is used, so the second close hides without asking and without quitting.
  EXPECT_FALSE(window_->close());
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(questions_.size(), 1u);  // asked once only
  EXPECT_EQ(quits_, 0);
}

TEST_F(ShellUiTest, AnsweringNoEndsTheProgramAndIsRemembered) {
  Open(true);
  // The user declines hiding: the close goes through, quit is asked for once and ExitToPallet=0 is
  // stored.
  answer_ = false;
  EXPECT_TRUE(window_->close());
  EXPECT_EQ(quits_, 1);
  EXPECT_EQ(Ini("Window", "ExitToPallet"), "0");
}

TEST_F(ShellUiTest, MinimisingHidesTheWindowWhenThereIsATray) {
  Open(true);
  window_->showMinimized();
  // The window hides only after the minimised state change has been handled, so the event loop
  // runs until it is hidden, for at most 3000.
  ASSERT_TRUE(testing::RunUntil([this] { return !window_->isVisible(); }, 3000));
  ui_->TrayActivated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(window_->isVisible());
  // The window comes back in its normal state, not minimised.
  EXPECT_FALSE(window_->isMinimized());  // comes back as it was before
}

TEST_F(ShellUiTest, TrayMenuExitEndsTheProgramWithoutTheCloseQuestion) {
  Open(true);
  // The tray menu holds exactly these two actions, settings first and exit second.
  ASSERT_EQ(ui_->TrayMenu().actions().size(), 2);
  EXPECT_EQ(ui_->TrayMenu().actions()[0], &ui_->SettingsAction());
  EXPECT_EQ(ui_->TrayMenu().actions()[1], &ui_->ExitAction());
  ui_->ExitAction().trigger();
  EXPECT_EQ(quits_, 1);
  // Quitting() stays set, so the close that follows is neither refused nor questioned, and nothing
  // is written.
  EXPECT_TRUE(ui_->Quitting());
  EXPECT_TRUE(window_->close());  // the closing that follows goes through
  EXPECT_TRUE(questions_.empty());
  EXPECT_FALSE(fs::exists(ini_));
}

TEST_F(ShellUiTest, LogOffAgreesAndTheWindowCloses) {
  // Close-to-tray is remembered as on, yet the close after a log-off must still go through.
  PutIni("[Window]\r\nExitToPallet=1\r\n");
  Open(true);
  ui_->SessionEnding();
  EXPECT_TRUE(shell_->SessionEnding());
  EXPECT_EQ(ui_->LogOffBox(), nullptr);  // told at the tray icon
  EXPECT_TRUE(window_->close());
  EXPECT_TRUE(questions_.empty());
}

TEST_F(ShellUiTest, WithoutATrayTheLogOffNoticeShowsInAWindowThatDoesNotWait) {
  Open(false);
  // SessionEnding only records the request in the shell and shows a notice; the close that follows
  // is accepted without a question.
  ui_->SessionEnding();  // returns: nothing waits for an answer
  EXPECT_TRUE(shell_->SessionEnding());
  QMessageBox* box = ui_->LogOffBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  // Not modal, so the notice does not block the closing.
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(box->text(), QStringLiteral("UPS VIXA Will close!"));
  ui_->SessionEnding();  // a second request shows no second window
  // Finds the notice by its object name; the second call reuses the first box.
  EXPECT_EQ(window_->findChildren<QMessageBox*>(QStringLiteral("LogOffNotice")).size(), 1);
  EXPECT_TRUE(window_->close());
  EXPECT_TRUE(questions_.empty());
}

// Runs `step` once the password dialog is up (it is modal).
void WhenDialogShows(PasswordDialog& dialog, std::function<void()> step) {
  // The password dialog runs modally, so the test cannot act after opening it; this timer, owned
  // by the dialog, polls every 10 ms from inside its event loop. `step` is captured by value
  // because the timer outlives this call.
  auto* timer = new QTimer(&dialog);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, &dialog, [timer, &dialog, step] {
    // Ticks before the dialog is shown do nothing.
    if (!dialog.isVisible()) return;
    // Stopping first makes `step` run once only, and deleteLater removes the timer after this slot
    // returns.
    timer->stop();
    timer->deleteLater();
    step();
  });
  timer->start();
}

TEST_F(ShellUiTest, PasswordDialogChangesThePassword) {
  Open(true);
  PasswordDialog& dialog = ui_->Dialog();
  std::vector<std::string> said;
  dialog.Bindings().SetMessageSink(
      [&said](const QString&, const QString& text) { said.push_back(ToStd(text)); });
  // Controls are looked up by object name, as the control names define them.
  auto edit = [&dialog](const char* name) { return dialog.findChild<QLineEdit*>(name); };
  auto button = [&dialog](const char* name) { return dialog.findChild<QPushButton*>(name); };
  for (const char* name :
       {ctl::password_dialog::EditPasswordOld, ctl::password_dialog::EditPasswordNew,
        ctl::password_dialog::EditPasswordAgain}) {
    ASSERT_NE(edit(name), nullptr) << name;
    EXPECT_EQ(edit(name)->echoMode(), QLineEdit::Password) << name;
  }

  // The user password the shell starts with.
  const std::string oldPassword(DefaultUserPassword(kStartCustomerIndex));
  bool checkedBox = false;
  WhenDialogShows(dialog, [&] {
    // Read while the dialog is up, as the dialog shows the close-to-tray switch.
    checkedBox = dialog.findChild<QCheckBox*>(ctl::password_dialog::CheckBoxExitSet)->isChecked();
    // A wrong old password is refused with a message and the dialog stays; with the right one the
    // new password is stored and the dialog closes.
    edit(ctl::password_dialog::EditPasswordOld)->setText(QStringLiteral("wrong"));
    edit(ctl::password_dialog::EditPasswordNew)->setText(QStringLiteral("Np4ss"));
    edit(ctl::password_dialog::EditPasswordAgain)->setText(QStringLiteral("Np4ss"));
    button(ctl::password_dialog::ButtonPasswordSet)->click();  // refused, the dialog stays
    edit(ctl::password_dialog::EditPasswordOld)->setText(ToQ(oldPassword));
    button(ctl::password_dialog::ButtonPasswordSet)->click();  // stored, the dialog closes
  });
  ui_->OpenSettings();  // returns when the dialog closes

  EXPECT_TRUE(checkedBox);  // ExitToPallet defaults to true
  // One message per press of the set button, in order: the refusal, then the success.
  EXPECT_EQ(said, (std::vector<std::string>{ShellMessages[kMsgOldPasswordError].Str(kLangEn),
                                            ShellMessages[kMsgSetOk].Str(kLangEn)}));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(shell_->PasswordDialog().Visible());
  EXPECT_TRUE(shell_->Passwords().UserPasswordMatches("Np4ss"));
  // The settings file holds a form of the password that matches it, never the password as written.
  EXPECT_TRUE(StoredFormMatches(Ini("mm", "m"), "Np4ss"));
  EXPECT_EQ(Ini("mm", "m").find("Np4ss"), std::string::npos);
}

TEST_F(ShellUiTest, PasswordDialogSetsTheCloseToTraySwitch) {
  Open(true);
  PasswordDialog& dialog = ui_->Dialog();
  std::vector<std::string> said;
  dialog.Bindings().SetMessageSink(
      [&said](const QString&, const QString& text) { said.push_back(ToStd(text)); });
  WhenDialogShows(dialog, [&] {
    // Unticking and pressing the window button stores ExitToPallet=0 and reports success; reject
    // then closes the dialog.
    dialog.findChild<QCheckBox*>(ctl::password_dialog::CheckBoxExitSet)->click();  // untick
    dialog.findChild<QPushButton*>(ctl::password_dialog::ButtonWinSet)->click();
    dialog.reject();  // the window's close button
  });
  // The tray menu's settings entry opens the same modal dialog and returns once it is closed.
  ui_->SettingsAction().trigger();
  EXPECT_EQ(said, (std::vector<std::string>{ShellMessages[kMsgSetOk].Str(kLangEn)}));
  EXPECT_EQ(Ini("Window", "ExitToPallet"), "0");
  // With the switch stored as off, the close quits straight away instead of asking.
  EXPECT_TRUE(window_->close());  // no question: the switch is set
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(quits_, 1);
}

TEST_F(ShellUiTest, SettingsButtonOpensTheDialogAndCarriesItsHint) {
  Open(false);
  // The home page's settings button, found by its object name, opens the password dialog.
  auto* button = window_->findChild<QToolButton*>(ctl::SpeedButtonSysSet);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->toolTip(), ToQ(SettingsButtonHint.Str(kLangEn)));
  bool shown = false;
  WhenDialogShows(ui_->Dialog(), [&] {
    shown = true;
    ui_->Dialog().reject();
  });
  button->click();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(shell_->PasswordDialog().Visible());
}

TEST_F(ShellUiTest, HelpAndAboutPagesShowTheirTexts) {
  Open(false);
  // Page 14 holds the help notes, one note per line of a read-only text box.
  auto* memo = window_->Pages()->widget(14)->findChild<QPlainTextEdit*>(ctl::Memo1);
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->isReadOnly());
  const QStringList notes = memo->toPlainText().split(QLatin1Char('\n'));
  // Splitting on newlines gives one entry per help note.
  ASSERT_EQ(notes.size(), kHelpNoteCount);
  EXPECT_EQ(notes[8], ToQ(HelpNotes[8].Str(kLangEn)));
  // Page 15 is the about page.
  auto* title = window_->Pages()->widget(15)->findChild<QLabel*>(ctl::Label11);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), ToQ(TitleText(kStartTitleIndex, kLangEn)));
  auto* block = window_->Pages()->widget(15)->findChild<QLabel*>(ctl::Label71);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->isHidden());  // the maker block shows with the maker's branding only
}

// ---- the PC shutdown's countdown window ----

TEST_F(ShellUiTest, CountDownWindowAppearsOnMainsFailureAndCancelHidesIt) {
  // Shutdown is enabled with a mains-failure delay of 2, which the window shows as 120 seconds.
  PutIni("[ShutEvents]\r\nCheckBoxShutdownEnable=1\r\nSEUtilityFailShutDelay=2\r\n");
  Open(false);
  int powerOffs = 0;
  shell_->powerOff = [&] {
    ++powerOffs;
    return platform::PowerOffResult{true, ""};
  };
  CountDownWindow& w = ui_->CountDown();
  // The window's own timer runs from the start, ticking once a second; the test calls the tick
  // itself to step deterministically.
  EXPECT_TRUE(w.Timer().isActive());
  EXPECT_EQ(w.Timer().interval(), 1000);
  AppState& s = form_->State();
  // The type becomes known as at a connection: the page init loads the shutdown settings.
  s.UpsType = 8;
  form_->FormStrInit();
  // With the link up but no failure bit set, a tick shows nothing.
  s.link.LinkOk = true;
  w.TimerShutdownTimer();
  EXPECT_FALSE(w.isVisible());
  // Setting the input-failure status bit makes the next tick open the window with the full count:
  // 2 times 60 is 120.
  s.img.StatusImage[StatusReg("InputFail")] = 1;
  w.TimerShutdownTimer();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.LabelTime().text(), "120");
  EXPECT_EQ(w.ButtonShut().text(), QString::fromUtf8("Shut down now"));
  // Each tick counts down by one: 120 becomes 119.
  w.TimerShutdownTimer();
  EXPECT_EQ(w.LabelTime().text(), "119");
  w.ButtonCancel().click();
  EXPECT_FALSE(w.isVisible());
  // 130 ticks are more than the 119 left, yet after Cancel the window stays hidden and nothing
  // powers off.
  for (int i = 0; i < 130; ++i) w.TimerShutdownTimer();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(powerOffs, 0);
}

TEST_F(ShellUiTest, CountDownWindowShutNowPowersOffAtTheNextTick) {
  // A delay of 10; here the low battery voltage bit starts the countdown.
  PutIni("[ShutEvents]\r\nCheckBoxShutdownEnable=1\r\nSEUtilityFailShutDelay=10\r\n");
  Open(false);
  int powerOffs = 0;
  shell_->powerOff = [&] {
    ++powerOffs;
    // The power-off fails and gives its reason, which the window must show.
    return platform::PowerOffResult{false, "not allowed here"};
  };
  CountDownWindow& w = ui_->CountDown();
  AppState& s = form_->State();
  // The type becomes known as at a connection: the page init loads the shutdown settings.
  s.UpsType = 5;
  form_->FormStrInit();
  s.link.LinkOk = true;
  s.img.StatusImage[StatusReg("BatteryVoltageLow")] = 1;
  w.TimerShutdownTimer();
  ASSERT_TRUE(w.isVisible());
  // Pressing "Shut down now" only marks the request; the power-off happens on the next tick, once.
  w.ButtonShut().click();
  EXPECT_EQ(powerOffs, 0);
  w.TimerShutdownTimer();
  EXPECT_EQ(powerOffs, 1);
  EXPECT_TRUE(w.LabelStatus().text().contains("not allowed here"));
  // After the failed attempt, a further tick does not try again.
  w.TimerShutdownTimer();
  EXPECT_EQ(powerOffs, 1);
}

// The login manager answers that it will not allow the power-off: the window stays open and
// shows the answer in the window's language, nothing is requested, and each press of "Shut down
// now" asks again.
TEST_F(ShellUiTest, CountDownWindowStaysOpenWithTheLoginManagersRefusal) {
  // A delay of 0, so the very first tick with mains failure goes to the power-off step.
  PutIni("[ShutEvents]\r\nCheckBoxShutdownEnable=1\r\nSEUtilityFailShutDelay=0\r\n");
  Open(false);
  int powerOffs = 0, asked = 0;
  shell_->powerOff = [&] {
    ++powerOffs;
    return platform::PowerOffResult{true, ""};
  };
  // The query's first field, "challenge", comes back appended to the refusal text, and no
  // power-off is requested.
  shell_->canPowerOff = [&] {
    ++asked;
    return platform::PowerOffQuery{"challenge", ""};
  };
  CountDownWindow& w = ui_->CountDown();
  AppState& s = form_->State();
  s.UpsType = 5;
  form_->FormStrInit();
  s.link.LinkOk = true;
  s.img.StatusImage[StatusReg("InputFail")] = 1;
  w.TimerShutdownTimer();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(powerOffs, 0);
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.LabelStatus().text(), ToQ(PowerOffNotAllowed.Str(kLangEn) + "challenge"));
  // A plain tick does not ask the login manager again.
  w.TimerShutdownTimer();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(w.isVisible());
  // The refusal text follows the language in force when the question is asked again.
  for (const int lang : {kLangCn, kLangCht, kLangEn}) {
    SCOPED_TRACE(lang);
    s.LanguageIndex = lang;
    const int before = asked;
    // Real mouse events, then a tick: each press asks once more and stays refused.
    Click(&w.ButtonShut());
    w.TimerShutdownTimer();
    EXPECT_EQ(asked, before + 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.LabelStatus().text(), ToQ(PowerOffNotAllowed.Str(lang) + "challenge"));
  }
  EXPECT_EQ(powerOffs, 0);
}

TEST_F(ShellUiTest, ClosedApplicationsRecordShownAtStartWhenAsked) {
  // Showing the record at start is switched on in the settings file.
  PutIni("[ShutEvents]\r\nCheckBoxShowSaveFile=1\r\n");
  {
    // A record file beside the program lists two applications; Writer has a title and two files,
    // Sheet has no files.
    std::ofstream rec(dir_ / "CLOSEAPP.INI");
    rec << "[Main]\r\nAppNumber=2\r\nApp0=Writer\r\nApp1=Sheet\r\nShowMsg=1\r\n"
        << "[Writer]\r\nTitle=Text editor\r\nFileNumber=2\r\nFile0=/a.odt\r\nFile1=/b.odt\r\n"
        << "[Sheet]\r\nFileNumber=0\r\n";
  }
  Open(false);
  // The dialog appears later through the event loop, so the test waits up to 5000 for it.
  ASSERT_TRUE(testing::RunUntil(
      [&] { return ui_->CloseFile() && ui_->CloseFile()->isVisible(); }, 5000));
  CloseFileDialog& d = *ui_->CloseFile();
  ASSERT_EQ(d.Apps().count(), 2);
  // An application with a title is listed by its title, not its section name.
  EXPECT_EQ(d.Apps().item(0)->text(), "Text editor");
  ASSERT_EQ(d.Files().count(), 2);
  EXPECT_EQ(d.Files().item(1)->text(), "/b.odt");
  // Sheet has FileNumber=0, and the file list then holds a single row with no text.
  d.Apps().setCurrentRow(1);
  ASSERT_EQ(d.Files().count(), 1);
  EXPECT_EQ(d.Files().item(0)->text(), "");
  // Showing the record sets ShowMsg to 0 in the record file, so it is shown only once.
  EXPECT_EQ(platform::IniFile((dir_ / "CLOSEAPP.INI").string()).ReadString("Main", "ShowMsg", ""),
            "0");
  d.Ok().click();
  EXPECT_FALSE(d.isVisible());
}

TEST_F(ShellUiTest, ClosedApplicationsRecordNotShownWithoutTheBox) {
  // ShowMsg=1 but no settings file, so the show-record switch is off.
  std::ofstream(dir_ / "CLOSEAPP.INI") << "[Main]\r\nAppNumber=0\r\nShowMsg=1\r\n";
  Open(false);
  // Lets the event loop run for 200 so a late dialog would have had time to appear.
  testing::RunUntil([] { return false; }, 200);
  EXPECT_EQ(ui_->CloseFile(), nullptr);
}

}  // namespace
}  // namespace vixa::app
