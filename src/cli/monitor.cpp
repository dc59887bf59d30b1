#include "cli/monitor.h"

#include <poll.h>

#include <chrono>
#include <thread>

#include "cli/report.h"
#include "texts/link_texts.h"
#include "platform/serial_enum.h"
#include "platform/termios_port.h"
#include "shell/main_form.h"

namespace vixa::cli {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::milliseconds(50);

void PrintMessages(MainForm& form, std::ostream& err) {
  for (const auto& m : form.Ui().TakeMessages()) err << m.text << '\n';
  err.flush();
}

// Waits until `deadline`, taking in port data as it arrives (the received-characters and LF
// notifications of the window's event loop).
void WaitForTick(MainForm& form, Clock::time_point deadline, bool& watchPort) {
  for (;;) {
    const auto now = Clock::now();
    if (now >= deadline) return;
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1);
    const int fd = form.State().PortOpen() ? form.State().ComPort1->Handle() : -1;
    if (fd < 0 || !watchPort) {
      std::this_thread::sleep_until(deadline);
      return;
    }
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, ms);
    if (r > 0) {
      const PortEvents ev = form.PumpComPort1();
      // A device that vanished reports its error for ever; stop watching it so the loop does
      // not spin. The scheduler keeps trying and the link falls to "not Connected".
      if (ev.failed || (ev.received == 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))) {
        watchPort = false;
      }
    }
  }
}

}  // namespace

int ListPorts(std::ostream& out) {
  for (const auto& p : platform::EnumSerialPorts()) out << p << '\n';
  return kExitOk;
}

int RunMonitor(const MonitorOptions& o, std::ostream& out, std::ostream& err) {
  platform::TermiosPort port;
  MainForm form(&port);
  AppState& s = form.State();
  s.enumPorts = platform::EnumSerialPorts;
  s.LanguageIndex = o.language >= 0 ? o.language : GuiStartupLanguage();
  form.Create();

  UiModel& ui = form.Ui();
  ui["ComboBoxUpsType"].itemIndex = o.typeItem;
  ui["ComboBoxProto"].itemIndex = o.proto;
  ui["EditUpsAddr"].caption = o.addressText;
  ui["ComboBox1"].itemIndex = o.baudItem;
  ui["ComboBox2"].caption = o.port;

  form.ButtonConnectClick();
  const auto messages = ui.TakeMessages();
  for (const auto& m : messages) err << m.text << '\n';
  if (!s.PortOpen()) {
    const std::string wrongAddress = WrongAddressText().Str(s.LanguageIndex);
    for (const auto& m : messages) {
      if (m.text == wrongAddress) return kExitUsage;
    }
    return kExitFailed;
  }

  int done = 0;
  form.onCycleEnded = [&] {
    if (!s.link.LinkOk) return;
    ++done;
    if (o.format == OutputFormat::Json) {
      WriteJsonReport(form, out);
    } else {
      WriteTextReport(form, done, out);
    }
    out.flush();
  };

  const auto start = Clock::now();
  const auto limit = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(o.timeoutSeconds));
  auto next = start + kTick;
  bool watchPort = true;
  while (done < o.cycles) {
    if (Clock::now() >= limit) break;
    WaitForTick(form, next, watchPort);
    next += kTick;
    // After a stall (suspended process) run the missed ticks at once rather than in a burst.
    if (Clock::now() > next + 10 * kTick) next = Clock::now() + kTick;
    form.Timer1Timer();
    PrintMessages(form, err);
    if (!s.PortOpen()) break;  // e.g. an unknown UPS type code ended the connection
  }
  if (done >= o.cycles) return kExitOk;
  if (done == 0) {
    err << "no acquisition cycle completed" << (s.PortOpen() ? " within the time-out" : "") << '\n';
  } else {
    err << "only " << done << " of " << o.cycles << " acquisition cycles completed within the "
        << "time-out\n";
  }
  return kExitFailed;
}

}  // namespace vixa::cli
