// The remote control and calibration pages over the real main form and shell: their access
// panels cover them until a code opens them, rows a layout hides take no room, captions are
// shown whole in every language, the measured entries filter keys and show their range hint,
// and, against the simulated UPS on a pseudo-terminal, a command and a calibration clicked in
// the window reach the unit and come back in the live values.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/launch_options.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "e2e/process.h"
#include "link/images.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/control_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/locale.h"
#include "platform/termios_port.h"
#include "settings/calibration.h"
#include "shell/app_shell.h"
#include "support/scratch_dir.h"
#include "texts/caption_texts.h"
#include "texts/hint_texts.h"
#include "texts/module_texts.h"

namespace vixa::app {
namespace {

namespace fs = std::filesystem;

// Tests the calibration and remote-control pages of a MainWindow over a real MainForm and
// AppShell, first with no port and then against a simulator process on a pseudo-terminal.
// ServicePagesBase builds the form, shell and window in a scratch directory and collects message
// texts. ShowType writes the language, UPS type and one setting word into the form's state and
// reruns both text initialisations inside Forward, which is what reshapes the pages.
// ServicePagesWithSim starts the simulator, connects through the launch options, and waits for a
// live link and one finished poll cycle before any test step. kCalibPage and kControlPage are
// indices into the window's page stack.
constexpr int kCalibPage = 11;
constexpr int kControlPage = 12;
// A code that opens both the command panel and the calibration panel, besides the user password.
constexpr std::string_view kServiceCode = "51739264805";

class ServicePagesBase : public ::testing::Test {
 protected:
  // The port goes to MainForm and is null for the offline tests; the empty port list keeps the bar
  // from listing real devices.
  void MakeWindow(SerialPort* port) {
    form_ = std::make_unique<MainForm>(port);
    form_->State().enumPorts = [] { return std::vector<std::string>{}; };
    // The program path and the ini path both lie inside the scratch directory.
    shell_ = std::make_unique<AppShell>(
        *form_, ShellPaths{(dir_ / "upsvixa").string(), (dir_ / "VIXA.ini").string()}, nullptr,
        platform::kLocaleEnglishUs);
    shell_->FormCreate(kLangEn);
    window_ = std::make_unique<MainWindow>(*form_, &shell_->Access());
    window_->Bindings().SetMessageSink(
        [this](const QString&, const QString& text) { messages_.push_back(ToStd(text)); });
    // A fixed size, so the layout checks measure the same geometry on every run.
    window_->resize(1100, 720);
  }
  void TearDown() override {
    window_.reset();
    shell_.reset();
    form_.reset();
  }

