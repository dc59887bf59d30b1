// Entries edit like entries, the way a person meets them: a click into the entry, Ctrl+A and
// typing replace the text, Home, End, Delete and Backspace edit it, Ctrl+X/C/V and Ctrl+Z work,
// Tab and Shift+Tab move on and back, a paste or drop of good text goes in, and a paste, drop or
// menu paste holding a character the entry refuses changes nothing and shows why. What the
// entry holds is exactly what reaches the model (and, for a settings entry, the value its Set
// button writes). One table over the kinds of entries: digits, decimal, signed decimal, text,
// hexadecimal key words, password and the clock pickers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/entry_rule_validator.h"
#include "app/main_window.h"
#include "app/shell_window_test_base.h"
#include "app/qt_convert.h"
#include "firmware/key_word_entry.h"
#include "link/comm_state.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/program_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "settings/calibration.h"
#include "settings/settings_entry.h"
#include "shell/app_shell.h"

namespace vixa::app {
namespace {


constexpr std::string_view kServiceCode = "51739264805";

// How an entry's refusal reads, from the core.
using RefusalWords = std::string (*)(EntryVerdict);

struct EntryCase {
  const char* kind;
  const char* edit;
  const char* start;  // the text the model gives the entry
  const char* typed;  // typed over a select-all
  const char* good;   // a paste that goes in whole
  const char* bad;    // a paste with a refused character; nullptr when none is refused
  const char* key;    // a refused key
  RefusalWords refusal;
  bool echo;  // the text can be copied and undone (not a password entry)
};

std::string OutVRefusal(EntryVerdict v) { return EntryRefusal(ctl::EditOutV, v, kLangEn); }
std::string Freq1Refusal(EntryVerdict v) { return EntryRefusal(ctl::EditFreq1, v, kLangEn); }
std::string UpsTypeRefusal(EntryVerdict v) { return EntryRefusal(ctl::EditUPSTypeNew, v, kLangEn); }
std::string DcRefusal(EntryVerdict v) { return CalibEntryRefusal(343, v, kLangEn); }
std::string AcRefusal(EntryVerdict v) { return CalibEntryRefusal(336, v, kLangEn); }
std::string KeyRefusal(EntryVerdict v) { return KeyWordRefusal(v, kLangEn); }
std::string ClockRefusal(EntryVerdict v) {
  return EntryRefusal(ctl::DateTimePickerDataNew, v, kLangEn);
}

class EntryEditingTest : public ShellWindowTest {
 protected:
  void SetUp() override {
    OpenShellWindow("entries");
    if (HasFatalFailure()) return;
    window_->Bindings().SetMessageSink(
        [this](const QString&, const QString& text) { messages_.push_back(ToStd(text)); });
    window_->Bindings().Forward([&] {
      AppState& s = form_->State();
      s.LanguageIndex = kLangEn;
      s.UpsType = 1;
      s.ui[ctl::ComboBoxUpsType].itemIndex = 2;
      form_->FormStrInit();
      shell_->ShellStrInit();
      s.img.SettingImage[327] = 230;  // the rated output voltage EditOutV is clamped around
    });
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QApplication::clipboard()->clear();
  }

