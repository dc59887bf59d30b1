/*
 * Parses and runs the `flash` subcommand, which programs a DSP through DspProgrammer over a TComm
 * port of its own, outside the UPS link. ParseFlashOptions reads option/value pairs only and
 * checks each value against the programming page's choices. RunFlash checks the password, the
 * application file and the kernel file, configures the programmer as the page would, and starts
 * it. It then runs a loop that waits on the port, pumps received data into the programmer and
 * fires the page's two one-second timers until the outcome leaves Running. Log lines are printed
 * as they are followed by newer ones, and the final outcome becomes the exit code.
 */
#include "cli/flash_command.h"

#include <cctype>
#include <chrono>
#include <cstdlib>

#include "cli/monitor.h"
#include "firmware/dsp_programmer.h"
#include "firmware/tcomm.h"
#include "platform/input_file.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"
#include "texts/local_text.h"

namespace vixa::cli {

namespace {

// Exactly four hexadecimal digits in either case: "FFFF" and "0a1B" pass, "FFF" and "FFFFF" fail.
bool IsHexWord(const std::string& s) {
  if (s.size() != 4) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The first seven words must end at a comma and the eighth must not. A trailing comma, a missing
// comma or a ninth word therefore fails the comma test, and each word must also pass IsHexWord.
bool ParseWords(const std::string& text, std::array<std::string, 8>& into) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t comma = text.find(',', from);
    if ((comma == std::string::npos) != (i == 7)) return false;
    into[i] = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    if (!IsHexWord(into[i])) return false;
    from = comma + 1;
  }
  return true;
}

// Empty when `path` is a regular, non-empty file within the flash file cap; else why not.
std::string FlashFileProblem(const std::string& path) {
  // The file is checked against the size cap first, and a file that passes but has size zero is
  // reported as "empty".
  const platform::InputFileResult r = platform::CheckInputFile(path, kFlashFileMaxBytes);
  if (!r.ok()) return platform::InputFileReason(r, kFlashFileMaxBytes);
  return r.size == 0 ? "empty" : "";
}

// Pass, NoKernel and NoApplication are handled before this is reached; any outcome not listed gets
// the generic text.
const char* OutcomeReason(ProgOutcome o) {
  switch (o) {
    case ProgOutcome::ChecksumDiffers: return "the target reported another checksum";
    case ProgOutcome::NoResponse: return "the target did not answer the autobaud";
    case ProgOutcome::UnlockFailed: return "the target refused the keys or the target IDs";
    case ProgOutcome::ConfigFail: return "the kernel did not start within its time";
    case ProgOutcome::ConnectFail: return "the kernel did not answer after the rate switch";
    case ProgOutcome::TargetFailed: return "the target failed to program its flash";
    case ProgOutcome::Reset: return "the target did not answer for 30 s";
    default: return "the run failed";
  }
}

}  // namespace

std::optional<FlashOptions> ParseFlashOptions(const std::vector<std::string>& args,
                                              std::string& error) {
  FlashOptions o;
  bool passwordGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Every argument must be an option followed by its value. A lone last word is reported as a
    // missing value when it starts with "--", and as an unexpected argument otherwise.
    if (i + 1 >= args.size()) {
      error = a.starts_with("--") ? "missing value for " + a : "unexpected argument: " + a;
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--port") {
      o.port = v;
    } else if (a == "--file") {
      o.file = v;
    } else if (a == "--dsp") {
      int found = -1;
      for (std::size_t k = 0; k < kDspTypeNames.size(); ++k)
        if (kDspTypeNames[k] == v) found = static_cast<int>(k);
      if (found < 0) {
        error = "--dsp needs F28035, F2812, F28232, F28335 or F28062";
        return std::nullopt;
      }
      // The DSP type is stored as the index of its name in kDspTypeNames.
      o.dspType = found;
    } else if (a == "--baud") {
      char* end = nullptr;
      const long rate = std::strtol(v.c_str(), &end, 10);
      bool known = false;
      // A rate counts only when the whole text is a number equal to one of kProgramBaudRates:
      // "115200" passes, while "115200x" fails because `end` is not at the terminator.
      for (int r : kProgramBaudRates) known = known || (r == rate && *end == '\0' && !v.empty());
      if (!known) {
        error = "--baud needs one of 1200 2400 4800 9600 14400 19200 38400 56000 57600 115200 "
                "128000 256000";
        return std::nullopt;
      }
      o.baud = static_cast<int>(rate);
    } else if (a == "--erase") {
      if (v != "all" && v != "program") {
        error = "--erase needs all or program";
        return std::nullopt;
      }
      // "all" is item 0 and "program" is item 1.
      o.eraseItem = v == "all" ? 0 : 1;
    } else if (a == "--keys" || a == "--ids") {
      if (!ParseWords(v, a == "--keys" ? o.keys : o.ids)) {
        error = a + " needs eight 4-digit hexadecimal words, comma-separated";
        return std::nullopt;
      }
    } else if (a == "--kernel-dir") {
      o.kernelDir = v;
    } else if (a == "--password") {
      if (!TakePasswordOption(v, o.password, error)) return std::nullopt;
      passwordGiven = true;
    } else {
      error = "unknown option: " + a;
      return std::nullopt;
    }
  }
  if (o.port.empty() || o.file.empty()) {
    error = "flash needs --port DEV and --file APP.bin";
    return std::nullopt;
  }
  // "--erase all" leaves item 0 and is accepted with any DSP; "--erase program" is refused unless
  // the DSP type is item 0.
  if (o.eraseItem != 0 && o.dspType != 0) {
    error = "--erase applies to F28035 only";
    return std::nullopt;
  }
  if (!passwordGiven && !PasswordFromEnvironment("flash", o.password, error))
    return std::nullopt;
  return o;
}

