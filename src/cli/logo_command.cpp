/*
 * Parses the logo arguments and runs an upload. The password is checked against the stored
 * settings and the picture file is read before any port is touched. The run then connects, waits
 * for one acquisition cycle, starts a LogoSession with the second port and ticks it every 50 ms
 * until its upgrade timer stops or the limit passes. Exit codes keep apart argument, password and
 * picture problems (kExitUsage), link or time-out failures (kExitFailed) and a display that did
 * not take the picture (kExitNotTaken).
 */
#include "cli/logo_command.h"


#include "firmware/logo_session.h"
#include "shell/app_settings.h"
#include "shell/main_form.h"
#include "shell/password_store.h"
#include "texts/branding.h"

namespace vixa::cli {

namespace {
// Period of the upload loop in RunLogo.
constexpr int kTickMs = 50;
}

// There are no positional arguments: every argument is paired with the next one, and pairs not
// handled here go to ParseLinkOptions.
std::optional<LogoOptions> ParseLogoOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  LogoOptions o;
  std::vector<std::string> link;
  bool passwordGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--file") {
      o.file = v;
    } else if (a == "--password") {
      if (!TakePasswordOption(v, o.monitor.password, error)) return std::nullopt;
      passwordGiven = true;
    } else if (a == "--cycles" || a == "--format" || a == "--set") {
      error = "unknown option: " + a;
      return std::nullopt;
    } else {
      link.push_back(a);
      link.push_back(v);
    }
  }
  const auto parsed = ParseLinkOptions("logo", link, error);
  if (!parsed) return std::nullopt;
  // The monitor options from ParseLinkOptions replace the whole struct, so the password is saved
  // first and put back after.
  const std::string password = o.monitor.password;
  o.monitor = parsed->monitor;
  o.monitor.password = password;
  if (o.file.empty()) {
    error = "logo needs --file PICTURE.logo";
    return std::nullopt;
  }
  // The environment is asked only when no --password was given.
  if (!passwordGiven && !PasswordFromEnvironment("logo", o.monitor.password, error))
    return std::nullopt;
  return o;
}

int RunLogo(const LogoOptions& o, MonitorIo io, SerialPort& comPort2, std::ostream& out,
            std::ostream& err) {
  // The programming page's password panel guards the update sheet.
  AppSettings settings(o.monitor.settingsFile, kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  if (!passwords.Accepts(o.monitor.password)) {
    err << "wrong password: the programming page stays closed\n";
    return kExitUsage;
  }
  // A picture that cannot be sent ends the run with 2 before any connection is made.
  const LogoFile file = ReadLogoFile(o.file);
  if (file.end != LogoFileEnd::Ok) {
    err << o.file << ": "
        << (file.end == LogoFileEnd::TooLarge ? std::string("more than 9595 picture bytes")
            : file.end == LogoFileEnd::NoData ? std::string("no picture bytes")
                                              : "cannot be read: " + file.reason)
        << '\n';
    return kExitUsage;
  }

  MainForm form(&io.port);
  AppState& s = form.State();
  const int connected = ConnectForm(form, o.monitor, io, err);
  if (connected != kExitOk) return connected;
  int cycles = 0;
  form.onCycleEnded = [&] {
    if (s.link.LinkOk && !form.Link().AutoDetectPending()) ++cycles;
  };
  if (!RunTicks(form, io, o.monitor.timeoutSeconds, [&] { return cycles > 0; }, err)) {
    err << "no acquisition cycle" << WaitEndText(form) << '\n';
    return kExitFailed;
  }

  LogoSession logo(form.Link(), comPort2);
  const LogoClickEnd click = logo.ButtonUpLogoClick(o.file);
  for (const auto& m : logo.TakeMessages()) err << m << '\n';
  if (click != LogoClickEnd::Started) return kExitUsage;

  // The limit is the time-out plus 60 s: with 10 s, the loop gives up 70 000 ms after this point.
  const std::int64_t limit =
      io.clock.NowMs() + static_cast<std::int64_t>(o.monitor.timeoutSeconds * 1000.0) + 60000;
  std::int64_t next = io.clock.NowMs() + kTickMs;
  int shown = -1;
  while (logo.TimerUpgradeOn() && io.clock.NowMs() < limit) {
    io.clock.WaitUntil(next, form);
    next += kTickMs;
    // When the loop falls more than ten ticks (500 ms) behind, the schedule restarts from now
    // instead of running the missed ticks back to back.
    if (io.clock.NowMs() > next + 10 * kTickMs) next = io.clock.NowMs() + kTickMs;
    // The form is ticked only while its timer is enabled; the upload timer is ticked on every
    // pass.
    if (s.Timer1Enabled) form.PumpAndTick();
    logo.TimerUpgradeTimer();
    if (logo.Progress() != shown) shown = logo.Progress();
  }
  for (const auto& m : logo.TakeMessages()) err << m << '\n';
  // Still running here means the loop stopped on the limit.
  if (logo.TimerUpgradeOn()) {
    err << "the upload did not end within the time-out\n";
    return kExitFailed;
  }
  // A failed hand-over is checked before the result and gives 1, not 3.
  if (logo.HandOverFailed()) return kExitFailed;
  if (logo.Result() != LogoEnd::Done) return kExitNotTaken;
  out << "logo: " << logo.ImageBytes() << " bytes acknowledged\n";
  return kExitOk;
}

}  // namespace vixa::cli
