// The rated-settings and user-service pages over the real main form and shell: rows a type lacks
// take no room, shown rows stack in slot order with pick-only lists holding the model's items,
// code boxes fill their slots, nothing is cut in any language, and the access panels keep each
// page covered until a code opens it for the rest of the run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QFocusEvent>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_convert.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "settings/setting_display.h"
#include "settings/settings_layout.h"
#include "settings/settings_map.h"
#include "link/comm_state.h"
#include "link/images.h"
#include "shell/app_shell.h"
#include "support/scratch_dir.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;

constexpr int kRatedPage = 9;
constexpr int kServicePage = 10;

class SettingsPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<MainForm>(nullptr);
    form_->State().enumPorts = [] { return std::vector<std::string>{"/dev/ttyS0"}; };
    shell_ = std::make_unique<AppShell>(
        *form_, ShellPaths{(dir_ / "upsvixa").string(), (dir_ / "VIXA.ini").string()}, nullptr,
        platform::kLocaleEnglishUs);
    shell_->FormCreate(kLangEn);
    window_ = std::make_unique<MainWindow>(*form_, &shell_->Access());
    window_->Bindings().SetMessageSink([](const QString&, const QString&) {});
    window_->resize(1100, 720);
  }
  void TearDown() override {
    window_.reset();
    shell_.reset();
    form_.reset();
  }

  // Lays both pages out for `type` and shows a plausible settings image on them.
  void ShowType(int type, int lang = kLangEn) {
    window_->Bindings().Forward([&] {
      AppState& s = form_->State();
      s.LanguageIndex = lang;
      s.UpsType = type;
      shell_->ShellStrInit();
      SettingImageT& image = image_;
      const SettingsContext ctx{type, lang, s.CustomerIndex, s.TitleIndex, {}};
      RatedPageInit(s.ui, image, ctx);
      ServicePageInit(s.ui, ctx);
      image[325] = 220;
      image[326] = 50;
      image[327] = 230;
      image[328] = 50;
      image[313] = 225;
      image[311] = 40;
      image[329] = 0x0112;
      SettingDisplay(s.ui, image, ctx);
    });
  }

  void Open(const char* panel, const char* edit, const char* button, const std::string& code) {
    ASSERT_FALSE(Widget<QWidget>(panel)->isHidden());
    Widget<QLineEdit>(edit)->setText(ToQ(code));
    Widget<QPushButton>(button)->click();
  }
  void OpenBoth() {
    const std::string user = shell_->Passwords().UserPassword();
    Open(ctl::PanelPassword, ctl::EditPassword, ctl::ButtonPassword, user);
    Open(ctl::Panelpassword2, ctl::Editpassword2, ctl::Buttonpasswod2, user);
  }

  void ShowPage(int page) {
    window_->SelectPage(page);
    window_->show();
    QCoreApplication::processEvents();
  }

  template <class W>
  W* Widget(std::string_view name) {
    return qobject_cast<W*>(window_->Bindings().Widget(name));
  }

  vixa::test::ScratchDir scratch_{"vixa_setpages"};
  const std::filesystem::path dir_ = scratch_.Path();
  SettingImageT image_{};
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
};

// Top of a row's caption in the window, for comparing the stacking order.
int TopOf(QWidget* w, QWidget* window) { return w->mapTo(window, QPoint(0, 0)).y(); }