int RunFlash(const FlashOptions& o, std::ostream& out, std::ostream& err, bool progressOnErr) {
  // The page's password panel, with the passwords of the settings file.
  AppSettings settings(o.settingsFile, kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  if (!passwords.Accepts(o.password)) {
    err << "wrong password: the programming page stays closed\n";
    return kExitUsage;
  }
  if (const std::string problem = FlashFileProblem(o.file); !problem.empty()) {
    err << o.file << ": the application file cannot be used: " << problem << '\n';
    return kExitUsage;
  }
  const std::string kernel = KernelFileName(o.dspType, o.eraseItem);
  // The kernel's name depends on the DSP type and erase item; with no --kernel-dir the bare file
  // name is checked.
  const std::string kernelPath = o.kernelDir.empty() ? kernel : o.kernelDir + "/" + kernel;
  if (const std::string problem = FlashFileProblem(kernelPath); !problem.empty()) {
    err << kernelPath << ": no usable flash kernel file (" << problem
        << "; it comes with the target's tools)\n";
    return kExitUsage;
  }

  TComm comm;
  DspProgrammer prog(comm, kLangEn);
  // Received bytes go straight to the programmer; the handler is set before ButtonProgramClick
  // starts the dialogue.
  comm.OnReceiveData = [&](const std::uint8_t* b, std::uint16_t n) { prog.Comm1ReceiveData(b, n); };
  prog.port = o.port;
  prog.dspType = o.dspType;
  prog.eraseItem = o.eraseItem;
  for (std::size_t i = 0; i < kProgramBaudRates.size(); ++i)
    if (kProgramBaudRates[i] == o.baud) prog.baudItem = static_cast<int>(i);
  prog.keys = o.keys;
  prog.ids = o.ids;
  prog.kernelDir = o.kernelDir;
  prog.SelectFile(o.file);

  std::size_t printed = 0;
  // Prints only lines not printed yet; while running, the newest line is held back until another
  // follows or the run ends. For example, with five lines and three printed, one line is printed
  // and `printed` becomes 4.
  auto printLines = [&](bool all) {
    const auto& memo = prog.MemoRec();
    if (printed > memo.size()) printed = 0;  // the log was cleared
    const std::size_t upTo = all ? memo.size() : (memo.empty() ? 0 : memo.size() - 1);
    for (; printed < upTo; ++printed) out << memo[printed] << '\n';
    out.flush();
  };
  auto printMessages = [&] {
    for (const auto& m : prog.TakeMessages()) err << m.text << '\n';
  };

  // A start that fails prints the programmer's messages; a port that cannot be opened is exit 1,
  // and any other refusal is exit 2.
  const ProgStartEnd start = prog.ButtonProgramClick();
  if (start != ProgStartEnd::Started) {
    printMessages();
    return start == ProgStartEnd::OpenFailed ? kExitFailed : kExitUsage;
  }
  // The first lines of the log are rewritten by the start of the run.
  printed = 0;

  using Clock = std::chrono::steady_clock;
  const auto second = std::chrono::seconds(1);
  // Two one-second schedules: the counter timer always runs, and the ping timer runs only while
  // the programmer has it switched on.
  auto nextCount = Clock::now() + second;
  bool progTimer = prog.TimerProgramOn();
  auto nextPing = Clock::now() + second;
  int shownProgress = -1;
  while (prog.Outcome() == ProgOutcome::Running) {
    const auto now = Clock::now();
    auto due = nextCount;
    if (progTimer && nextPing < due) due = nextPing;
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
    // Waits for port data until the next due timer, capped at 200 ms; no wait when a timer is
    // already due.
    if (waitMs > 0) comm.WaitNotification(static_cast<int>(std::min<long long>(waitMs, 200)));
    comm.Pump();
    // The ping timer starts its period when it is switched on.
    if (prog.TimerProgramOn() && !progTimer) nextPing = Clock::now() + second;
    progTimer = prog.TimerProgramOn();
    if (progTimer && Clock::now() >= nextPing) {
      // Advancing from the previous due time keeps a fixed one-second grid; after a stall the loop
      // skips the wait and catches up one tick per pass.
      nextPing += second;
      prog.TimerProgramTimer();
    }
    if (Clock::now() >= nextCount) {
      nextCount += second;
      prog.TimerProgCntTimer();
      // The page's reset button: a run that has heard nothing for 30 s is abandoned.
      if (prog.ButtonProgramResetEnabled()) prog.ButtonProgramResetClick();
    }
    printLines(false);
    // Progress is written only when it changes, with a carriage return so that each value
    // overwrites the last on one line.
    if (progressOnErr && prog.Progress() != shownProgress) {
      shownProgress = prog.Progress();
      err << "\rprogress " << shownProgress << "% " << std::flush;
    }
  }
  // Ends the progress line before the remaining log and messages are printed.
  if (progressOnErr) err << '\n';
  printLines(true);
  printMessages();
  // Pass is exit 0; a missing kernel or application is exit 2; every other outcome is exit 3, with
  // its reason on stderr.
  switch (prog.Outcome()) {
    case ProgOutcome::Pass:
      return kExitOk;
    case ProgOutcome::NoKernel:
    case ProgOutcome::NoApplication:
      return kExitUsage;
    default:
      err << OutcomeReason(prog.Outcome()) << '\n';
      return kExitNotTaken;
  }
}

}  // namespace vixa::cli