  template <class W>
  W* Widget(std::string_view name) {
    auto* w = qobject_cast<W*>(window_->Bindings().Widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  void Open(const char* edit, const char* button, std::string_view code) {
    BringToFront(Widget<QWidget>(edit));
    Widget<QLineEdit>(edit)->setText(ToQ(code));
    Widget<QPushButton>(button)->click();
    QCoreApplication::processEvents();
  }

  // Shows the main page and every sub-page that holds `w`.
  void BringToFront(QWidget* w) {
    QStackedWidget* pages = window_->Pages();
    for (int i = 0; i < pages->count(); ++i)
      if (pages->widget(i)->isAncestorOf(w)) window_->SelectPage(i);
    for (QWidget* p = w; p->parentWidget() != nullptr; p = p->parentWidget()) {
      auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
      if (stack != nullptr && stack != pages) stack->setCurrentWidget(p);
    }
    QCoreApplication::processEvents();
  }

  std::string Model(const char* name) { return form_->Ui().Get(name).caption; }

  QLabel* Note() {
    return window_->findChild<QLabel*>(QString::fromLatin1(kEntryNoteName),
                                       Qt::FindDirectChildrenOnly);
  }

  std::vector<std::string> messages_;
};

void Paste(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Types `text` key by key; a character no key of the test keyboard has (beyond ASCII) arrives
// as an input would from a keyboard layout that has it: a key press carrying the character.
void Type(QLineEdit* edit, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(edit, c.toLatin1());
      continue;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &release);
  }
}

void Drop(QLineEdit* edit, const QString& text) {
  QMimeData mime;
  mime.setText(text);
  const QPoint at(edit->width() / 2, edit->height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &drop);
}

// The Paste item of the entry's own context menu, as a right click offers it.
void MenuPaste(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
  ASSERT_NE(paste, nullptr);
  ASSERT_TRUE(paste->isEnabled());
  paste->trigger();
}

TEST_F(EntryEditingTest, EveryKindOfEntryEditsAndRefusesWhole) {
  const std::string user = shell_->Passwords().UserPassword();
  Open(ctl::Editpassword2, ctl::Buttonpasswod2, user);
  Open(ctl::EditPassword, ctl::ButtonPassword, user);
  Open(ctl::EditModVoltAdjPwd, ctl::ButtonModVoltAdjPwdOK, kServiceCode);
  Open(ctl::EditProgramPwd, ctl::ButtonProgramPwdOK, user);

  const EntryCase cases[] = {
      {"digits", ctl::EditOutV, "5", "228", "225", "22O", "x", OutVRefusal, true},
      {"decimal", ctl::EditFreq1, "0.5", "1.2", "2,5", "2.5.", ".", Freq1Refusal, true},
      {"text", ctl::EditUPSTypeNew, "UPS", "UPS 10kVA", "Model-X", "Modèle", "é", UpsTypeRefusal,
       true},
      {"signed decimal", ctl::EditModMsrInvDCVoltB, "", "-1.25", "2.5", "-2.5V", "V", DcRefusal,
       true},
      {"decimal reference", ctl::EditModMsrInvVoltA, "", "230.5", "229", "23O", "-", AcRefusal,
       true},
      {"hex key word", ctl::EditKey0, "FFFF", "12ab", "C0DE", "12G4", "g", KeyRefusal, true},
      {"date", ctl::DateTimePickerDataNew, "2026-12-13 08:00:00", "2025-01-02 03:04:05",
       "2024-02-29 23:59:58", "2024/02/29", "/", ClockRefusal, true},
      {"time", ctl::DateTimePickerTimeNew, "2026-12-13 08:00:00", "2025-01-02 13:14:15",
       "2024-02-29 00:00:01", "12h30", "h", ClockRefusal, true},
      {"password", ctl::EditCtrlCmd, "", "4711", "51739", nullptr, nullptr, nullptr, false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* edit = Widget<QLineEdit>(c.edit);
    ASSERT_NE(edit, nullptr);
    window_->Bindings().Forward([&] { form_->Ui()[c.edit].caption = c.start; });
    BringToFront(edit);
    ASSERT_TRUE(edit->isVisible()) << c.edit;
    ASSERT_EQ(edit->text(), QString::fromUtf8(c.start));

    // A click puts the cursor in; Ctrl+A and typing replace the whole text.
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Type(edit, QString::fromUtf8(c.typed));
    const QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(edit->text(), typed);
    EXPECT_EQ(Model(c.edit), c.typed);

    // Home and Delete take the first character, End and Backspace the last.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    const QString trimmed = typed.mid(1).chopped(1);
    EXPECT_EQ(edit->text(), trimmed);
    // The arrows move the cursor; a key goes in where it stands.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->cursorPosition(), trimmed.size());

    if (c.echo) {
      // Ctrl+Z takes the edits back; Ctrl+A, Ctrl+X and Ctrl+V move the text through the
      // clipboard.
      QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
      EXPECT_EQ(edit->text(), typed);
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
      EXPECT_EQ(edit->text(), QString());
      EXPECT_EQ(QApplication::clipboard()->text(), typed);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(edit->text(), typed);
    }

    // A paste of good text over a selection goes in whole.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    Paste(edit, QString::fromUtf8(c.good));
    const QString good = QString::fromUtf8(c.good);
    EXPECT_EQ(edit->text(), good);
    EXPECT_EQ(Model(c.edit), c.good);
    if (c.echo) {
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QApplication::clipboard()->clear();
      QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
      EXPECT_EQ(QApplication::clipboard()->text(), good);
      QTest::keyClick(edit, Qt::Key_End);
    }

    if (c.bad != nullptr) {
      const QString bad = QString::fromUtf8(c.bad);
      const QString why = ToQ(c.refusal(EntryVerdict::RefusedCharacter));
      // By key, over a selection: refused whole, the reason shown by the entry.
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      Paste(edit, bad);
      EXPECT_EQ(edit->text(), good);
      ASSERT_NE(Note(), nullptr);
      EXPECT_TRUE(Note()->isVisible());
      EXPECT_EQ(Note()->text(), why);
      Note()->hide();
      // At the cursor, by drop and by the context menu: the same.
      QTest::keyClick(edit, Qt::Key_End);
      Paste(edit, bad);
      EXPECT_EQ(edit->text(), good);
      EXPECT_TRUE(Note()->isVisible());
      Note()->hide();
      Drop(edit, bad);
      EXPECT_EQ(edit->text(), good);
      EXPECT_TRUE(Note()->isVisible());
      Note()->hide();
      MenuPaste(edit, bad);
      EXPECT_EQ(edit->text(), good);
      EXPECT_TRUE(Note()->isVisible());
      EXPECT_EQ(Note()->text(), why);
      Note()->hide();
      // A typed refused key is refused the same way.
      QTest::keyClick(edit, Qt::Key_End);
      Type(edit, QString::fromUtf8(c.key));
      EXPECT_EQ(edit->text(), good);
      EXPECT_EQ(Model(c.edit), c.good);
      EXPECT_TRUE(Note()->isVisible());
      // A change the entry takes puts the note away; a drop of good text goes in.
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_Delete);
      EXPECT_FALSE(Note()->isVisible());
      Drop(edit, good);
      EXPECT_EQ(edit->text(), good);
    }

    // Tab moves on, Shift+Tab comes back.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus()) << "Tab left the focus in the entry";
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, nullptr);
    QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(edit->hasFocus()) << "Shift+Tab did not come back from "
                                  << ToStd(next->objectName());
    EXPECT_EQ(Model(c.edit), c.good);
  }
  EXPECT_TRUE(messages_.empty()) << messages_.front();
}

// Meaning to replace 5 with 8: select all and type 8. The Set button then writes 8, not 58.
TEST_F(EntryEditingTest, TheSetButtonWritesWhatWasTyped) {
  Open(ctl::Editpassword2, ctl::Buttonpasswod2, shell_->Passwords().UserPassword());
  auto* outV = Widget<QLineEdit>(ctl::EditOutV);
  // The system page shows settings the unit could hold, every entry preset from them.
  window_->Bindings().Forward([&] {
    SettingImageT& image = form_->State().img.SettingImage;
    image[302] = 1;  // one unit, ID 0
    image[304] = 225;
    image[305] = 5;
    image[306] = 10;
    for (int reg : {421, 422, 423}) image[reg] = 40000;
    image[440] = 5;
    form_->SettingDisplay();
  });
  ASSERT_EQ(outV->text(), QStringLiteral("225"));
  BringToFront(outV);
  QTest::mouseClick(outV, Qt::LeftButton);
  QTest::keyClick(outV, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(outV, QStringLiteral("235"));
  EXPECT_EQ(outV->text(), QStringLiteral("235"));
  QTest::keyClick(outV, Qt::Key_Tab);  // leaving clamps to 220..240: 235 stays

  SettingImageT& edit = form_->State().img.SettingEditImage;
  edit[304] = 0;
  window_->Bindings().Forward([&] {
    form_->Link().Sched().SetCommState(kCommIdle);
    form_->Ui()[ctl::ButtonSeverSend].enabled = true;
  });
  Widget<QPushButton>(ctl::ButtonSeverSend)->click();
  EXPECT_EQ(edit[304], 235);
  for (const std::string& m : messages_) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace vixa::app
