// What the window does when its texts are initialised (on connecting and on a language switch)
// and when the user picks a choice on the service settings page: the system settings sub-page
// comes to front, the test-mode note follows the rotation choice the user makes, and Qt's own
// dialogs speak the program's language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/shell_window_test_base.h"
#include "app/qt_convert.h"
#include "app/qt_translations.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "shell/app_shell.h"
#include "texts/hint_texts.h"

namespace vixa::app {
namespace {


constexpr int kServicePage = 10;

class PageInitTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    OpenShellWindow("pageinit");
    if (HasFatalFailure()) return;
    window_->Bindings().SetMessageSink([](const QString&, const QString&) {});
    window_->show();
  }

  // The texts initialised for `type` in `lang`, as connecting or a language switch does.
  void InitTexts(int type, int lang) {
    window_->Bindings().Forward([&] {
      AppState& s = form_->State();
      s.LanguageIndex = lang;
      s.UpsType = type;
      s.ui[ctl::ComboBoxUpsType].itemIndex = type + 1;
      form_->FormStrInit();
      shell_->ShellStrInit();
    });
    QCoreApplication::processEvents();
  }
  void OpenServicePage() {
    window_->SelectPage(kServicePage);
    Widget<QLineEdit>(ctl::Editpassword2)->setText(ToQ(shell_->Passwords().UserPassword()));
    Widget<QPushButton>(ctl::Buttonpasswod2)->click();
    QCoreApplication::processEvents();
  }

  template <class W>
  W* Widget(std::string_view name) {
    auto* w = qobject_cast<W*>(window_->Bindings().Widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

};

TEST_F(PageInitTest, SystemSettingsComeToFrontAtEveryTextInitialisation) {
  InitTexts(0, kLangEn);
  OpenServicePage();
  auto* tabs = window_->findChild<QTabWidget*>(QString::fromLatin1(ctl::PageControl3));
  ASSERT_NE(tabs, nullptr);
  QWidget* system = tabs->findChild<QWidget*>(QString::fromLatin1(ctl::TabSheet15));
  ASSERT_NE(system, nullptr);
  for (int lang : {kLangCn, kLangCht, kLangEn}) {
    // The user looks at another sub-page (a click on its tab).
    for (int other : {1, 2}) {
      ASSERT_TRUE(tabs->isTabVisible(other));
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                        tabs->tabBar()->tabRect(other).center());
      ASSERT_EQ(tabs->currentIndex(), other);
      InitTexts(0, lang);
      EXPECT_EQ(tabs->currentWidget(), system)
          << "language " << lang << ", sub-page " << other << " still in front";
    }
  }
}

TEST_F(PageInitTest, TheTestModeNoteFollowsTheUsersRotationChoice) {
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    SCOPED_TRACE(lang);
    InitTexts(0, lang);
    OpenServicePage();
    auto* tabs = window_->findChild<QTabWidget*>(QString::fromLatin1(ctl::PageControl3));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(2);  // TabSheet17, user configuration
    auto* combo = Widget<QComboBox>(ctl::ComboBoxRotationPrt);
    auto* note = Widget<QLabel>(ctl::LabelcfgCode);
    ASSERT_TRUE(combo->isVisible());
    ASSERT_GE(combo->count(), 3);
    const QString testMode = ToQ(HintText[kHintTestModeTime].Str(lang));
    // The user picks with the keyboard: "no rotation", then "test mode", then "3".
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(note->text().isEmpty());
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(note->text(), testMode);
    EXPECT_EQ(form_->Ui().Get(ctl::LabelcfgCode).caption, ToStd(testMode));
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(note->text().isEmpty());
  }
}

// The Cancel button of Qt's own file dialog and of a message box, in the program's language.
TEST_F(PageInitTest, QtsOwnDialogsSpeakTheProgramsLanguage) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (int lang : {kLangCn, kLangCht}) {
    const QString file = folder + QLatin1Char('/') + QtTranslations::FileFor(lang) + ".qm";
    if (!QFileInfo::exists(file))
      GTEST_SKIP() << ToStd(file) << " is missing (Debian package qt6-translations-l10n)";
  }
  const struct {
    int lang;
    QString cancel;
  } cases[] = {{kLangCn, QStringLiteral("取消")},
               {kLangEn, QStringLiteral("Cancel")},
               {kLangCht, QStringLiteral("取消")},
               {kLangEn, QStringLiteral("Cancel")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    InitTexts(0, c.lang);
    QFileDialog dialog(window_.get());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), c.cancel);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("m"),
                    QMessageBox::Ok | QMessageBox::Cancel, window_.get());
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), c.cancel);
  }
}

}  // namespace
}  // namespace vixa::app
