// End to end: the window, the real serial layer and the simulated UPS program on a
// pseudo-terminal. The window connects as started with --port/--connect and the Qt event loop
// runs until the status bar reports the link; a vanished device must not keep the loop busy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/field_data_dialogs.h"
#include "app/launch_options.h"
#include "app/main_window.h"
#include "app/scode_analysis_dialog.h"
#include "app/qt_convert.h"
#include "datafiles/snapshot.h"
#include "datafiles/snapshot_workbook.h"
#include "e2e/process.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/termios_port.h"
#include "shell/main_form.h"
#include "link/codec.h"
#include "texts/caption_texts.h"
#include "texts/record_texts.h"

namespace vixa::app {
namespace {

using testing::RunUntil;

constexpr int kLinkTimeoutMs = 20000;

struct LinkCase {
  const char* name;
  std::vector<std::string> simArgs;
  QStringList windowArgs;
};

// Counts how often the port is asked for what arrived (by the notifier and by the scheduler's
// reads), to see whether the event loop spins on a dead device.
class CountingPort : public platform::TermiosPort {
 public:
  PortEvents Pump() override {
    ++pumps;
    return TermiosPort::Pump();
  }
  long pumps = 0;
};

class SimWindowFixture : public ::testing::Test {
 protected:
  // Starts the simulator and the window as `upsvixa --port <pty> --connect <args>` would.
  void Start(const LinkCase& c) {
    std::vector<std::string> argv = {UPSVIXA_SIM_PATH};
    argv.insert(argv.end(), c.simArgs.begin(), c.simArgs.end());
    sim = std::make_unique<vixa::test::Process>(argv);
    const auto pty = sim->ReadLine(10);
    ASSERT_TRUE(pty) << "simulator did not report its port: " << sim->Err();

    QStringList args = {QStringLiteral("upsvixa"), QStringLiteral("--port"), ToQ(*pty),
                        QStringLiteral("--connect")};
    args += c.windowArgs;
    QString error;
    const auto options = ParseLaunchOptions(args, error);
    ASSERT_TRUE(options) << error.toStdString();

    form.State().LanguageIndex = language;
    form.State().enumPorts = [] { return std::vector<std::string>{}; };
    form.Create();
    ApplyLaunchOptions(*options, form.Ui());
    window = std::make_unique<MainWindow>(form);
    window->Bindings().SetMessageSink(
        [this](const QString&, const QString& text) { messages.push_back(ToStd(text)); });
    window->show();
    ASSERT_TRUE(options->connect);
    window->ClickConnect();
  }

  QString Panel0() const { return window->Bindings().StatusPanel(ctl::StatusBar1, 0)->text(); }

  int language = 1;
  CountingPort port;
  MainForm form{&port};
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<vixa::test::Process> sim;
  std::vector<std::string> messages;
};

class WindowWithSim : public SimWindowFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(WindowWithSim, ConnectsAndShowsTheLink) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  ASSERT_TRUE(port.IsOpen()) << (messages.empty() ? "" : messages[0]);
  EXPECT_TRUE(window->PortWatched());
  EXPECT_FALSE(window->TimerGetComPortRunning());