TEST_F(SettingsPagesTest, ShownRowsStackInSlotOrderAndHiddenRowsTakeNoRoom) {
  OpenBoth();
  for (int type = 0; type <= 8; ++type) {
    SCOPED_TRACE("UpsType " + std::to_string(type));
    ShowType(type);
    for (RowGroup group : {RowGroup::Rated, RowGroup::System, RowGroup::Battery}) {
      ShowPage(group == RowGroup::Rated ? kRatedPage : kServicePage);
      if (group == RowGroup::Battery)
        Widget<QWidget>(ctl::ScrollBox2)->parentWidget()->parentWidget()->show();
      const std::vector<PlacedRow> placed = PlaceRows(group, type);
      int shown = 0;
      for (const LayoutRow& layoutRow : LayoutRows(group)) {
        const SettingRow* row = FindSettingRow(layoutRow.control);
        ASSERT_NE(row, nullptr) << layoutRow.control;
        const bool has = HasRow(layoutRow, type);
        shown += has ? 1 : 0;
        for (std::string_view name : {row->label, row->current, row->control}) {
          QWidget* w = Widget<QWidget>(name);
          ASSERT_NE(w, nullptr) << name;
          EXPECT_EQ(w->isHidden(), !has) << name;
        }
        if (has && row->control.starts_with("ComboBox")) {
          auto* combo = Widget<QComboBox>(row->control);
          EXPECT_FALSE(combo->isEditable()) << row->control;
          const Control& c = form_->Ui().Get(row->control);
          ASSERT_EQ(combo->count(), static_cast<int>(c.items.size())) << row->control;
          for (int i = 0; i < combo->count(); ++i)
            EXPECT_EQ(ToStd(combo->itemText(i)), c.items[static_cast<std::size_t>(i)]);
          EXPECT_EQ(combo->currentIndex(), c.itemIndex) << row->control;
        }
        if (has) {
          EXPECT_TRUE(Widget<QLineEdit>(row->current)->isReadOnly()) << row->current;
        }
      }
      ASSERT_EQ(static_cast<int>(placed.size()), shown);
      // The captions of the shown rows go down the page in slot order. Rows on a sub-page not
      // in front have no geometry to compare.
      if (group == RowGroup::Battery) continue;
      for (std::size_t k = 1; k < placed.size(); ++k) {
        QWidget* above = Widget<QWidget>(FindSettingRow(placed[k - 1].control)->label);
        QWidget* below = Widget<QWidget>(FindSettingRow(placed[k].control)->label);
        EXPECT_LT(TopOf(above, window_.get()), TopOf(below, window_.get()))
            << placed[k - 1].control << " above " << placed[k].control;
      }
    }
  }
}

TEST_F(SettingsPagesTest, CodeBoxesFillTheirSlotsInBitOrder) {
  OpenBoth();
  struct Case {
    int type;
    int reg;
    int bit;
    int slot;  // -1: hidden
  };
  const Case cases[] = {{4, 329, 8, 7},  {4, 329, 7, -1}, {4, 329, 15, -1}, {4, 330, 10, 0},
                        {8, 329, 1, 0},  {8, 329, 15, 8}, {0, 329, 8, 7},   {0, 329, 15, 14},
                        {6, 330, 9, 1},  {1, 330, 10, 5}};
  for (const Case& c : cases) {
    ShowType(c.type);
    const BitBoxes& boxes = c.reg == 329 ? SysCode1Boxes : SysCode2Boxes;
    auto* box = Widget<QCheckBox>(boxes[static_cast<std::size_t>(c.bit)]);
    ASSERT_NE(box, nullptr);
    auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    const int index = grid->indexOf(box);
    EXPECT_EQ(c.slot, CodeBoxSlotOf(c.reg, c.type, c.bit)) << "type " << c.type;
    if (c.slot < 0) {
      EXPECT_TRUE(box->isHidden());
      EXPECT_EQ(index, -1) << "hidden box still in the grid";
      continue;
    }
    ASSERT_GE(index, 0);
    int row = 0, col = 0, rowSpan = 0, colSpan = 0;
    grid->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    EXPECT_EQ(row, c.slot % 6) << "type " << c.type << " reg " << c.reg << " bit " << c.bit;
    EXPECT_EQ(col, c.slot / 6) << "type " << c.type << " reg " << c.reg << " bit " << c.bit;
    EXPECT_EQ(box->isChecked(), form_->Ui().Get(boxes[static_cast<std::size_t>(c.bit)]).checked);
  }
}

