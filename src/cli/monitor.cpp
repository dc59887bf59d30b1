/*
 * Runs the headless commands on the system's serial port in real time. Each Run* entry here makes
 * a termios port and a SteadyClock on its stack and passes them, as MonitorIo references, to the
 * overload that does the work. ConnectForm prepares the form and connects as the window would.
 * RunTicks then drives the 50 ms tick through the clock's WaitUntil, which polls the port
 * descriptor and pumps received bytes as they arrive. RunMonitor hangs its event, cycle and beeper
 * callbacks on the form before connecting, then counts acquisition cycles until enough have ended
 * with the link up or time runs out.
 */
#include "cli/monitor.h"

#include "cli/control_command.h"
#include "cli/logo_command.h"
#include "cli/history_command.h"
#include "cli/snapshot_command.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "cli/calibrate_command.h"
#include "cli/report.h"
#include "cli/settings_command.h"
#include "model/controls/comm_bar_controls.h"
#include "display/flow_diagram.h"
#include "model/controls/settings_controls.h"
#include "platform/serial_enum.h"
#include "platform/tone_output.h"
#include "shell/alarm_settings.h"
#include "platform/termios_port.h"
#include "shell/main_form.h"
#include "texts/link_texts.h"

namespace vixa::cli {

namespace {

constexpr std::int64_t kTickMs = 50;
// TimerBeeper runs on every 1000 / 50 = 20th tick of the monitor loop.
constexpr std::int64_t kTimerBeeperMs = 1000;

// Local date and time of a reported event.
std::string LocalTimeStamp() {
  // localtime_r fills a tm owned by the caller instead of shared static storage; the 19-character
  // stamp fits the 32-byte buffer.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

// TakeMessages empties the form's queue, so each message is written once however often this runs.
void PrintMessages(MainForm& form, std::ostream& err) {
  for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
  err.flush();
}

// Real time: waits on the port's descriptor, taking in port data as it arrives (the
// received-characters and LF notifications of the window's event loop).
class SteadyClock : public MonitorClock {
 public:
  std::int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Loops because poll() returns as soon as data comes: each pass pumps what arrived and waits
  // again for the rest of the time, so the call returns only once the deadline has passed. Without
  // an open port, or once watching has stopped, it sleeps the whole remainder in one go.
  void WaitUntil(std::int64_t deadlineMs, MainForm& form) override {
    for (;;) {
      const std::int64_t now = NowMs();
      if (now >= deadlineMs) return;
      const int ms = static_cast<int>(deadlineMs - now);
      // A closed port gives -1 and so a plain sleep.
      const int fd = form.State().PortOpen() ? form.State().ComPort1->Handle() : -1;
      if (fd < 0 || !watchPort_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
      }
      pollfd p{fd, POLLIN, 0};
      const int r = ::poll(&p, 1, ms);
      if (r > 0) {
        const PortEvents ev = form.PumpComPort1();
        // A device that vanished reports its error for ever; stop watching it so the loop does
        // not spin. The scheduler keeps trying and the link falls to "not Connected".
        if (ev.failed || (ev.received == 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))) {
          // Never set back to true, so every later wait on this clock only sleeps.
          watchPort_ = false;
        }
      }
    }
  }

 private:
  // Cleared when a pump reports failure, or when poll flags an error, hangup or bad descriptor and
  // nothing was read.
  bool watchPort_ = true;
};

}  // namespace

std::unique_ptr<MonitorClock> MakeSteadyClock() { return std::make_unique<SteadyClock>(); }

int ListPorts(std::ostream& out) {
  for (const auto& p : platform::EnumSerialPorts()) out << p << '\n';
  return kExitOk;
}

// The real-port wrappers differ only in the overload they call; the port and clock outlive that
// call because MonitorIo holds them by reference.
int RunMonitor(const MonitorOptions& o, std::ostream& out, std::ostream& err) {
  platform::TermiosPort port;
  SteadyClock clock;
  return RunMonitor(o, MonitorIo{port, clock, platform::EnumSerialPorts}, out, err);
}

int RunSettings(const MonitorOptions& o, std::ostream& out, std::ostream& err) {
  platform::TermiosPort port;
  SteadyClock clock;
  return RunSettings(o, MonitorIo{port, clock, platform::EnumSerialPorts}, out, err);
}

int RunCalibrate(const MonitorOptions& o, std::ostream& out, std::ostream& err) {
  platform::TermiosPort port;
  SteadyClock clock;
  return RunCalibrate(o, MonitorIo{port, clock, platform::EnumSerialPorts}, out, err);
}

int RunLogo(const LogoOptions& o, std::ostream& out, std::ostream& err) {
  platform::TermiosPort port;
  platform::TermiosPort port2;  // ComPort2: takes the line over for the picture
  SteadyClock clock;
  return RunLogo(o, MonitorIo{port, clock, platform::EnumSerialPorts}, port2, out, err);
}

int RunCommand(const CommandOptions& o, std::ostream& out, std::ostream& err,
               std::istream* terminal) {
  platform::TermiosPort port;
  SteadyClock clock;
  return RunCommand(o, MonitorIo{port, clock, platform::EnumSerialPorts}, out, err, terminal);
}

int RunSnapshotSave(const SnapshotOptions& o, std::ostream& err) {
  platform::TermiosPort port;
  SteadyClock clock;
  return RunSnapshotSave(o, MonitorIo{port, clock, platform::EnumSerialPorts}, err);
}

int RunSnapshotRestore(const SnapshotOptions& o, std::istream& in, std::ostream& out,
                       std::ostream& err) {
  platform::TermiosPort port;
  SteadyClock clock;
  return RunSnapshotRestore(o, MonitorIo{port, clock, platform::EnumSerialPorts}, in, out, err);
}

int RunHistory(const HistoryOptions& o, std::ostream& out, std::ostream& err) {
  platform::TermiosPort port;
  SteadyClock clock;
  HistoryOptions options = o;
  // The progress display is on only when stderr is a terminal, so redirected output gets none.
  options.progress = ::isatty(STDERR_FILENO) == 1;
  return RunHistory(options, MonitorIo{port, clock, platform::EnumSerialPorts}, out, err,
                    CancelOnInterrupt());
}

// The port lister and language are set before Create. The controls then take the options' choices
// where a user would put them, and ButtonConnectClick connects as the button does.
int ConnectForm(MainForm& form, const MonitorOptions& o, MonitorIo& io, std::ostream& err) {
  AppState& s = form.State();
  s.enumPorts = io.enumPorts;
  // A negative language falls back to the window's startup language.
  s.LanguageIndex = o.language >= 0 ? o.language : GuiStartupLanguage();
  form.Create();

  UiModel& ui = form.Ui();
  ui[ctl::ComboBoxUpsType].itemIndex = o.typeItem;
  ui[ctl::ComboBoxProto].itemIndex = o.proto;
  ui[ctl::EditUpsAddr].caption = o.addressText;
  ui[ctl::ComboBox1].itemIndex = o.baudItem;
  ui[ctl::ComboBox2].caption = o.port;

  // The command's deadline starts before the connect, so the connect counts against it too; e.g.
  // timeoutSeconds 2.5 at NowMs 10000 gives 12500.
  io.deadlineMs = io.clock.NowMs() + static_cast<std::int64_t>(o.timeoutSeconds * 1000.0);
  form.ButtonConnectClick();
  const auto messages = ui.TakeMessages();
  for (const auto& m : messages) err << m.text << '\n';
  if (s.PortOpen()) return kExitOk;
  // The connect's messages are taken once. A refused address is recognised by its text in the
  // form's language and answered with kExitUsage; any other failure gives kExitFailed.
  const std::string wrongAddress = WrongAddressText().Str(s.LanguageIndex);
  for (const auto& m : messages) {
    if (m.text == wrongAddress) return kExitUsage;
  }
  return kExitFailed;
}

std::string WaitEndText(const MainForm& form) {
  // A closed port gives an empty text. Otherwise a hung-up or failed line reads as a lost link,
  // and anything else as the time-out.
  if (!form.State().PortOpen()) return "";
  return form.Link().LineDown() ? ": link lost" : " within the time-out";
}

bool RunTicks(MainForm& form, MonitorIo& io, double timeoutSeconds,
              const std::function<bool()>& done, std::ostream& err,
              const std::function<void()>& afterTick) {
  AppState& s = form.State();
  const LinkDiagnostics& diag = form.Link().Diagnostics();
  // The loss and line-failure counts are baselined here, so only changes during this run are
  // reported or end it.
  int lossesSeen = diag.LinkLosses();
  const int lineFailures = form.Link().LineFailures();
  const std::int64_t start = io.clock.NowMs();
  std::int64_t limit = start + static_cast<std::int64_t>(timeoutSeconds * 1000.0);
  // The command-wide deadline can shorten the limit: start 0, a 10 s timeout and deadlineMs 4000
  // give a limit of 4000, and the first tick is due at 50.
  if (io.deadlineMs >= 0) limit = std::min(limit, io.deadlineMs);
  std::int64_t next = std::min(start + kTickMs, limit);
  while (!done()) {
    if (io.clock.NowMs() >= limit) break;
    io.clock.WaitUntil(next, form);
    next += kTickMs;
    // After a stall (suspended process) run the missed ticks at once rather than in a burst.
    if (io.clock.NowMs() > next + 10 * kTickMs) next = io.clock.NowMs() + kTickMs;
    // Each tick pumps and ticks the form, then runs the caller's timers and writes messages and
    // any new link loss. Only after that do the port and line checks decide whether to stop.
    form.PumpAndTick();
    if (afterTick) afterTick();
    PrintMessages(form, err);
    if (diag.LinkLosses() != lossesSeen) {
      lossesSeen = diag.LinkLosses();
      err << diag.LinkLostReason(s.LanguageIndex) << '\n';
      err.flush();
    }
    if (!s.PortOpen()) break;  // e.g. an unknown UPS type code ended the connection
    if (form.Link().LineFailures() != lineFailures) {
      // The exchange that ran has ended with what it had; nothing more will come.
      err << "link lost: " << form.Link().LineFailure() << '\n';
      err.flush();
      break;
    }
  }
  // done() is asked again, so a goal reached on the last tick counts even when the loop left
  // through a break.
  return done();
}

int RunMonitor(const MonitorOptions& o, MonitorIo io, std::ostream& out, std::ostream& err) {
  MainForm form(&io.port);
  AppState& s = form.State();
  // The event selection of the settings file (all events without one); the speaker follows
  // --beep instead of the window's switch.
  AppSettings settings(o.settingsFile, s.CustomerIndex);
  // Captures settings and the options by reference. The beeper combo takes item 1 with --beep and
  // item 0 without, whatever the file holds.
  form.onAlarmSettingsLoad = [&] {
    LoadAlarmSettings(s.ui, settings);
    s.ui[ctl::ComboBoxBeeperOnOff].itemIndex = o.beep ? 1 : 0;
  };
  std::unique_ptr<platform::ToneOutput> tone;
  if (o.beep) {
    tone = platform::OpenToneOutput();
    // A missing tone device only loses the sound: the beeper gets a null output and the run goes
    // on.
    if (!tone) err << "no tone device: UPS events are reported without sound\n";
  }
  TbtBeeper beeper(tone.get());
  form.beeper = &beeper;
  std::vector<std::string> cycleEvents;
  // Each event is written with its stamp as it is raised, and also kept for the JSON report of the
  // cycle.
  form.onEventRaised = [&](const RaisedEvent& e) {
    err << LocalTimeStamp() << ' ' << e.text << '\n';
    err.flush();
    cycleEvents.push_back(e.text);
  };

  const int connected = ConnectForm(form, o, io, err);
  if (connected != kExitOk) return connected;

  int done = 0;  // cycles that ended with the link up, the ones printed
  int ran = 0;   // every cycle that ended, with the link up or not
  // A cycle that ends with the link down counts only in ran and prints nothing. Its events stay in
  // cycleEvents and go out with the next cycle printed with the link up.
  form.onCycleEnded = [&] {
    ++ran;
    if (!s.link.LinkOk) return;
    ++done;
    if (o.format == OutputFormat::Json) {
      WriteJsonReport(form, out, cycleEvents);
    } else {
      WriteTextReport(form, done, out);
    }
    cycleEvents.clear();
    out.flush();
  };

  // Timerflow every 100 ms and TimerBeeper every second, counted in 50 ms ticks.
  long ticks = 0;
  // Counts ticks from 1, so with the 20-tick beeper period TimerBeeper fires on ticks 20, 40 and
  // so on; Timerflow fires every kTimerflowMs / kTickMs ticks.
  const auto slowTimers = [&] {
    ++ticks;
    if (ticks % (kTimerflowMs / kTickMs) == 0) form.TimerflowTimer();
    if (ticks % (kTimerBeeperMs / kTickMs) == 0) {
      form.TimerBeeperTimer();
      form.TakeRaisedEvents();  // already reported as they came
    }
  };

  // The goal is o.cycles cycles printed with the link up.
  if (RunTicks(form, io, o.timeoutSeconds, [&] { return done >= o.cycles; }, err, slowTimers)) {
    return kExitOk;
  }
  const std::string within = WaitEndText(form);
  // Example: cycles 5, done 2 and ran 4, with the port open and the line up, give "only 2 of 5
  // acquisition cycles completed within the time-out (2 more ran with the link down)".
  if (ran == 0) {
    err << "no acquisition cycle completed" << within << '\n';
  } else if (done == 0) {
    err << "no acquisition cycle with the link up" << within << " (" << ran
        << (ran == 1 ? " cycle" : " cycles") << " ran with the link down)\n";
  } else {
    err << "only " << done << " of " << o.cycles << " acquisition cycles completed" << within;
    if (ran > done) err << " (" << ran - done << " more ran with the link down)";
    err << '\n';
  }
  // The link's own diagnosis, when it has one, follows on a line of its own.
  const std::string reason = form.Link().Diagnostics().Reason(s.LanguageIndex);
  if (!reason.empty()) err << reason << '\n';
  return kExitFailed;
}

}  // namespace vixa::cli