  const QString connected = ToQ(TwoStateText(TwoState::LinkStatus, 1, 0));
  EXPECT_EQ(connected, QStringLiteral("UPS Connected"));
  ASSERT_TRUE(RunUntil([&] { return Panel0() == connected; }, kLinkTimeoutMs))
      << "status bar shows " << Panel0().toStdString() << "; simulator: " << sim->Err();
  EXPECT_FALSE(window->Bindings().Widget(ctl::ImageConned)->isHidden());
  EXPECT_TRUE(window->Bindings().Widget(ctl::ImageDisConn)->isHidden());
  EXPECT_TRUE(messages.empty());
  sim->Kill();
}

INSTANTIATE_TEST_SUITE_P(
    Links, WindowWithSim,
    ::testing::Values(LinkCase{"AsciiAutomaticBaud", {}, {}},
                      LinkCase{"RtuFixedRate",
                               {"--baud", "19200", "--addr", "9"},
                               {"--proto", "rtu", "--baud", "19200", "--addr", "9"}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(SimWindowFixture, VanishedDeviceDoesNotSpinTheLoop) {
  ASSERT_NO_FATAL_FAILURE(Start(LinkCase{"Vanish", {}, {}}));
  const QString connected = ToQ(TwoStateText(TwoState::LinkStatus, 1, 0));
  const QString notConnected = ToQ(TwoStateText(TwoState::LinkStatus, 1, 1));
  ASSERT_TRUE(RunUntil([&] { return Panel0() == connected; }, kLinkTimeoutMs));

  sim->Kill();  // the pseudo-terminal's other side goes away: the port hangs up
  ASSERT_TRUE(RunUntil([&] { return !window->PortWatched(); }, 5000));
  const long pumpsAfterHangUp = port.pumps;
  // The link is declared lost after about three seconds of silence; the port stays open.
  ASSERT_TRUE(RunUntil([&] { return Panel0() == notConnected; }, 10000));
  EXPECT_TRUE(port.IsOpen());
  EXPECT_FALSE(window->Bindings().Widget(ctl::ImageDisConn)->isHidden());
  // Only the scheduler's own reads (at most a few per 50 ms tick) touched the port meanwhile; a
  // notifier left on the dead descriptor would have fired without pause.
  EXPECT_LT(port.pumps - pumpsAfterHangUp, 400);

  window->ClickConnect();  // disconnect
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(window->PortWatched());
  EXPECT_TRUE(window->TimerGetComPortRunning());
}

// The history page against a UPS holding a few events: the download button fills the grid row by
// row (the page shows the core's rows, headers and texts in the window's language) and the page
// ends with the finished notice, the button back on its download caption and the bar hidden.
class HistoryPageWithSim : public SimWindowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(HistoryPageWithSim, DownloadFillsTheGridAndFinishes) {
  constexpr int kEvents = 12;
  language = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(LinkCase{"History", {"--history", std::to_string(kEvents)}, {}}));
  const QString connected = ToQ(TwoStateText(TwoState::LinkStatus, language, 0));
  ASSERT_TRUE(RunUntil([&] { return Panel0() == connected; }, kLinkTimeoutMs)) << sim->Err();
  window->SelectPage(7);
  ASSERT_EQ(window->Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet21"));

  Binder& b = window->Bindings();
  auto* grid = qobject_cast<QTableWidget*>(b.Widget(ctl::StringGridHislog));
  auto* button = qobject_cast<QPushButton*>(b.Widget(ctl::ButtonDownload));
  auto* notice = qobject_cast<QLabel*>(b.Widget(ctl::Label2));
  auto* bar = qobject_cast<QProgressBar*>(b.Widget(ctl::ProgressBarDownload));
  ASSERT_TRUE(grid && button && notice && bar);
  EXPECT_TRUE(bar->isHidden());
  const QString download = ToQ(TwoStateText(TwoState::HislogButton, language, 0));
  const QString cancel = ToQ(TwoStateText(TwoState::HislogButton, language, 1));
  const QString finished = ToQ(TwoStateText(TwoState::HislogNotice, language, 1));
  EXPECT_EQ(button->text(), download);

  button->click();
  EXPECT_EQ(button->text(), cancel);
  EXPECT_FALSE(bar->isHidden());
  ASSERT_TRUE(RunUntil([&] { return notice->text() == finished; }, kLinkTimeoutMs))
      << "rows filled: " << grid->item(1, 0)->text().toStdString() << "; " << sim->Err();
  EXPECT_EQ(button->text(), download);
  EXPECT_TRUE(bar->isHidden());
  // Polling resumes, and with it the button: another download can be started.
  EXPECT_TRUE(RunUntil([&] { return button->isEnabled(); }, 5000))
      << "comm state " << form.Link().Sched().CommState();

  // What the window shows is the core's grid, cell for cell.
  const Control& model = form.Ui().Get(ctl::StringGridHislog);
  ASSERT_EQ(grid->rowCount(), model.rowCount);
  ASSERT_EQ(grid->columnCount(), 5);
  for (int row = 0; row <= kEvents + 1; ++row)
    for (int col = 0; col < 5; ++col)
      EXPECT_EQ(grid->item(row, col)->text(), ToQ(model.Cell(col, row))) << row << "," << col;
  for (int n = 1; n <= kEvents; ++n) {
    EXPECT_EQ(grid->item(n, 0)->text(), QString::number(n));
    EXPECT_FALSE(grid->item(n, 4)->text().isEmpty()) << "record " << n << " has no time";
  }
  EXPECT_TRUE(grid->item(kEvents + 1, 0)->text().isEmpty());
  EXPECT_FALSE(grid->item(0, 2)->text().isEmpty());  // the event header
  EXPECT_TRUE(messages.empty());

  // A picture of the finished page per language, when asked for.
  if (const char* dir = std::getenv("UPSVIXA_SHOT_DIR")) {
    window->resize(1000, 700);
    RunUntil([] { return false; }, 200);
    window->grab().save(QStringLiteral("%1/history-%2.png").arg(QString::fromLocal8Bit(dir)).arg(language));
  }
  sim->Kill();
}

// The line hangs up in the middle of the history download (the UPS switched off, the adapter
// pulled): the page's download ends at once with the rows it got, the notice and a message say
// the link was lost, and the button is back on its download caption.
TEST_F(SimWindowFixture, HistoryDownloadEndsWhenTheLineHangsUp) {
  const std::size_t reply = HislogResponseLength(Framing::Ascii);
  ASSERT_NO_FATAL_FAILURE(Start(LinkCase{
      "HangUp",
      {"--history", "300", "--fail",
       "hangup-after=" + std::to_string(reply * 4 + reply / 2) + "@" +
           std::to_string(static_cast<int>(kFuncHislog))},
      {}}));
  const QString connected = ToQ(TwoStateText(TwoState::LinkStatus, language, 0));
  ASSERT_TRUE(RunUntil([&] { return Panel0() == connected; }, kLinkTimeoutMs)) << sim->Err();
  window->SelectPage(7);
  Binder& b = window->Bindings();
  auto* grid = qobject_cast<QTableWidget*>(b.Widget(ctl::StringGridHislog));
  auto* button = qobject_cast<QPushButton*>(b.Widget(ctl::ButtonDownload));
  auto* notice = qobject_cast<QLabel*>(b.Widget(ctl::Label2));
  auto* bar = qobject_cast<QProgressBar*>(b.Widget(ctl::ProgressBarDownload));
  ASSERT_TRUE(grid && button && notice && bar);
  ASSERT_TRUE(RunUntil([&] { return button->isEnabled(); }, 5000));
  button->click();
  const QString lost = ToQ(HislogLineLostText(language));
  ASSERT_TRUE(RunUntil([&] { return notice->text() == lost; }, 10000))
      << "notice: " << notice->text().toStdString() << "; " << sim->Err();
  EXPECT_EQ(button->text(), ToQ(TwoStateText(TwoState::HislogButton, language, 0)));
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(grid->item(4, 0)->text(), QStringLiteral("4"));
  EXPECT_TRUE(grid->item(6, 0)->text().isEmpty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], HislogLineLostText(language));
  EXPECT_EQ(form.Link().Records().HislogEnd(), RecordEnd::LinkLost);
}

// The maintenance-code page: the download fills nine rows per record, a double-click on a
// record's first row copies it into the memo, and the analysis window shows its 128 items; typed
// text reaches the analysis too, and text naming no group gives the warning instead.
TEST_F(SimWindowFixture, MaintenanceCodesDownloadCopyAndAnalyse) {
  ASSERT_NO_FATAL_FAILURE(Start(LinkCase{"SCodes", {"--scodes", "2"}, {}}));
  const QString connected = ToQ(TwoStateText(TwoState::LinkStatus, language, 0));
  ASSERT_TRUE(RunUntil([&] { return Panel0() == connected; }, kLinkTimeoutMs)) << sim->Err();
  window->SelectPage(8);

  Binder& b = window->Bindings();
  auto* grid = qobject_cast<QTableWidget*>(b.Widget(ctl::StringGridSCode));
  auto* button = qobject_cast<QPushButton*>(b.Widget(ctl::ButtonSCodeDownload));
  auto* wait = qobject_cast<QLabel*>(b.Widget(ctl::LabelSCodeWait));
  auto* memo = qobject_cast<QPlainTextEdit*>(b.Widget(ctl::MemoSCodeAnalyze));
  auto* analyse = qobject_cast<QPushButton*>(b.Widget(ctl::ButtonSCodeAnalyze));
  ASSERT_TRUE(grid && button && wait && memo && analyse);
  const QString finished = ToQ(TwoStateText(TwoState::SCodeNotice, language, 1));
  button->click();
  ASSERT_TRUE(RunUntil([&] { return wait->text() == finished; }, kLinkTimeoutMs)) << sim->Err();
  EXPECT_TRUE(grid->item(0, 0)->text().startsWith(QStringLiteral("01 SCode ")));
  EXPECT_TRUE(grid->item(9, 0)->text().startsWith(QStringLiteral("02 SCode ")));
  EXPECT_TRUE(grid->item(18, 0)->text().isEmpty());

  emit grid->cellDoubleClicked(9, 0);
  const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], grid->item(9, 0)->text());
  EXPECT_EQ(lines[8], grid->item(17, 0)->text());

  // A record whose every digit is an item state (typed, as a user would paste one).
  memo->setPlainText(QStringLiteral(
      "01 SCode 05# 2015-03-04 09:05:07\nS0: 1122-0000-0000-0000\nS1: 0000-0000-0000-0000\n"
      "A0: 0000-0000-0000-0000\nA1: 0000-0000-0000-0000\nA2: 0000-0000-0000-0000\n"
      "A3: 0000-0000-0000-0000\nA4: 0000-0000-0000-0000\nA5: 0000-0000-0000-0004"));
  EXPECT_TRUE(analyse->isEnabled());
  analyse->click();
  ASSERT_TRUE(messages.empty()) << messages[0];
  auto* dialog = window->findChild<SCodeAnalysisDialog*>(QStringLiteral("TFormSCode"));
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(dialog->Grid()->rowCount(), 128);
  EXPECT_EQ(dialog->Grid()->item(0, 1)->text(), QStringLiteral("S0"));
  EXPECT_EQ(dialog->Grid()->item(127, 1)->text(), QStringLiteral("A5"));
  EXPECT_EQ(dialog->Grid()->rowSpan(16, 1), 16);
  EXPECT_EQ(dialog->Grid()->rowSpan(4, 2), 4);
  EXPECT_FALSE(dialog->Grid()->item(0, 3)->text().isEmpty());
  EXPECT_EQ(dialog->Grid()->item(127, 4)->text(), QStringLiteral("X"));  // digit 4 in an A group
  EXPECT_EQ(dialog->Grid()->item(127, 4)->background().color(), QColor(Qt::red));
  EXPECT_NE(dialog->Grid()->item(0, 4)->text(), dialog->Grid()->item(2, 4)->text());
  EXPECT_TRUE(messages.empty());

  // Text naming no group gives the warning instead.
  memo->setPlainText(QStringLiteral("nothing to analyse here"));
  analyse->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Not found SCode");
  sim->Kill();
}

INSTANTIATE_TEST_SUITE_P(Languages, HistoryPageWithSim, ::testing::Values(0, 1, 2));

// Answers the field-data buttons' file dialogs with `choice` (counting them), and the restore
// confirmation, read into `confirmRows`, with OK.
class DialogAnswerer {
 public:
  FileChoice choice;
  QStringList confirmRows;
  int fileDialogs = 0;
  QStringList filters;