TEST_F(SettingsPagesTest, AccessPanelsCoverTheirPagesUntilACodeOpensThem) {
  ShowType(0);
  struct Panel {
    const char* panel;
    const char* edit;
    const char* button;
    const char* inside;  // a control of the page behind the panel
    int page;
  };
  const Panel panels[] = {
      {ctl::PanelPassword, ctl::EditPassword, ctl::ButtonPassword, ctl::ComboBox19, kRatedPage},
      {ctl::Panelpassword2, ctl::Editpassword2, ctl::Buttonpasswod2, ctl::ComboBoxMode,
       kServicePage},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.panel);
    ShowPage(p.page);
    auto* panel = Widget<QWidget>(p.panel);
    auto* inside = Widget<QWidget>(p.inside);
    auto* edit = Widget<QLineEdit>(p.edit);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(inside->isVisible());

    edit->setText(QStringLiteral("not the code"));
    Widget<QPushButton>(p.button)->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(inside->isVisible());
    EXPECT_EQ(edit->text(), QString());  // a wrong code is cleared for the next try

    edit->setText(ToQ(shell_->Passwords().UserPassword()));
    edit->returnPressed();  // Enter in the entry presses OK
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(inside->isVisible());
    EXPECT_TRUE(edit->text().isEmpty());
  }
  // A language switch and a new layout of the pages leave them open.
  ShowType(2, kLangCn);
  ShowPage(kRatedPage);
  EXPECT_FALSE(Widget<QWidget>(ctl::PanelPassword)->isVisible());
  EXPECT_TRUE(Widget<QWidget>(ctl::ComboBox19)->isVisible());
  ShowPage(kServicePage);
  EXPECT_FALSE(Widget<QWidget>(ctl::Panelpassword2)->isVisible());
  EXPECT_TRUE(Widget<QWidget>(ctl::ComboBoxMode)->isVisible());
}

// Every caption on the settings pages is shown whole, in each language, for a few types; with
// VIXA_SCREENSHOT_DIR set the pages are also saved as pictures to look at.
TEST_F(SettingsPagesTest, NoCaptionIsCutInAnyLanguage) {
  OpenBoth();
  const char* shots = std::getenv("VIXA_SCREENSHOT_DIR");
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    for (int type : {0, 3, 6, 8}) {
      ShowType(type, lang);
      for (int page : {kRatedPage, kServicePage}) {
        ShowPage(page);
        QWidget* shown = window_->Pages()->widget(page);
        const QList<QTabWidget*> tabsList = shown->findChildren<QTabWidget*>();
        const int tabCount = tabsList.empty() ? 1 : tabsList.front()->count();
        for (int t = 0; t < tabCount; ++t) {
          if (!tabsList.empty()) {
            if (!tabsList.front()->isTabVisible(t)) continue;
            tabsList.front()->setCurrentIndex(t);
          }
          QCoreApplication::processEvents();
          for (QLabel* label : shown->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            EXPECT_GE(label->width(), label->sizeHint().width())
                << ToStd(label->objectName()) << " '" << ToStd(label->text()) << "' lang " << lang
                << " type " << type;
          }
          for (QAbstractButton* b : shown->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->text().isEmpty()) continue;
            EXPECT_GE(b->width(), b->sizeHint().width())
                << ToStd(b->objectName()) << " '" << ToStd(b->text()) << "' lang " << lang;
          }
          if (shots != nullptr) {
            const QString file = QStringLiteral("%1/page%2_tab%3_lang%4_type%5.png")
                                     .arg(QString::fromLocal8Bit(shots))
                                     .arg(page)
                                     .arg(t)
                                     .arg(lang)
                                     .arg(type);
            window_->grab().save(file);
          }
        }
      }
    }
  }
}

