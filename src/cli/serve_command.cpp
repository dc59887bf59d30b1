/*
 * Runs the monitor as a long-lived service that keeps polling until a stop is requested.
 * ParseServeOptions takes out the serve-only switches and hands every other argument to the shared
 * link parser. RunServe connects a MainForm and can add three parts: a shutdown scheduler, a NUT
 * server and a metrics server. All three read the form's AppState and a haveData flag, which the
 * form's cycle-end callback sets. One loop then drives everything on a 50 ms tick and a 1 s
 * shutdown tick, and it stops on the stop flag or when the port closes.
 */
#include "cli/serve_command.h"

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "cli/metrics_server.h"
#include "cli/nut_server.h"
#include "platform/serial_enum.h"
#include "platform/termios_port.h"
#include "shell/app_settings.h"
#include "shell/main_form.h"
#include "shell/shutdown.h"
#include "texts/shutdown_texts.h"

namespace vixa::cli {

namespace {

// The main loop's period; the shutdown scheduler's timer runs at the slower period below.
constexpr std::int64_t kTickMs = 50;
constexpr std::int64_t kShutdownTimerMs = 1000;

std::atomic<bool> g_stopServe{false};

// Only stores to the atomic flag; the serve loop reads it through env.stop.
extern "C" void OnServeStop(int) { g_stopServe.store(true); }

// The shutdown settings of VIXA.ini; the defaults without a file. --shutdown is the switch
// itself, so the stored enable box does not matter here.
ShutdownSettings LoadSettings(const std::string& path) {
  // No settings file: a default-constructed ShutdownSettings.
  if (path.empty()) return {};
  AppSettings file(path, 4);
  return ShutdownSettingsLoad(file);
}

}  // namespace

// Returns nullopt with `error` set on the first bad argument; unrecognised arguments are collected
// in order for ParseLinkOptions.
std::optional<ServeOptions> ParseServeOptions(const std::vector<std::string>& args,
                                              std::string& error) {
  ServeOptions o;
  std::vector<std::string> link;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--shutdown") {
      o.shutdown = true;
      continue;
    }
    if (a == "--nut-listen") {
      // The address is optional: without one, the local default.
      if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        o.nutListen = args[++i];
      } else {
        o.nutListen = kNutDefaultListen;
      }
      std::string host;
      int port = 0;
      if (!SplitListen(o.nutListen, host, port)) {
        error = "--nut-listen needs ADDR:PORT, [ADDR]:PORT or PORT";
        return std::nullopt;
      }
      continue;
    }
    if (a == "--metrics-listen") {
      std::string host;
      int port = 0;
      // Unlike --nut-listen, the address is required and is validated before it is consumed.
      if (i + 1 >= args.size() || !SplitListen(args[i + 1], host, port)) {
        error = "--metrics-listen needs ADDR:PORT, [ADDR]:PORT or PORT";
        return std::nullopt;
      }
      o.metricsListen = args[++i];
      continue;
    }
    // These monitor options are refused here rather than passed on to the link parser.
    if (a == "--cycles" || a == "--format" || a == "--timeout") {
      error = "unknown option: " + a;
      return std::nullopt;
    }
    link.push_back(a);
  }
  const auto parsed = ParseLinkOptions("serve", link, error);
  if (!parsed) return std::nullopt;
  // Any result other than a monitor run, such as a help request, is turned into an error.
  if (parsed->kind != ParsedCommand::Monitor) {
    error = "serve takes no --help";
    return std::nullopt;
  }
  o.monitor = parsed->monitor;
  return o;
}