  DialogAnswerer() {
    SetFieldDataFileChooser([this](const FileDialogRequest& r) {
      ++fileDialogs;
      filters = r.filters;
      return choice;
    });
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }
  ~DialogAnswerer() { SetFieldDataFileChooser({}); }

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != QStringLiteral("DialogRestoreConfirm")) return;
    auto* table = modal->findChild<QTableWidget*>(QStringLiteral("GridRestoreChanges"));
    for (int row = 0; table && row < table->rowCount(); ++row) {
      confirmRows << table->item(row, 0)->text() + QLatin1Char('=') + table->item(row, 3)->text();
    }
    qobject_cast<QDialog*>(modal)->accept();
  }
  QTimer timer_;
};

// The two field-data buttons of the system settings page against the simulated UPS: a save in
// the text-file format under a name typed without extension, and an online restore of a
// workbook whose one editable setting differs, confirmed in the list and read back.
TEST_F(SimWindowFixture, FieldDataSaveAndConfirmedRestore) {
  ASSERT_NO_FATAL_FAILURE(Start(LinkCase{"FieldData", {}, {}}));
  const QString connected = ToQ(TwoStateText(TwoState::LinkStatus, language, 0));
  ASSERT_TRUE(RunUntil([&] { return Panel0() == connected; }, kLinkTimeoutMs)) << sim->Err();
  AppState& s = form.State();
  ASSERT_TRUE(RunUntil([&] { return s.img.SettingImage[311] != 0; }, kLinkTimeoutMs));
  const QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QString dir = temp.path();
  Binder& b = window->Bindings();
  auto* save = qobject_cast<QPushButton*>(b.Widget(ctl::ButtonSaveCurData));
  auto* restore = qobject_cast<QPushButton*>(b.Widget(ctl::ButtonResumeCurData));
  ASSERT_TRUE(save && restore);
  EXPECT_EQ(save->text(), QStringLiteral("Save Field Data"));
  EXPECT_FALSE(save->toolTip().isEmpty());

  {
    DialogAnswerer answer;
    answer.choice = {dir + QStringLiteral("/site"), 2};
    save->click();
    EXPECT_EQ(answer.fileDialogs, 1);
    EXPECT_EQ(answer.filters, (QStringList{QStringLiteral("UPSFieldData.xlsx (*.xlsx)"),
                                           QStringLiteral("UPSFieldData.csv (*.csv)")}));
  }
  QFile csv(dir + QStringLiteral("/site.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << "no site.csv; messages: " << messages.size();
  EXPECT_EQ(csv.readAll().count('\n'), 1659);
  EXPECT_TRUE(messages.empty()) << messages[0];

  // A workbook of this UPS with one more battery than it has.
  SnapshotData snap = CaptureSnapshot(s);
  const std::uint16_t batteries = s.img.SettingImage[311];
  snap.SettingImage[311] = static_cast<std::uint16_t>(batteries + 2);
  snap.SettingImage[308] = static_cast<std::uint16_t>(s.img.SettingImage[308] + 1);  // never
  const QString book = dir + QStringLiteral("/restore.xlsx");
  std::string error;
  ASSERT_TRUE(SaveSnapshotWorkbook(snap, language, ToStd(book), &error)) << error;
  {
    DialogAnswerer answer;
    answer.choice = {book, 1};
    restore->click();
    EXPECT_EQ(answer.fileDialogs, 1);
    EXPECT_EQ(answer.confirmRows, QStringList{QStringLiteral("311=%1").arg(batteries + 2)});
  }
  ASSERT_TRUE(RunUntil([&] { return s.img.SettingImage[311] == batteries + 2; }, kLinkTimeoutMs))
      << "311 reads " << s.img.SettingImage[311] << "; " << sim->Err();
  EXPECT_TRUE(messages.empty()) << messages[0];
  sim->Kill();
}

}  // namespace
}  // namespace vixa::app
