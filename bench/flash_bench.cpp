// A full programming session of a 256 KiB application against the simulated C2000 target on a
// pseudo-terminal, with the target paced at the line rate, at 115200 and 256000 bit/s. Prints
// the application transfer's bytes per second as a share of what the line carries (rate / 10 for
// 8N1); the goal is 95 % or more, i.e. the link keeps the line busy. Then the logo upload's tick
// count against the least its block protocol allows.
//
// Run: build/flash_bench
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "boot_table.h"
#include "c2000_target.h"
#include "firmware/dsp_programmer.h"
#include "firmware/logo_upload.h"
#include "firmware/tcomm.h"
#include "platform/pty.h"
#include "sim_logo.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                           static_cast<std::streamsize>(b.size()));
}

// One session; returns the share of the line rate (0 when the run failed).
double Session(const fs::path& dir, int baud, std::size_t appBytes) {
  auto pty = vixa::platform::OpenPty();
  vixa::sim::SimC2000 target(pty.master, [&pty] { return vixa::platform::PtyBaud(pty); });
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> received{0};
  Clock::time_point first{}, last{};
  std::thread sim([&] {
    while (!stop.load()) {
      target.Step(5);
      const std::size_t n = target.ApplicationBytes();
      if (n > 0 && received.load() == 0) first = Clock::now();
      if (n != received.load()) last = Clock::now();
      received.store(n);
    }
  });

  vixa::TComm comm;
  vixa::DspProgrammer prog(comm, 1);
  comm.OnReceiveData = [&](const std::uint8_t* b, std::uint16_t n) { prog.Comm1ReceiveData(b, n); };
  prog.port = pty.slavePath;
  prog.kernelDir = dir.string();
  for (std::size_t i = 0; i < vixa::kProgramBaudRates.size(); ++i)
    if (vixa::kProgramBaudRates[i] == baud) prog.baudItem = static_cast<int>(i);
  prog.SelectFile((dir / "app.bin").string());
  prog.ButtonProgramClick();
  auto nextSecond = Clock::now() + std::chrono::seconds(1);
  const auto limit = Clock::now() + std::chrono::seconds(120);
  while (prog.Outcome() == vixa::ProgOutcome::Running && Clock::now() < limit) {
    comm.WaitNotification(20);
    comm.Pump();
    if (Clock::now() >= nextSecond) {
      nextSecond += std::chrono::seconds(1);
      if (prog.TimerProgramOn()) prog.TimerProgramTimer();
      prog.TimerProgCntTimer();
    }
  }
  stop = true;
  sim.join();
  comm.CloseLink();
  vixa::platform::ClosePty(pty);
  if (prog.Outcome() != vixa::ProgOutcome::Pass) {
    std::printf("  %d bit/s: the run did not pass\n", baud);
    return 0;
  }
  const double seconds = std::chrono::duration<double>(last - first).count();
  // The first byte's arrival starts the clock, so count the bytes after it.
  const double bytesPerSecond = static_cast<double>(received.load() - 1) / seconds;
  const double share = bytesPerSecond / (baud / 10.0);
  std::printf("  %6d bit/s: %zu application bytes in %.2f s = %.0f B/s, %.1f %% of the line\n",
              baud, received.load(), seconds, bytesPerSecond, share * 100.0);
  return share;
}

double LogoShare() {
  struct Port : vixa::SerialPort {
    vixa::sim::SimLogoDisplay display;
    vixa::Bytes rx;
    bool Open(const std::string&, int) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    void SetBaud(int) override {}
    void Write(const vixa::Bytes& d) override {
      const auto r = display.Take(d.data(), d.size());
      rx.insert(rx.end(), r.begin(), r.end());
    }
    vixa::Bytes Read(std::size_t max) override {
      const std::size_t n = std::min(max, rx.size());
      vixa::Bytes out(rx.begin(), rx.begin() + static_cast<long>(n));
      rx.erase(rx.begin(), rx.begin() + static_cast<long>(n));
      return out;
    }
    void Purge() override { rx.clear(); }
    vixa::PortEvents Pump() override { return {}; }
  } port;
  vixa::LogoTransfer t(port);
  const auto image = vixa::BuildLogoImage(std::vector<std::uint8_t>(9595, 0x3C));
  t.Begin(image);
  long ticks = 0;
  while (t.LogoStep() != 0 && ticks < 100000) {
    t.Tick();
    ++ticks;
  }
  // Least the protocol allows: start (send, 30 waits, check), per block (send, 10 waits, check),
  // the last progress step with its 10 waits, end (send, check).
  const long blocks = static_cast<long>((image.size() + 255) / 256);
  const long minimum = 32 + blocks * 12 + 11 + 2;
  std::printf("  logo: %zu image bytes in %ld ticks of 50 ms (least possible %ld): %.1f %%\n",
              image.size(), ticks, minimum, 100.0 * minimum / ticks);
  return t.End() == vixa::LogoEnd::Done ? static_cast<double>(minimum) / ticks : 0;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("flash_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  WriteFile(dir / "Flash28035_All_API.bin", vixa::sim::BuildSimKernel("Flash28035_All_API"));
  auto app = vixa::sim::BuildBootTableOfSize(256 * 1024 - 64, 11);
  vixa::SwapNibbles67(app);
  WriteFile(dir / "app.bin", app);
  std::printf("DSP programming, %zu-byte application, target paced at the line rate:\n", app.size());
  bool ok = true;
  for (int baud : {115200, 256000}) ok = Session(dir, baud, app.size()) >= 0.95 && ok;
  ok = LogoShare() >= 0.95 && ok;
  fs::remove_all(dir);
  std::printf(ok ? "goal met (95 %% or more)\n" : "goal NOT met\n");
  return ok ? 0 : 1;
}
