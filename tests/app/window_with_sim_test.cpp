// End to end: the window, the real serial layer and the simulated UPS program on a
// pseudo-terminal. The window connects as started with --port/--connect and the Qt event loop
// runs until the status bar reports the link; a vanished device must not keep the loop busy.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/launch_options.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "e2e/process.h"
#include "model/controls/comm_bar.h"
#include "model/controls/main_form.h"
#include "platform/termios_port.h"
#include "shell/main_form.h"
#include "texts/caption_texts.h"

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

    form.State().LanguageIndex = 1;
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

}  // namespace
}  // namespace vixa::app
