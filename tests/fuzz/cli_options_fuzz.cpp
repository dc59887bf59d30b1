// libFuzzer target for the command-line parser of upsvixa-cli: the input split at NUL bytes is
// the argument list; any list parses or is refused with a message, never a crash.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target cli_options_fuzz.
// Run:   build-fuzz/cli_options_fuzz -max_total_time=30
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli_options.h"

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
  const auto cmd = vixa::cli::ParseCommandLine(args, error);
  if (!cmd && error.empty()) std::abort();  // a refusal always says why
  return 0;
}