  template <class W>
  W* Widget(std::string_view name) {
    auto* w = qobject_cast<W*>(window_->Bindings().Widget(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Showing the window and processing events after the page switch lets widgets report real
  // visibility and sizes.
  void ShowPage(int page) {
    window_->SelectPage(page);
    window_->show();
    QCoreApplication::processEvents();
  }
  // The panel hides only when the code is accepted; a wrong code leaves it up and adds a message.
  void Open(const char* edit, const char* button, std::string_view code) {
    Widget<QLineEdit>(edit)->setText(ToQ(code));
    Widget<QPushButton>(button)->click();
  }
  // Type and language as the form's texts give them.
  void ShowType(int type, int lang, std::uint16_t systemCode1 = 0) {
    window_->Bindings().Forward([&] {
      AppState& s = form_->State();
      s.LanguageIndex = lang;
      s.UpsType = type;
      // The setting word at 329 takes systemCode1; for type 6, 0x0002 gives the three-phase layout
      // checked below.
      s.img.SettingImage[329] = systemCode1;
      // The type combo item is type+1, because item 0 is Auto.
      s.ui[ctl::ComboBoxUpsType].itemIndex = type + 1;
      // The form's text initialisation runs before the shell's, as on connecting or a language
      // switch, and the pages' rows and sub-pages follow from them.
      form_->FormStrInit();
      shell_->ShellStrInit();
    });
    QCoreApplication::processEvents();
  }

  vixa::test::ScratchDir scratch_{"vixa_svcpages"};
  // dir_ is declared after scratch_, so the directory exists when its path is read here.
  const std::filesystem::path dir_ = scratch_.Path();
  std::unique_ptr<MainForm> form_;
  std::unique_ptr<AppShell> shell_;
  std::unique_ptr<MainWindow> window_;
  std::vector<std::string> messages_;
};

class ServicePagesTest : public ServicePagesBase {
 protected:
  void SetUp() override {
    MakeWindow(nullptr);
  }
};

// The top edge of w in window coordinates, so rows with different parents compare on one scale.
int TopOf(QWidget* w, QWidget* window) { return w->mapTo(window, QPoint(0, 0)).y(); }

TEST_F(ServicePagesTest, PagesAreBuiltUnderTheirNames) {
  EXPECT_EQ(window_->Pages()->widget(kCalibPage)->objectName(), QStringLiteral("TabSheet10"));
  EXPECT_EQ(window_->Pages()->widget(kControlPage)->objectName(), QStringLiteral("TabSheet11"));
  // The control page's content lives in the ScrollBox3 scroll area, whose wheel steps are tested
  // further down.
  EXPECT_NE(window_->Pages()->widget(kControlPage)->findChild<QScrollArea*>(
                QString::fromLatin1(ctl::ScrollBox3)),
            nullptr);
}

TEST_F(ServicePagesTest, AccessPanelsCoverBothPagesUntilACodeOpensThem) {
  // Each entry holds a panel, its code edit and OK button, a control that lies under the panel,
  // and the page it covers.
  const struct {
    const char* panel;
    const char* edit;
    const char* button;
    const char* inside;
    int page;
  } panels[] = {
      {ctl::PanelCtrlCmd, ctl::EditCtrlCmd, ctl::ButtonCtrlCmdOK, ctl::SpeedButtonFaultClr,
       kControlPage},
      {ctl::PanelModVoltAdj, ctl::EditModVoltAdjPwd, ctl::ButtonModVoltAdjPwdOK,
       ctl::EditModMsrInvVoltA, kCalibPage},
  };
  for (const auto& p : panels) {
    SCOPED_TRACE(p.panel);
    ShowPage(p.page);
    auto* edit = Widget<QLineEdit>(p.edit);
    // The code is typed masked.
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(Widget<QWidget>(p.panel)->isVisible());
    EXPECT_FALSE(Widget<QWidget>(p.inside)->isVisible());
    Open(p.edit, p.button, "not the code");
    EXPECT_TRUE(Widget<QWidget>(p.panel)->isVisible());
    EXPECT_FALSE(Widget<QWidget>(p.inside)->isVisible());
    Open(p.edit, p.button, shell_->Passwords().UserPassword());
    EXPECT_FALSE(Widget<QWidget>(p.panel)->isVisible());
    EXPECT_TRUE(Widget<QWidget>(p.inside)->isVisible());
    // The edit is emptied once the right code is taken.
    EXPECT_TRUE(edit->text().isEmpty());
  }
  // Each wrong code was said once; the right ones say nothing.
  EXPECT_EQ(messages_, std::vector<std::string>(2, "Wrong password, please enter it again!"));
}

TEST_F(ServicePagesTest, CalibrationRowsOfALayoutStackWithoutGaps) {
  Open(ctl::EditModVoltAdjPwd, ctl::ButtonModVoltAdjPwdOK, kServiceCode);
  // Type 6 with a three-phase input: layout 4.
  ShowType(6, kLangEn, 0x0002);
  ShowPage(kCalibPage);
  QWidget* w = window_.get();
  const std::vector<const char*> shown = {ctl::Label38, ctl::Label41, ctl::LabelAdjIpA,
                                          ctl::LabelAdjIpB, ctl::LabelAdjIpC};
  for (const char* hidden : {ctl::Label39, ctl::Label40, ctl::Label42, ctl::Label43,
                             ctl::LabelInvDcB, ctl::LabelBattVoltNeg})
    EXPECT_FALSE(Widget<QWidget>(hidden)->isVisible()) << hidden;
  // step is the first gap, and each later gap must equal it. For example, rows at 100, 130 and 160
  // pass, while a hidden row still taking room would make one gap 60.
  int step = 0;
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const int gap = TopOf(Widget<QWidget>(shown[i]), w) - TopOf(Widget<QWidget>(shown[i - 1]), w);
    EXPECT_GT(gap, 0) << shown[i];
    if (step == 0) step = gap;
    EXPECT_EQ(gap, step) << shown[i];  // no room left by the hidden rows
  }
  EXPECT_EQ(Widget<QLabel>(ctl::LabelBattVoltPos)->text(), QStringLiteral("Batt Volt Pos"));
  // LabelBattVoltPos sits one step below LabelInvDcA, the same gap as between adjacent shown rows.
  EXPECT_EQ(TopOf(Widget<QWidget>(ctl::LabelBattVoltPos), w) -
                TopOf(Widget<QWidget>(ctl::LabelInvDcA), w),
            step);
  // The module sub-page only: no cabinet, no transformer for this type.
  auto* tabs = Widget<QTabWidget>(ctl::PageControlAdj);
  EXPECT_TRUE(tabs->isTabVisible(0));
  EXPECT_FALSE(tabs->isTabVisible(1));
  EXPECT_FALSE(tabs->isTabVisible(2));

  // Type 8 offers the transformer sub-page only, and shows it.
  ShowType(8, kLangEn);
  EXPECT_FALSE(tabs->isTabVisible(0));
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(Widget<QWidget>(ctl::EditOutTranfAuxV1New)->isVisible());
  // For this type only the New entry of the transformer row is shown; the Old one is hidden.
  EXPECT_FALSE(Widget<QWidget>(ctl::EditOutTranfAuxV1Old)->isVisible());
}

TEST_F(ServicePagesTest, MeasuredEntriesFilterKeysAndShowTheirRangeHint) {
  Open(ctl::EditModVoltAdjPwd, ctl::ButtonModVoltAdjPwdOK, kServiceCode);
  ShowType(1, kLangEn);
  ShowPage(kCalibPage);
  // One KeyPress is sent per character, with no key code, so the edit's key filter judges the text
  // alone.
  auto type = [](QLineEdit* edit, const QString& keys) {
    for (QChar ch : keys) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(edit, &press);
    }
  };
  // For the AC edit, -23a0.5.1 loses the minus and the letter, and after 230.5 the second point
  // and the 1 are refused, leaving one decimal. The DC edit keeps a leading minus. The transformer
  // edit stops at five characters.
  const struct {
    const char* edit;
    const char* typed;
    const char* kept;
    int hint;
  } cases[] = {
      {ctl::EditModMsrInvVoltA, "-23a0.5.1", "230.5", kHintRangeAc},
      {ctl::EditModMsrInvDCVoltB, "-2.5x", "-2.5", kHintRangeDc},
      {ctl::EditOutTranfAuxV2New, "123456", "12345", kHintRangeTransformer},
  };
  auto* hint = Widget<QLabel>(ctl::LabelModVoltAdjHint);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit);
    const CalibRow* row = CalibRowByEdit(c.edit);
    ASSERT_NE(row, nullptr);
    // Transformer rows are offered for type 8, so the type is switched before that edit is used.
    if (row->sub == CalibSub::Transformer) ShowType(8, kLangEn);
    auto* edit = Widget<QLineEdit>(c.edit);
    // Focus events are sent directly, so the window needs no real focus. Focus in shows the edit's
    // range hint, and focus out leaves a single blank.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(edit, &in);
    EXPECT_EQ(ToStd(hint->text()), HintText[static_cast<std::size_t>(c.hint)].Str(kLangEn));
    edit->clear();
    type(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(ToStd(edit->text()), c.kept);
    // The model's caption must match what the edit shows after filtering.
    EXPECT_EQ(form_->Ui().Get(c.edit).caption, c.kept);  // the model holds what is shown
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(edit, &out);
    EXPECT_EQ(hint->text(), QStringLiteral(" "));
  }
}

TEST_F(ServicePagesTest, ModuleGroupFollowsTheTypeAndWheelStepsMoveTheCommandPage) {
  Open(ctl::EditCtrlCmd, ctl::ButtonCtrlCmdOK, kServiceCode);
  ShowPage(kControlPage);
  for (int type : {0, 1, 2, 8}) {
    ShowType(type, kLangEn);
    // Of the types tried, the module on/off group shows only for 0 and 1.
    EXPECT_EQ(Widget<QWidget>(ctl::GroupBoxModOnOff)->isVisible(), type <= 1) << type;
  }
  // A short view makes the page scroll; one wheel step moves it by 10 pixels. The scroll box
  // itself is made short: the window's own minimum height depends on its other pages.
  auto* area = Widget<QScrollArea>(ctl::ScrollBox3);
  area->resize(area->width(), 120);
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 10);
  bar->setValue(0);
  const QPointF at(5, 5);
  // A y delta of -120 is one wheel notch downward.
  QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(area->viewport(), &wheel);
  EXPECT_EQ(bar->value(), 10);
}

// Every caption on both pages is shown whole in each language, for types with and without the
// module group and the cabinet rows; with VIXA_SCREENSHOT_DIR set the pages are saved as
// pictures to look at.
TEST_F(ServicePagesTest, NoCaptionIsCutInAnyLanguage) {
  Open(ctl::EditCtrlCmd, ctl::ButtonCtrlCmdOK, kServiceCode);
  // Both panels are opened so that every row and button can be measured.
  Open(ctl::EditModVoltAdjPwd, ctl::ButtonModVoltAdjPwdOK, kServiceCode);
  // Null when the variable is unset, in which case no pictures are saved.
  const char* shots = std::getenv("VIXA_SCREENSHOT_DIR");
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    for (int type : {0, 6}) {
      ShowType(type, lang);
      window_->Bindings().Forward([&] {
        // Captions as long as they get: the escaped texts of the toggles, a unit number.
        form_->Ui()[ctl::LabelTxByp].caption =
            std::string(TwoStateText(TwoState::ManualBypass, lang, 1));
        form_->Ui()[ctl::LabelMuteOn].caption = std::string(TwoStateText(TwoState::Mute, lang, 1));
        form_->Ui()[ctl::Label47].caption =
            HintText[kHintCurrentUnitId].Str(lang) + "12";
      });
      for (int page : {kCalibPage, kControlPage}) {
        ShowPage(page);
        QWidget* shown = window_->Pages()->widget(page);
        auto* tabs = shown->findChild<QTabWidget*>();
        // A page with no tab widget counts as one tab, so the loop runs once with nothing to
        // switch.
        const int tabCount = tabs == nullptr ? 1 : tabs->count();
        for (int t = 0; t < tabCount; ++t) {
          if (tabs != nullptr) {
            // Hidden sub-pages are skipped, because their labels are not shown for this type.
            if (!tabs->isTabVisible(t)) continue;
            tabs->setCurrentIndex(t);
          }
          QCoreApplication::processEvents();
          for (QLabel* label : shown->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
            // A label narrower than its size hint would show its text cut off.
            EXPECT_GE(label->width(), label->sizeHint().width())
                << ToStd(label->objectName()) << " '" << ToStd(label->text()) << "' lang " << lang
                << " type " << type;
          }
          for (QAbstractButton* b : shown->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->text().isEmpty()) continue;
            // Buttons are held to their size hints in the same way; buttons without text are
            // skipped.
            EXPECT_GE(b->width(), b->sizeHint().width())
                << ToStd(b->objectName()) << " '" << ToStd(b->text()) << "' lang " << lang;
          }
          if (shots != nullptr) {
            // Each file is named by page, tab, language and type, so each combination gets its own
            // picture.
            const QString file = QStringLiteral("%1/svc_page%2_tab%3_lang%4_type%5.png")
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

// ---- against the simulated UPS on a pseudo-terminal ----

constexpr int kLinkTimeoutMs = 20000;

class ServicePagesWithSim : public ServicePagesBase {
 protected:
  // Starts the simulator with the given arguments, connects with the launch options a user would
  // pass, and returns only once the link is up and a cycle has ended. A failed assert aborts only
  // Start, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Start(const std::vector<std::string>& simArgs) {
    std::vector<std::string> argv = {UPSVIXA_SIM_PATH};
    argv.insert(argv.end(), simArgs.begin(), simArgs.end());
    sim_ = std::make_unique<vixa::test::Process>(argv);
    // The simulator's first printed line is its pseudo-terminal path.
    const auto pty = sim_->ReadLine(10);
    ASSERT_TRUE(pty) << "simulator did not report its port: " << sim_->Err();
    // port_ is the termios port the form opens on that path.
    MakeWindow(&port_);
    QString error;
    const auto options = ParseLaunchOptions(
        {QStringLiteral("upsvixa"), QStringLiteral("--port"), ToQ(*pty), QStringLiteral("--connect"),
         QStringLiteral("--type"), QStringLiteral("1")},
        error);
    ASSERT_TRUE(options) << error.toStdString();
    // The options are written into the model before show and ClickConnect, so the bar already
    // holds the terminal and type 1 when connecting.
    ApplyLaunchOptions(*options, form_->Ui());
    window_->show();
    window_->ClickConnect();
    // If the open failed, the first message explains why.
    ASSERT_TRUE(port_.IsOpen()) << (messages_.empty() ? "" : messages_[0]);
    // Calling cycles() installs the counter on first use, so the count starts inside this wait;
    // the condition needs both the link flag and at least one ended cycle.
    ASSERT_TRUE(testing::RunUntil([&] { return form_->State().link.LinkOk && cycles() >= 1; },
                                  kLinkTimeoutMs))
        << sim_->Err();
  }
  void TearDown() override {
    // The simulator is killed before the base class destroys the window, shell and form.
    if (sim_) sim_->Kill();
    ServicePagesBase::TearDown();
  }
  // onCycleEnded is set only on the first call; later calls just read the count.
  int cycles() {
    if (!counting_) {
      form_->onCycleEnded = [this] { ++cycles_; };
      counting_ = true;
    }
    return cycles_;
  }

  platform::TermiosPort port_;
  std::unique_ptr<vixa::test::Process> sim_;
  int cycles_ = 0;
  bool counting_ = false;
};

TEST_F(ServicePagesWithSim, UnlockedCommandReachesTheUnitAndItsStatusComesBack) {
  ASSERT_NO_FATAL_FAILURE(Start({"--ups-type", "1"}));
  ShowPage(kControlPage);
  auto* button = Widget<QAbstractButton>(ctl::SpeedButtonTxByp);
  EXPECT_FALSE(button->isVisible());  // covered
  Open(ctl::EditCtrlCmd, ctl::ButtonCtrlCmdOK, shell_->Passwords().UserPassword());
  ASSERT_TRUE(button->isVisible());
  // Waits until the window enables the button, which can take a poll after unlocking.
  ASSERT_TRUE(testing::RunUntil([&] { return button->isEnabled(); }, kLinkTimeoutMs));
  EXPECT_EQ(form_->State().img.StatusImage[81], 1);  // on inverter
  const QString idle = Widget<QLabel>(ctl::LabelTxByp)->text();
  EXPECT_EQ(idle, QStringLiteral("Manual Transfer to Bypass"));
  button->click();
  // The label changes to the escape text at once, before the unit answers, while status word 81
  // changes only on a later poll.
  EXPECT_EQ(Widget<QLabel>(ctl::LabelTxByp)->text(), QStringLiteral("Esc Manual Bypass"));
  // The unit goes to bypass, and the live status shows it.
  ASSERT_TRUE(testing::RunUntil([&] { return form_->State().img.StatusImage[81] == 2; },
                                kLinkTimeoutMs))
      << sim_->Err();
  EXPECT_TRUE(messages_.empty());
}

// Answers the question a command asks before it is armed: records its title and text and
// presses Yes or No, as the engineer would.
class CommandQuestionAnswerer {
 public:
  // The button pressed when the question appears: No unless the test sets it otherwise.
  QMessageBox::StandardButton answer = QMessageBox::No;
  // Each question answered, recorded as title|text.
  QStringList asked;

  CommandQuestionAnswerer() {
    // The box is looked for every 20 ms from the event loop, because a modal QMessageBox blocks
    // the click that opened it until it is answered.
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Other modal boxes are left alone; only the command confirmation, found by its object name,
    // is answered.
    if (box == nullptr || box->objectName() != QStringLiteral("MessageBoxCtrlCmdConfirm")) return;
    asked << box->windowTitle() + QLatin1Char('|') + box->text();
    QTest::mouseClick(box->button(answer), Qt::LeftButton);
  }
  QTimer timer_;
};

// "Clear History", "Clear All" and a module's "Invertor OFF" ask once, naming the command and
// the module: No arms nothing, Yes sends the command. "Clear Faults" goes out on the click.
TEST_F(ServicePagesWithSim, CommandsThatCannotBeTakenBackAskBeforeTheyAreSent) {
  ASSERT_NO_FATAL_FAILURE(Start({"--ups-type", "1", "--modular"}));
  ShowPage(kControlPage);
  Open(ctl::EditCtrlCmd, ctl::ButtonCtrlCmdOK, shell_->Passwords().UserPassword());
  auto* moduleIds = Widget<QComboBox>(ctl::ComboBoxModID);
  ASSERT_TRUE(testing::RunUntil([&] { return moduleIds->findText(QStringLiteral("3")) >= 0; },
                                kLinkTimeoutMs));
  // reg and value are the register and word the command machine must have sent, and an empty
  // question means the command goes out without asking.
  const struct {
    const char* button;
    const char* module;  // module command: the module and action picked first
    int action;
    QString question;  // empty: no question
    std::uint16_t reg, value;
  } cases[] = {
      {ctl::SpeedButtonHisClr, nullptr, -1,
       QStringLiteral("Clear History|Clear the UPS's history log? This cannot be undone."), 352,
       0x00FF},
      {ctl::SpeedButtonAllClr, nullptr, -1,
       QStringLiteral("Clear All|Clear all of the UPS's records (history log, battery history "
                      "and the running times)? This cannot be undone."),
       352, 0xFFFF},
      {ctl::ButtonModOnOffDone, "3", 2,
       QStringLiteral("Invertor OFF|Switch off the invertor of module 3?"), 356, 0x0302},
      {ctl::SpeedButtonFaultClr, nullptr, -1, QString(), 351, 0x00FF},
  };
  const CtrlCmdMachine& cmd = form_->Link().CtrlCmd();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    if (c.module != nullptr) {
      moduleIds->setCurrentIndex(moduleIds->findText(QString::fromLatin1(c.module)));
      auto* actions = Widget<QComboBox>(ctl::ComboBoxModAction);
      actions->setCurrentIndex(
          actions->findText(ToQ(ModActionNames[static_cast<std::size_t>(c.action)].Str(kLangEn))));
    }
    auto* button = Widget<QAbstractButton>(c.button);
    const bool asks = !c.question.isEmpty();
    // Where a question is asked, No is tried first and then Yes; a command without a question is
    // only clicked once.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
      if (!asks && answer == QMessageBox::No) continue;
      ASSERT_TRUE(
          testing::RunUntil([&] { return button->isEnabled() && !cmd.Active(); }, kLinkTimeoutMs));
      CommandQuestionAnswerer answerer;
      answerer.answer = answer;
      // Completed counts finished commands, so a rise above before shows that this one went
      // through.
      const int before = cmd.Completed();
      QTest::mouseClick(button, Qt::LeftButton);
      EXPECT_EQ(answerer.asked, asks ? QStringList{c.question} : QStringList{});
      if (answer == QMessageBox::No) {
        EXPECT_FALSE(cmd.Active()) << "declined, yet armed";
        EXPECT_EQ(cmd.Completed(), before);
        continue;
      }
      ASSERT_TRUE(testing::RunUntil([&] { return cmd.Completed() > before; }, kLinkTimeoutMs));
      EXPECT_EQ(cmd.CtrlCmdRegister(), c.reg);
      EXPECT_EQ(cmd.CtrlCmdValue(), c.value);
      EXPECT_TRUE(cmd.LastEchoed());
    }
  }
  EXPECT_TRUE(messages_.empty()) << messages_.front();
}

TEST_F(ServicePagesWithSim, CalibrationClickedInTheWindowBecomesTheLiveValue) {
  ASSERT_NO_FATAL_FAILURE(Start({"--ups-type", "1"}));
  ShowPage(kCalibPage);
  Open(ctl::EditModVoltAdjPwd, ctl::ButtonModVoltAdjPwdOK, kServiceCode);
  auto* current = Widget<QLineEdit>(ctl::EditModCurrentInvValA);
  ASSERT_TRUE(testing::RunUntil([&] { return !current->text().isEmpty(); }, kLinkTimeoutMs));
  // The live value starts away from 231.7, so reaching that value later shows the calibration took
  // effect.
  EXPECT_NE(current->text(), QStringLiteral("231.7"));
  auto* button = Widget<QPushButton>(ctl::ButtonModVoltAdj);
  ASSERT_TRUE(testing::RunUntil([&] { return button->isEnabled(); }, kLinkTimeoutMs));
  // The typed measured value is what the unit reports once the calibration is applied.
  Widget<QLineEdit>(ctl::EditModMsrInvVoltA)->setText(QStringLiteral("231.7"));
  button->click();
  ASSERT_TRUE(testing::RunUntil([&] { return current->text() == QStringLiteral("231.7"); },
                                kLinkTimeoutMs))
      << "shows " << ToStd(current->text()) << "; simulator: " << sim_->Err();
  EXPECT_TRUE(messages_.empty()) << messages_.front();
}

}  // namespace
}  // namespace vixa::app