// The Set buttons reach the form: with the port closed a click still builds its list into
// SettingEditImage (nothing is sent), except the dry-contact button, which does nothing then.
TEST_F(SettingsPagesTest, SetButtonsFillTheEditImageOfTheirPage) {
  ShowType(1);
  OpenBoth();
  const struct {
    int page;
    const char* button;
    int reg;  // a register the page's list always holds; 0 for none
  } cases[] = {{kRatedPage, ctl::ButtonRateSettingSend, 329},
               {kServicePage, ctl::ButtonCfgCodeSet, 369},
               {kServicePage, ctl::ButtonDryContactSet, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ShowPage(c.page);
    SettingImageT& edit = form_->State().img.SettingEditImage;
    for (int r = 301; r <= 480; ++r) edit[r] = 0xABCD;
    const SettingImageT before = edit;
    // The buttons are enabled only while a live link polls; the window's timer may have armed
    // a settings read meanwhile (no port here), so the test puts the link back to idle.
    window_->Bindings().Forward([&] {
      form_->Link().Sched().SetCommState(kCommIdle);
      form_->Ui()[c.button].enabled = true;
    });
    ASSERT_TRUE(Widget<QPushButton>(c.button)->isEnabled());
    Widget<QPushButton>(c.button)->click();
    if (c.reg == 0) {
      EXPECT_EQ(edit, before);
    } else {
      EXPECT_NE(edit[c.reg], 0xABCD);
    }
    // The rated page's system-code boxes show 0x0112 and write it back.
    if (c.reg == 329) {
      EXPECT_EQ(edit[329], 0x0112);
    }
  }
}

// The window forwards keys and focus changes of the entries to the core: a key the entry's filter
// refuses never reaches the edit, entering shows the range hint, and leaving EditOutV clamps it
// to the rated voltage +- 10 V.
TEST_F(SettingsPagesTest, EntriesFilterKeysShowTheirHintAndClampOnLeaving) {
  OpenBoth();
  ShowType(0);
  ShowPage(kServicePage);
  auto* outV = Widget<QLineEdit>(ctl::EditOutV);
  ASSERT_NE(outV, nullptr);
  outV->setText(QString());
  auto type = [&](QLineEdit* edit, QChar c) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(edit, &press);
  };
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(outV, &in);
  QCoreApplication::processEvents();
  const QString hint = Widget<QLabel>(ctl::LabelHintServSet)->text();
  EXPECT_FALSE(hint.isEmpty()) << "entering the entry shows its range";
  for (QChar c : QStringLiteral("2x5-0.")) type(outV, c);
  EXPECT_EQ(outV->text(), QStringLiteral("250")) << "only digits reach a digits-only entry";
  window_->Bindings().Forward([&] {
    form_->State().img.SettingImage[327] = 230;  // the rated output voltage the clamp follows
    form_->Ui()[ctl::EditOutV].caption = "250";
  });
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(outV, &out);
  QCoreApplication::processEvents();
  EXPECT_EQ(form_->Ui().Get(ctl::EditOutV).caption, "240") << "clamped to 230 + 10";
  EXPECT_EQ(outV->text(), QStringLiteral("240"));
}

// Choosing lithium in the battery type list runs the type's change handler: the battery count
// and cell voltage lists become the lithium ones and the standby time opens; lead-acid again
// brings the lead-acid lists back and closes it.
TEST_F(SettingsPagesTest, BatteryTypeChoiceReloadsTheBatteryLists) {
  OpenBoth();
  ShowType(0);
  ShowPage(kServicePage);
  auto* sheet = window_->findChild<QWidget*>(QString::fromLatin1(ctl::TabSheet16));
  ASSERT_NE(sheet, nullptr);
  auto* tabs = qobject_cast<QTabWidget*>(sheet->parentWidget()->parentWidget());
  ASSERT_NE(tabs, nullptr);
  tabs->setCurrentWidget(sheet);
  auto* type = Widget<QComboBox>(ctl::ComboBoxBattType);
  auto* count = Widget<QComboBox>(ctl::ComboBoxBattNum);
  auto* floatVolt = Widget<QComboBox>(ctl::ComboBoxFloat);
  auto* standby = Widget<QLineEdit>(ctl::EditStandbyTimeNew);
  ASSERT_TRUE(type && count && floatVolt && standby);
  ASSERT_EQ(type->currentIndex(), 0);  // lead-acid
  ASSERT_FALSE(standby->isEnabled());
  const struct {
    int key;
    int index;
    const char* count;   // an item of that type's count list only
    const char* absent;  // an item of the other type's list
    const char* cellVolt;
    bool standby;
  } steps[] = {{Qt::Key_Down, 1, "150", "20", "3.50", true},
               {Qt::Key_Up, 0, "20", "150", "2.25", false}};
  for (const auto& step : steps) {
    type->setFocus();
    QTest::keyClick(type, static_cast<Qt::Key>(step.key));
    QCoreApplication::processEvents();
    ASSERT_EQ(type->currentIndex(), step.index);
    EXPECT_EQ(form_->Ui().Get(ctl::ComboBoxBattType).itemIndex, step.index);
    EXPECT_NE(count->findText(QString::fromLatin1(step.count)), -1) << step.count;
    EXPECT_EQ(count->findText(QString::fromLatin1(step.absent)), -1) << step.absent;
    EXPECT_NE(floatVolt->findText(QString::fromLatin1(step.cellVolt)), -1) << step.cellVolt;
    EXPECT_EQ(standby->isEnabled(), step.standby);
  }
}

}  // namespace
}  // namespace vixa::app
