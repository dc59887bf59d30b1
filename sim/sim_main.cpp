// upsvixa-sim: a simulated UPS on a pseudo-terminal (default) or a real serial device.
//
// With a pseudo-terminal the slave path is the first line written to standard output (flushed
// at once): that line is the readiness signal, and the path is what the program opens as its
// serial port. SIGTERM or SIGINT end it cleanly.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/baud_linux.h"
#include "platform/pty.h"
#include "sim_pose.h"
#include "c2000_target.h"
#include "sim_server.h"
#include "sim_ups.h"

namespace {

// Set by the SIGTERM, SIGINT and SIGHUP handler and polled between steps of both the UPS and the
// C2000 serving loops.
std::atomic<bool> g_stop{false};

// Only stores the flag; the loops notice it after their current step.
extern "C" void OnStopSignal(int) { g_stop.store(true); }

// Printed to standard output for --help (exit 0), or to standard error after an argument error
// (exit 2).
constexpr const char* kUsage =
    "usage: upsvixa-sim [options]\n"
    "A simulated UPS answering the monitoring protocol (ASCII or RTU framing, as each request\n"
    "arrives). By default it creates a pseudo-terminal and prints its slave path as the first\n"
    "line of standard output.\n"
    "\n"
    "  --port DEV         serve the serial device DEV instead of a pseudo-terminal\n"
    "  --addr N           slave address 1..254 (default 1)\n"
    "  --baud N           answer only requests sent at N bit/s (default: any rate);\n"
    "                     with --port also the device's rate (default 9600)\n"
    "  --type CODE        UPS type code in register 78, 1..9 (default 1)\n"
    "  --ups-type N       the same given as the program's UPS type 0..8\n"
    "  --modular          a modular UPS: modules 1..4, module 3 with a fan-fail flag\n"
    "  --modules MASK     present modules as a bit mask (hex 0x.. or decimal; bit 0 = module 1)\n"
    "  --deterministic    fixed documented values (default)\n"
    "  --demo             values that move like a real UPS's (mains sags and failures, battery\n"
    "                     discharge, module alarms)\n"
    "  --seed N           random sequence of --demo (default 1)\n"
    "  --fail MODE        misbehave: silent, wrong-address, bad-checksum or exception\n"
    "  --fail refuse-write=REG[,REG...]  writes to these registers are echoed but not stored\n"
    "  --fail no-echo=REG[,REG...]       writes to these registers are lost: no store, no echo\n"
    "  --fail hangup-after=N[@FUNC]  hang up after N bytes sent (a reply may be cut): the line\n"
    "                     is closed and the program exits 0, as a UPS switched off or a USB\n"
    "                     adapter pulled would leave it. With @FUNC the bytes are counted from\n"
    "                     the reply to the first request of function code FUNC (hex 0x.. or\n"
    "                     decimal), e.g. hangup-after=17@0x10 right after the first write's\n"
    "                     echo (ASCII)\n"
    "  --fail silent-after=N[@FUNC]  stop answering after N bytes sent, counted the same way (a\n"
    "                     reply may be cut); the line stays open and requests are still read\n"
    "  --fail-block START:N  the first N replies to block reads starting at register START\n"
    "                     have a bad checksum (repeatable)\n"
    "  --history N        hold N history events (0..2000) of mixed codes, actions and\n"
    "                     sub-indexes, stamped as the UPS type stamps them\n"
    "  --scodes N         hold N maintenance-code records (0..255)\n"
    "  --fail garble-history=N  every reply for history record N has a bad checksum\n"
    "  --fail garble-scode=N    every reply for maintenance-code record N has a bad checksum\n"
    "  --unanswered FUNC  never answer function code FUNC (hex 0x.. or decimal; repeatable)\n"
    "  --wrong-rate MODE  reply to requests at another rate than --baud: garbage (default)\n"
    "                     or silent\n"
    "  --setting REG=VALUE  holds VALUE in settings register REG 301..480 (hex 0x.. or decimal;\n"
    "                     repeatable), e.g. --setting 329=0x0002 for a single-phase output\n"
    "  --mains-fail       start with a mains failure (input failed, battery discharging)\n"
    "  --batt-low         start with the battery voltage low\n"
    "  --mains-fail-after S  pose the mains failure S seconds after start\n"
    "                     While running, SIGUSR1 switches the mains failure on and off and\n"
    "                     SIGUSR2 the low battery.\n"
    "  --pose STATE       supply state at start: normal, mains-failure, bypass, maintenance,\n"
    "                     self-aging (deterministic values; --demo moves them again)\n"
    "  --pose-at S:STATE  the supply state from second S on (repeatable)\n"
    "  --pose-cycle S     every supply state in turn, S seconds each, for ever\n"
    "  --event NAME[=0|1] raise (or clear with =0) the UPS event of status register NAME,\n"
    "                     e.g. Epo, InputFail, Unit3InverterFail, BatteryConnected (repeatable)\n"
    "  --event-at S:NAME[=0|1]  the same from second S on (repeatable)\n"
    "  --logo-display N   display type reported to a logo upload (default 1; 1 and 2 are known)\n"
    "  --help             this text\n"
    "\n"
    "upsvixa-sim --c2000 [options]: a simulated TI C2000 target on the programming line instead\n"
    "(boot ROM at 38400 bit/s, a flash kernel, the application's checksum line).\n"
    "  --fail MODE        no-echo, bad-keys, wrong-id, stall, wrong-checksum or flash-failure\n"
    "  --keys K0,..,K7    the code-security keys the target holds (default FFFF each)\n"
    "  --ids I0,..,I7     the target IDs (default FFFF each)\n"
    "  --unpaced          move bytes as fast as the line takes them (no line-rate pacing)\n"
    "  --write-kernels DIR  write the simulated target's kernel files into DIR and end\n"
    "  --write-demo-app FILE  write a demonstration application file (BYTES long, default\n"
    "                     16384, with --app-bytes BYTES) in its stored form and end\n";

// Base 0 lets strtoll take 0x.. as hex, a leading 0 as octal and anything else as decimal; the
// whole text must be consumed and lie in lo..hi inclusive. "0x10" in 1..255 gives 16, "12abc"
// fails, null or empty fails, and out is left unchanged on failure.
bool ParseInt(const char* text, long long lo, long long hi, long long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 0);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Counters rather than flags, so two quick SIGUSR1 signals toggle the mains failure twice (net
// unchanged) instead of being merged into one.
std::atomic<int> g_toggleMains{0};
std::atomic<int> g_toggleBattery{0};

// Installed for SIGUSR1 and SIGUSR2; only bumps a counter, and Serve applies the change.
void OnPoseSignal(int sig) {
  if (sig == SIGUSR1) ++g_toggleMains;
  if (sig == SIGUSR2) ++g_toggleBattery;
}

// Serves until stopped, posing the mains failure and the low battery as the signals and
// --mains-fail-after ask.
bool Serve(vixa::sim::SimServer& server, vixa::sim::SimUps& ups, bool mainsFail, bool battLow,
           int mainsFailAfter) {
  // --mains-fail-after is measured from when serving starts, after the line is open, not from
  // process start.
  const auto start = std::chrono::steady_clock::now();
  while (!g_stop) {
    // Setting mainsFailAfter to -1 makes this fire once; mainsFail is set too, so a later SIGUSR1
    // toggles the failure off rather than on again.
    if (mainsFailAfter >= 0 &&
        std::chrono::steady_clock::now() - start >= std::chrono::seconds(mainsFailAfter)) {
      mainsFailAfter = -1;
      mainsFail = true;
      ups.PoseMainsFailure(true);
    }
    // Each pending signal flips the state once, and the counter is drained to zero.
    for (; g_toggleMains > 0; --g_toggleMains) {
      mainsFail = !mainsFail;
      ups.PoseMainsFailure(mainsFail);
    }
    for (; g_toggleBattery > 0; --g_toggleBattery) {
      battLow = !battLow;
      ups.PoseLowBattery(battLow);
    }
    // Timers and signals are looked at only between server steps. A false Step ends serving with
    // false, and main then asks HungUpOnPurpose whether that was a deliberate hang-up.
    if (!server.Step(50)) return false;
  }
  // Reached only when a stop signal arrived.
  return true;
}

// --fail hangup-after: the server stopped at the byte asked for; the caller closes the line.
// A hang-up flushes what the other side has not read yet; the bytes sent are given a moment to
// get there first, as they would on a line that is cut after the UPS's last reply.
bool HungUpOnPurpose(const vixa::sim::SimServer& server) {
  // Not a deliberate hang-up: the caller treats the stop as a line failure.
  if (!server.HungUp()) return false;
  std::fprintf(stderr, "upsvixa-sim: hanging up after %lld bytes sent\n", server.BytesSent());
  // The pause comes before the caller closes the line, so the last reply is not flushed away
  // unread.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return true;
}

// Supply state `k` of the cycle at `at`, and the next one `seconds` later.
void ScheduleCycle(vixa::sim::SimUps& ups, double at, std::size_t k, double seconds) {
  using vixa::sim::SupplyStateNames;
  // Each callback poses state k and schedules the next one `seconds` later, so the cycle never
  // ends. k wraps modulo the number of names: with 5 seconds, state k takes effect at second 5k.
  // The error text is ignored because every name comes from the list itself.
  ups.At(at, [k, at, seconds](vixa::sim::SimUps& u) {
    std::string ignored;
    const auto& names = SupplyStateNames();
    vixa::sim::PoseSupplyState(u, names[k % names.size()], ignored);
    std::fprintf(stderr, "upsvixa-sim: supply state %s\n",
                 std::string(names[k % names.size()]).c_str());
    ScheduleCycle(u, at + seconds, k + 1, seconds);
  });
}

// An error goes to standard error with the usage text and returns 2; no error prints the usage to
// standard output and returns 0.
int Usage(const char* error) {
  if (error) {
    std::fprintf(stderr, "upsvixa-sim: %s\n", error);
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::fputs(kUsage, stdout);
  return 0;
}

// A real serial device, raw 8N1 at `baud`, non-blocking. -1 on failure (message printed).
int OpenDevice(const std::string& path, int baud) {
  // Non-blocking, so the server's reads and writes return at once; O_NOCTTY keeps the device from
  // becoming the process's controlling terminal.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "upsvixa-sim: %s: %s\n", path.c_str(), std::strerror(errno));
    return -1;
  }
  termios tio{};
  // tcgetattr fails on anything that is not a terminal, which is reported as such.
  if (::tcgetattr(fd, &tio) != 0) {
    std::fprintf(stderr, "upsvixa-sim: %s: not a terminal\n", path.c_str());
    ::close(fd);
    return -1;
  }
  ::cfmakeraw(&tio);
  // CLOCAL ignores the modem lines and CREAD enables the receiver; clearing CSTOPB, PARENB and
  // CRTSCTS gives one stop bit, no parity and no hardware flow control.
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // VMIN 0 with VTIME 0: a read returns at once with whatever has arrived, possibly nothing.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  // The exact rate is set after the raw attributes; if either step fails the descriptor is closed
  // before returning -1.
  if (::tcsetattr(fd, TCSANOW, &tio) != 0 || vixa::platform::SetExactBaud(fd, baud) != 0) {
    std::fprintf(stderr, "upsvixa-sim: %s: cannot set %d bit/s raw\n", path.c_str(), baud);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// Requires exactly eight comma-separated fields of four characters each: the check on the comma
// demands one after each of the first seven fields and none after the eighth, so nine fields fail
// at the eighth and seven fail at the seventh.
static bool ParseWords(const char* text, std::array<std::string, 8>& into) {
  const std::string s = text ? text : "";
  std::size_t from = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t comma = s.find(',', from);
    if ((comma == std::string::npos) != (i == 7)) return false;
    into[i] = s.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (into[i].size() != 4) return false;
    from = comma + 1;
  }
  return true;
}

// argv[1] is --c2000, so options start at index 2. The two write options do their work and return
// before any pseudo-terminal is opened.
static int RunC2000(int argc, char** argv) {
  using namespace vixa::sim;
  C2000Options options;
  for (int i = 2; i < argc; ++i) {
    const std::string opt = argv[i];
    // v is the next argument or null; options that take a value skip it with ++i.
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (opt == "--fail") {
      bool ok = false;
      options.fail = C2000FailFromName(v ? v : "", ok);
      if (!ok) return Usage("--fail needs no-echo, bad-keys, wrong-id, stall, wrong-checksum or flash-failure");
      ++i;
    } else if (opt == "--keys" || opt == "--ids") {
      if (!ParseWords(v, opt == "--keys" ? options.keys : options.ids))
        return Usage("--keys / --ids need eight 4-digit words, comma-separated");
      ++i;
    } else if (opt == "--write-demo-app") {
      if (!v || !*v) return Usage("--write-demo-app needs a file name");
      long long size = 16384;
      // Only an --app-bytes after the file name is seen here, because the option loop returns from
      // this branch; one placed earlier is just skipped by the --app-bytes branch. The range is
      // 16..4194304 (4 << 20).
      for (int j = i + 2; j + 1 < argc; ++j)
        if (std::string(argv[j]) == "--app-bytes" && !ParseInt(argv[j + 1], 16, 4 << 20, size))
          return Usage("--app-bytes needs 16..4194304");
      auto bytes = BuildBootTableOfSize(static_cast<std::size_t>(size), 1);
      // Stored form: the nibbles 6 and 7 of every byte swapped.
      for (auto& b : bytes) {
        // The nibble values 6 and 7 trade places and the rest stay as they are: 0x67 becomes 0x76,
        // 0x6A becomes 0x7A, and 0x12 is unchanged.
        auto swap = [](unsigned n) { return n == 6 ? 7u : n == 7 ? 6u : n; };
        b = static_cast<std::uint8_t>((swap(b >> 4) << 4) | swap(b & 15u));
      }
      // A file that cannot be opened or a short write is reported and ends with 1.
      FILE* f = std::fopen(v, "wb");
      if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        if (f) std::fclose(f);
        std::fprintf(stderr, "upsvixa-sim: cannot write %s\n", v);
        return 1;
      }
      std::fclose(f);
      return 0;
    } else if (opt == "--app-bytes") {
      // Skips the value; --write-demo-app reads it itself.
      ++i;  // taken by --write-demo-app
    } else if (opt == "--unpaced") {
      options.paced = false;
    } else if (opt == "--write-kernels") {
      if (!v || !*v) return Usage("--write-kernels needs a directory");
      // Writes one NAME.bin per kernel into DIR. The first failure ends with 1 and leaves the
      // files already written in place.
      for (const char* name : {"Flash28035_All_API", "Flash28035_API", "Flash2812_API",
                               "Flash28232_API", "Flash28335_API", "Flash28062_API"}) {
        const auto bytes = BuildSimKernel(name);
        const std::string path = std::string(v) + "/" + name + ".bin";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
          if (f) std::fclose(f);
          std::fprintf(stderr, "upsvixa-sim: cannot write %s\n", path.c_str());
          return 1;
        }
        std::fclose(f);
      }
      return 0;
    } else {
      return Usage(("unknown option " + opt).c_str());
    }
  }
  // SIGHUP also stops cleanly, so closing the terminal the simulator runs in ends it like SIGTERM.
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
  // OpenPty reports failure by throwing; the message is printed and the exit code is 1.
  vixa::platform::Pty pty;
  try {
    pty = vixa::platform::OpenPty();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "upsvixa-sim: %s\n", e.what());
    return 1;
  }
  // The slave path, flushed at once, is the readiness line the caller waits for.
  std::printf("%s\n", pty.slavePath.c_str());
  std::fflush(stdout);
  // The target reads the pseudo-terminal's rate through this callable each time it needs it; pty
  // is captured by reference and is closed only after the loop ends.
  SimC2000 target(pty.master, [&pty] { return vixa::platform::PtyBaud(pty); }, options);
  bool ok = true;
  while (!g_stop.load() && ok) ok = target.Step(50);
  // Exit 0 after a stop signal, 1 if a step failed.
  vixa::platform::ClosePty(pty);
  return ok ? 0 : 1;
}

