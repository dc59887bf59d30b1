// libFuzzer target for the command-line parsing of upsvixa-cli: the input split at NUL bytes is
// the argument list. The list goes through the parser of the first word (ports, monitor,
// settings, calibrate, password, help), and the words after the first go through each command's
// own option parser, as the program hands them over for its first word ("command", "serve",
// "logo", "flash", "snapshot", "history", "scode"), so every parser sees every list. Nothing is
// run: no port is opened and no socket is made.
//
// Besides memory errors the target aborts when a parser breaks a promise: any list parses or is
// refused with a message, never a crash.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target cli_options_fuzz.
// Run:   build-fuzz/cli_options_fuzz -max_total_time=300 NEW_INPUTS_DIR
//          tests/fuzz/corpus/cli_options_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/control_command.h"
#include "cli/flash_command.h"
#include "cli/history_command.h"
#include "cli/logo_command.h"
#include "cli/password_command.h"
#include "cli/serve_command.h"
#include "cli/snapshot_command.h"

namespace {

// A refusal always says why.
template <typename Parsed>
void Check(const Parsed& parsed, const std::string& error) {
  if (!parsed && error.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  std::string error;
  Check(vixa::cli::ParseCommandLine(args, error), error);

  using vixa::cli::RecordKind;
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  error.clear();
  Check(vixa::cli::ParseCommandOptions(rest, error), error);
  error.clear();
  Check(vixa::cli::ParseServeOptions(rest, error), error);
  error.clear();
  Check(vixa::cli::ParseLogoOptions(rest, error), error);
  error.clear();
  Check(vixa::cli::ParseFlashOptions(rest, error), error);
  error.clear();
  Check(vixa::cli::ParseSnapshotOptions(rest, error), error);
  error.clear();
  Check(vixa::cli::ParseHistoryOptions(rest, error, RecordKind::History), error);
  error.clear();
  Check(vixa::cli::ParseHistoryOptions(rest, error, RecordKind::SCode), error);
  error.clear();
  Check(vixa::cli::ParsePasswordOptions(rest, error), error);
  error.clear();
  Check(vixa::cli::ParseLinkOptions(args[0], rest, error), error);
  return 0;
}