int RunServe(const ServeOptions& o, MonitorIo io, const ServeEnv& env, std::ostream& err) {
  MainForm form(&io.port);
  AppState& s = form.State();
  const int connected = ConnectForm(form, o.monitor, io, err);
  if (connected != kExitOk) return connected;
  err << "serving " << o.monitor.port << '\n';
  err.flush();
  // The images hold a whole acquisition cycle of the live link (not the cleared images of a
  // connect or of an automatic type resolution). Until then NUT clients get stale data.
  bool haveData = false;
  // Runs after each acquisition cycle; the loop below clears haveData as soon as the link drops.
  form.onCycleEnded = [&] { haveData = s.link.LinkOk; };

  const ShutdownSettings settings = LoadSettings(o.monitor.settingsFile);
  ShutdownHost host;
  host.nowMs = [&io] { return io.clock.NowMs(); };
  host.powerOff = env.powerOff ? env.powerOff : [] { return platform::PowerOffPC(); };
  // An explicit query wins. Without one, the platform query is used only when the power-off is
  // also the platform's; an injected power-off with no query leaves canPowerOff empty.
  if (env.canPowerOff) {
    host.canPowerOff = env.canPowerOff;
  } else if (!env.powerOff) {
    host.canPowerOff = [] { return platform::CanPowerOffPC(); };
  }
  host.programDir = env.programDir;
  host.message = [&err](const std::string& m) {
    err << m << '\n';
    err.flush();
  };
  std::unique_ptr<ShutdownScheduler> shutdown;
  ShutdownSwitches switches;
  if (o.shutdown) {
    shutdown = std::make_unique<ShutdownScheduler>(s, form.Link(), host);
    shutdown->ApplySettings(settings);
    // --shutdown is the enable switch; the two delay switches still come from the file.
    switches.CheckBoxShutdownEnable = true;
    switches.CheckBoxUtilityFailUpsShutDelay = settings.CheckBoxUtilityFailUpsShutDelay;
    switches.CheckBoxBattVoltLowUpsShutDelay = settings.CheckBoxBattVoltLowUpsShutDelay;
    err << "PC shutdown on: " << settings.SEUtilityFailShutDelay << " min after a mains failure, "
        << settings.SEBattVoltLowShutDelay << " min after a low battery (UPS types 5, 7, 8)\n";
    err.flush();
  }

  std::unique_ptr<NutProtocol> nut;
  std::unique_ptr<NutServer> nutServer;
  if (!o.nutListen.empty()) {
    std::vector<NutUser> users;
    if (!o.monitor.settingsFile.empty()) {
      AppSettings file(o.monitor.settingsFile, 4);
      users = LoadNutUsers(file);
    }
    // The variables read the protocol's own FSD flag through `nut`, which outlives the server.
    nut = std::make_unique<NutProtocol>(
        NutProtocol::Source{[&s, &haveData] { return !s.link.LinkOk || !haveData; },
                            [&s, &nut] { return NutVariables(s, nut && nut->Fsd()); }},
        users);
    nut->now = [&io] { return io.clock.NowMs(); };
    nut->log = [&err](const std::string& line) { err << line << '\n'; };
    nutServer = std::make_unique<NutServer>(*nut);
    std::string error;
    if (!nutServer->Listen(o.nutListen, error)) {
      err << "NUT: " << error << '\n';
      // A failed listen ends the run before the loop with kExitFailed.
      return kExitFailed;
    }
    err << "NUT: serving UPS " << kNutUpsName << " on " << o.nutListen << " (port "
        << nutServer->Port() << ", " << users.size() << " user(s))\n";
    err.flush();
  }
  bool fsdWas = false;
  std::unique_ptr<MetricsServer> metrics;
  if (!o.metricsListen.empty()) {
    // The metrics treat the link as up only after a full cycle of live data.
    metrics = std::make_unique<MetricsServer>([&s, &form, &nut, &haveData] {
      return MetricsText(s, form.Link().Diagnostics(), s.link.LinkOk && haveData,
                         nut && nut->Fsd());
    });
    metrics->now = [&io] { return io.clock.NowMs(); };
    std::string error;
    if (!metrics->Listen(o.metricsListen, error)) {
      err << "metrics: " << error << '\n';
      return kExitFailed;
    }
    err << "metrics: serving /metrics on " << o.metricsListen << " (port " << metrics->Port()
        << ")\n";
    err.flush();
  }

  const LinkDiagnostics& diag = form.Link().Diagnostics();
  // Baseline taken after connecting, so only losses during serving are reported.
  int lossesSeen = diag.LinkLosses();
  bool linkWas = false;
  bool windowWas = false;
  const std::int64_t start = io.clock.NowMs();
  std::int64_t next = start + kTickMs;
  std::int64_t nextShutdownTick = start + kShutdownTimerMs;
  // With a null env.stop the loop ends only when the port closes.
  while (!(env.stop && env.stop->load())) {
    io.clock.WaitUntil(next, form);
    next += kTickMs;
    // More than ten ticks behind, for example 600 ms late, the schedule restarts at now + 50 ms
    // instead of running the missed ticks back to back.
    if (io.clock.NowMs() > next + 10 * kTickMs) next = io.clock.NowMs() + kTickMs;
    form.PumpAndTick();
    for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
    if (diag.LinkLosses() != lossesSeen) {
      lossesSeen = diag.LinkLosses();
      err << diag.LinkLostReason(s.LanguageIndex) << '\n';
    }
    if (!s.link.LinkOk) haveData = false;
    // Printed once for each rise of haveData, not on every tick.
    if (haveData && !linkWas) err << "link up\n";
    linkWas = haveData;
    if (shutdown && io.clock.NowMs() >= nextShutdownTick) {
      nextShutdownTick += kShutdownTimerMs;
      // The same catch-up rule, with a 10 s threshold, applies to the shutdown timer.
      if (io.clock.NowMs() > nextShutdownTick + 10 * kShutdownTimerMs)
        nextShutdownTick = io.clock.NowMs() + kShutdownTimerMs;
      shutdown->TimerShutdownTimer(switches);
      const TFormCountDown& w = shutdown->CountDown();
      // Reports only when the countdown window appears or disappears.
      if (w.Visible() != windowWas) {
        windowWas = w.Visible();
        if (windowWas) {
          const TShutDown& d = shutdown->Decision();
          int left = d.UtilityFailActive ? d.UtilityCountdown() : d.BattCountdown();
          // With both events active the shorter countdown is shown: utility 120 and battery 45
          // gives 45. The reason printed is still "mains failure".
          if (d.UtilityFailActive && d.BattLowActive)
            left = std::min(d.UtilityCountdown(), d.BattCountdown());
          err << CountDownCaption.Str(s.LanguageIndex) << ": " << left << " s ("
              << (d.UtilityFailActive ? "mains failure" : "low battery") << ")\n";
        } else {
          err << CountDownCaption.Str(s.LanguageIndex) << ": ended\n";
        }
      }
    }
    if (metrics) metrics->Poll();
    if (nutServer) {
      nutServer->Poll();
      // Reported only on the rise of the forced-shutdown flag.
      if (nut->Fsd() && !fsdWas) err << "NUT: forced shutdown set by a primary\n";
      fsdWas = nut->Fsd();
    }
    err.flush();
    // Checked after each tick, so a closed port ends the run with kExitFailed.
    if (!s.PortOpen()) {
      err << "the port was closed\n";
      return kExitFailed;
    }
  }
  err << "stopped\n";
  err.flush();
  return kExitOk;
}

int RunServe(const ServeOptions& o, const std::string& programDir, std::ostream& err) {
  // The handlers are installed before the port opens, so a signal during the connect also stops
  // the loop.
  struct sigaction sa {};
  sa.sa_handler = OnServeStop;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  platform::TermiosPort port;
  auto clock = MakeSteadyClock();
  ServeEnv env;
  env.stop = &g_stopServe;
  env.programDir = programDir;
  return RunServe(o, MonitorIo{port, *clock, platform::EnumSerialPorts}, env, err);
}

}  // namespace vixa::cli