// --c2000 selects the C2000 target only as the very first argument; elsewhere it is an unknown
// option.
int main(int argc, char** argv) {
  using namespace vixa::sim;
  if (argc > 1 && std::string(argv[1]) == "--c2000") return RunC2000(argc, argv);
  // Options are collected first and applied after the SimUps is built, since most of them need the
  // UPS object.
  SimUpsConfig config;
  std::string port;
  bool modular = false;
  // Optional so that --modules replaces the --modular mask whatever their order on the command
  // line.
  std::optional<std::uint32_t> modules;
  // Pairs of start register and number of replies to spoil.
  std::vector<std::pair<std::uint16_t, int>> failBlocks;
  std::vector<std::pair<int, std::uint16_t>> settings;
  std::vector<std::uint8_t> unanswered;
  std::vector<std::uint16_t> refusedWrites;
  std::vector<std::uint16_t> unechoedWrites;
  bool mainsFail = false;
  bool battLow = false;
  int mainsFailAfter = -1;
  // Supply states and events by name, with the second they take effect (0: at start).
  std::vector<std::pair<double, std::string>> poses;
  std::vector<std::pair<double, std::string>> events;
  double poseCycle = 0;
  // Pairs of function code and record number to garble.
  std::vector<std::pair<std::uint8_t, std::uint16_t>> garbled;
  // -1 means not asked for; 0 asks for an empty history.
  int historyCount = -1;
  int scodeCount = -1;
  vixa::sim::SimServerOptions serverOptions;

  for (int i = 1; i < argc; ++i) {
    const std::string opt = argv[i];
    // Advances i past the value it returns, so an option consumes its argument; at the end of argv
    // it returns null, which ParseInt and the null checks reject.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long long n = 0;
    if (opt == "--help" || opt == "-h") {
      return Usage(nullptr);
    } else if (opt == "--port") {
      const char* v = value();
      if (!v || !*v) return Usage("--port needs a device path");
      port = v;
    } else if (opt == "--addr") {
      if (!ParseInt(value(), 1, 254, n)) return Usage("--addr needs 1..254");
      config.address = static_cast<std::uint8_t>(n);
    } else if (opt == "--baud") {
      if (!ParseInt(value(), 50, 4000000, n)) return Usage("--baud needs a rate in bit/s");
      config.heldBaud = static_cast<int>(n);
    } else if (opt == "--type") {
      if (!ParseInt(value(), 1, 9, n)) return Usage("--type needs a type code 1..9");
      config.typeCode = static_cast<int>(n);
    } else if (opt == "--ups-type") {
      if (!ParseInt(value(), 0, 8, n)) return Usage("--ups-type needs a UPS type 0..8");
      config.typeCode = CodeForUpsType(static_cast<int>(n));
    } else if (opt == "--modular") {
      modular = true;
    } else if (opt == "--modules") {
      // At most 30 bits set (0x3FFFFFFF).
      if (!ParseInt(value(), 0, 0x3FFFFFFF, n)) return Usage("--modules needs a 30-bit mask");
      modules = static_cast<std::uint32_t>(n);
    } else if (opt == "--deterministic") {
      config.mode = SimMode::Deterministic;
    } else if (opt == "--demo") {
      config.mode = SimMode::Demo;
    } else if (opt == "--seed") {
      if (!ParseInt(value(), 0, 0x7FFFFFFFFFFFFFFFLL, n)) return Usage("--seed needs a number");
      config.seed = static_cast<std::uint64_t>(n);
    } else if (opt == "--fail") {
      const char* v = value();
      const std::string mode = v ? v : "";
      const auto eq = mode.find('=');
      // The prefix before '=' picks the function code whose replies for record N are garbled;
      // continue skips the plain mode names below.
      if (eq != std::string::npos &&
          (mode.compare(0, eq, "garble-history") == 0 || mode.compare(0, eq, "garble-scode") == 0)) {
        if (!ParseInt(mode.c_str() + eq + 1, 1, 0xFFFF, n))
          return Usage("--fail garble-history / garble-scode need a record number 1..65535");
        garbled.emplace_back(mode.compare(0, eq, "garble-history") == 0 ? vixa::kFuncHislog
                                                                         : vixa::kFuncSCode,
                             static_cast<std::uint16_t>(n));
        continue;
      } else if (eq != std::string::npos &&
                 (mode.compare(0, eq, "hangup-after") == 0 ||
                  mode.compare(0, eq, "silent-after") == 0)) {
        // count is the text between '=' and '@', or the rest when there is no '@'.
        // "hangup-after=17@0x10" gives hangupAfterBytes 17 and failFromFunction 16.
        const std::string count = mode.substr(eq + 1, mode.find('@', eq) - eq - 1);
        const auto at = mode.find('@', eq);
        long long function = -1;
        if (!ParseInt(count.c_str(), 0, 0x7FFFFFFFFFFFLL, n) ||
            (at != std::string::npos && !ParseInt(mode.c_str() + at + 1, 1, 0xFF, function)))
          return Usage("--fail hangup-after / silent-after need N[@FUNC]: a byte count and a "
                       "function code");
        (mode.compare(0, eq, "hangup-after") == 0 ? serverOptions.hangupAfterBytes
                                                  : serverOptions.silentAfterBytes) = n;
        // Both hangup-after and silent-after write the same failFromFunction, so the last @FUNC
        // given applies to both.
        if (at != std::string::npos) serverOptions.failFromFunction = static_cast<int>(function);
        continue;
      } else if (eq != std::string::npos) {
        const std::string kind = mode.substr(0, eq);
        // into is picked before kind is checked, but an invalid kind returns before anything is
        // pushed.
        auto& into = kind == "refuse-write" ? refusedWrites : unechoedWrites;
        if (kind != "refuse-write" && kind != "no-echo")
          return Usage("--fail KIND=REG[,REG...] needs refuse-write or no-echo");
        std::string rest = mode.substr(eq + 1);
        // Splits the list at commas: "301,305" stores 301 then 305. An empty field fails ParseInt
        // and stops with the usage text.
        for (std::size_t from = 0;;) {
          const std::size_t comma = rest.find(',', from);
          long long reg = 0;
          if (!ParseInt(rest.substr(from, comma - from).c_str(), 301, 480, reg))
            return Usage("--fail refuse-write / no-echo need registers 301..480, comma-separated");
          into.push_back(static_cast<std::uint16_t>(reg));
          if (comma == std::string::npos) break;
          from = comma + 1;
        }
        continue;
      }
      // The plain mode names; "none" restores normal behaviour though the usage text does not list
      // it.
      if (mode == "silent") config.fail = FailMode::Silent;
      else if (mode == "wrong-address") config.fail = FailMode::WrongAddress;
      else if (mode == "bad-checksum") config.fail = FailMode::BadChecksum;
      else if (mode == "exception") config.fail = FailMode::ExceptionReply;
      else if (mode == "none") config.fail = FailMode::Normal;
      else return Usage("--fail needs silent, wrong-address, bad-checksum or exception");
    } else if (opt == "--history") {
      if (!ParseInt(value(), 0, 2000, n)) return Usage("--history needs a count 0..2000");
      historyCount = static_cast<int>(n);
    } else if (opt == "--scodes") {
      if (!ParseInt(value(), 0, 255, n)) return Usage("--scodes needs a count 0..255");
      scodeCount = static_cast<int>(n);
    } else if (opt == "--fail-block") {
      const char* v = value();
      const std::string text = v ? v : "";
      // START is a register 0..65535 and N a reply count 1..1000000; the option may repeat and
      // each pair is applied in order.
      const auto colon = text.find(':');
      long long start = 0, replies = 0;
      if (colon == std::string::npos ||
          !ParseInt(text.substr(0, colon).c_str(), 0, 0xFFFF, start) ||
          !ParseInt(text.substr(colon + 1).c_str(), 1, 1000000, replies))
        return Usage("--fail-block needs START:N (a register and a reply count)");
      failBlocks.emplace_back(static_cast<std::uint16_t>(start), static_cast<int>(replies));
    } else if (opt == "--unanswered") {
      if (!ParseInt(value(), 1, 0xFF, n)) return Usage("--unanswered needs a function code");
      unanswered.push_back(static_cast<std::uint8_t>(n));
    } else if (opt == "--setting") {
      const char* v = value();
      const std::string text = v ? v : "";
      const auto eq = text.find('=');
      long long reg = 0, word = 0;
      // The register must lie in the settings range 301..480 and the value must fit 16 bits.
      if (eq == std::string::npos || !ParseInt(text.substr(0, eq).c_str(), 301, 480, reg) ||
          !ParseInt(text.substr(eq + 1).c_str(), 0, 0xFFFF, word))
        return Usage("--setting needs REG=VALUE (a register 301..480 and a 16-bit value)");
      settings.emplace_back(static_cast<int>(reg), static_cast<std::uint16_t>(word));
    } else if (opt == "--mains-fail") {
      mainsFail = true;
    } else if (opt == "--batt-low") {
      battLow = true;
    } else if (opt == "--mains-fail-after") {
      // At most one day (86400 seconds).
      if (!ParseInt(value(), 0, 86400, n)) return Usage("--mains-fail-after needs seconds");
      mainsFailAfter = static_cast<int>(n);
    } else if (opt == "--pose" || opt == "--event") {
      const char* v = value();
      // A plain --pose or --event takes effect at second 0.
      if (!v || !*v) return Usage((opt + " needs a name").c_str());
      (opt == "--pose" ? poses : events).emplace_back(0.0, v);
    } else if (opt == "--pose-at" || opt == "--event-at") {
      const char* v = value();
      const std::string text = v ? v : "";
      const auto colon = text.find(':');
      char* end = nullptr;
      // strtod must stop exactly at the colon, and !(at >= 0) also rejects NaN. "12.5:bypass"
      // gives 12.5 and "bypass", while "x:bypass" fails because nothing is parsed.
      const double at = colon == std::string::npos ? -1 : std::strtod(text.c_str(), &end);
      if (colon == std::string::npos || end != text.c_str() + colon || !(at >= 0))
        return Usage((opt + " needs SECONDS:NAME").c_str());
      (opt == "--pose-at" ? poses : events).emplace_back(at, text.substr(colon + 1));
    } else if (opt == "--pose-cycle") {
      const char* v = value();
      char* end = nullptr;
      // The whole text must be a number of at least 1 second.
      poseCycle = v ? std::strtod(v, &end) : 0;
      if (!v || *end != '\0' || !(poseCycle >= 1)) return Usage("--pose-cycle needs seconds >= 1");
    } else if (opt == "--logo-display") {
      // Any byte is accepted and passed on, though only types 1 and 2 are known to the upload.
      if (!ParseInt(value(), 0, 255, n)) return Usage("--logo-display needs 0..255");
      config.logoDisplayType = static_cast<int>(n);
    } else if (opt == "--wrong-rate") {
      const char* v = value();
      const std::string mode = v ? v : "";
      if (mode == "garbage") config.wrongRate = WrongRateReply::Garbage;
      else if (mode == "silent") config.wrongRate = WrongRateReply::Nothing;
      else return Usage("--wrong-rate needs garbage or silent");
    } else {
      return Usage(("unknown option " + opt).c_str());
    }
  }

  // --modules wins over --modular's mask, but --modular still decides the alarm flags below.
  if (modular) config.moduleMask = kModularMask;
  if (modules) config.moduleMask = *modules;
  SimUps ups(config);
  // The alarm module gets its flags only if it is present in the final mask.
  if (modular && ups.ModulePresent(kModularAlarmModule))
    ups.SetModuleFlags(kModularAlarmModule, kModularAlarmFlags);
  for (const auto& [start, replies] : failBlocks) ups.FailNextReplies(start, replies);
  for (std::uint8_t function : unanswered) ups.SetUnanswered(function);
  for (std::uint16_t reg : refusedWrites) ups.SetRefusedWrite(reg);
  for (std::uint16_t reg : unechoedWrites) ups.SetUnechoedWrite(reg);
  for (const auto& [reg, word] : settings) ups.SetSetting(reg, word);
  // The starting poses are set before any scheduled state, so a pose at second 0 overrides them.
  if (mainsFail) ups.PoseMainsFailure(true);
  if (battLow) ups.PoseLowBattery(true);
  // Names are checked now, so a mistake is reported before the line opens.
  for (const auto& [at, name] : poses) {
    std::string error;
    // A throwaway SimUps checks the name so a typo fails here without touching the real UPS; the
    // real pose is scheduled with At, and the lambda holds its own copy of the name.
    SimUps probe;
    if (!PoseSupplyState(probe, name, error)) return Usage(error.c_str());
    ups.At(at, [name](SimUps& u) {
      std::string ignored;
      PoseSupplyState(u, name, ignored);
    });
  }
  for (const auto& [at, name] : events) {
    std::string error;
    SimUps probe;
    if (!PoseEvent(probe, name, error)) return Usage(error.c_str());
    ups.At(at, [name](SimUps& u) {
      std::string ignored;
      PoseEvent(u, name, ignored);
    });
  }
  // The cycle starts at second 0 with the first state and reschedules itself from there.
  if (poseCycle > 0) ScheduleCycle(ups, 0, 0, poseCycle);
  if (historyCount >= 0) {
    // The type code is mapped back to a UPS type for the history stamps; an unknown code
    // (negative) falls back to type 0, and the history uses the same seed as --demo.
    const int type = UpsTypeForCode(ups.TypeCode());
    ups.SetHistory(GenerateHistory(type < 0 ? 0 : type, historyCount, config.seed));
  }
  if (scodeCount >= 0) ups.SetSCodes(GenerateSCodes(scodeCount));
  // Garbling is set up after the history and maintenance codes are loaded.
  for (const auto& [function, record] : garbled) ups.GarbleRecord(function, record);

  // Handlers are installed only after all options are checked, so a usage error exits the ordinary
  // way.
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGHUP, &sa, nullptr);
  // The same sigaction, with its empty mask, is reused with the pose handler.
  sa.sa_handler = OnPoseSignal;
  ::sigaction(SIGUSR1, &sa, nullptr);
  ::sigaction(SIGUSR2, &sa, nullptr);
  // With SIGPIPE ignored, writing to a line the other side closed fails with an error instead of
  // killing the process.
  std::signal(SIGPIPE, SIG_IGN);

  bool ok = true;
  if (!port.empty()) {
    // Without --baud the device runs at 9600 bit/s.
    const int baud = config.heldBaud > 0 ? config.heldBaud : 9600;
    const int fd = OpenDevice(port, baud);
    if (fd < 0) return 1;
    // The device path is printed as the readiness line, as the slave path is for a
    // pseudo-terminal.
    std::printf("%s\n", port.c_str());
    std::fflush(stdout);
    // The rate callable asks the device for its current rate each time it is called.
    SimServer server(ups, fd, [fd] { return vixa::platform::GetExactBaud(fd); }, serverOptions);
    // HungUpOnPurpose runs only when Serve returned false: a deliberate hang-up turns that into
    // success (exit 0), any other stop into failure.
    ok = Serve(server, ups, mainsFail, battLow, mainsFailAfter) || HungUpOnPurpose(server);
    ::close(fd);
  } else {
    vixa::platform::Pty pty;
    try {
      pty = vixa::platform::OpenPty();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "upsvixa-sim: %s\n", e.what());
      return 1;
    }
    std::printf("%s\n", pty.slavePath.c_str());
    std::fflush(stdout);
    // Here the rate comes from the pseudo-terminal, so it follows what the program on the slave
    // side has set.
    SimServer server(ups, pty.master, [&pty] { return vixa::platform::PtyBaud(pty); },
                     serverOptions);
    ok = Serve(server, ups, mainsFail, battLow, mainsFailAfter) || HungUpOnPurpose(server);
    vixa::platform::ClosePty(pty);
  }
  // Reached when the server stopped on its own without a requested hang-up.
  if (!ok) {
    std::fprintf(stderr, "upsvixa-sim: the line failed\n");
    return 1;
  }
  return 0;
}
