// upsvixa-cli flash: programs the DSP's flash through its serial boot loader on a port of its
// own, running the programming page's dialogue in real time: the log lines as the page shows
// them on stdout, the progress on stderr when it is a terminal.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vixa::cli {

struct FlashOptions {
  std::string port;
  std::string file;
  int dspType = 0;     // ComboBoxDspType item
  int eraseItem = 0;   // ComboBoxErase item
  int baud = 115200;   // one of the page's rates
  std::array<std::string, 8> keys{"FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF"};
  std::array<std::string, 8> ids{"FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF"};
  std::string kernelDir;  // empty: beside the program
  std::string password;   // --password, else UPSVIXA_PASSWORD
  std::string settingsFile;  // VIXA.ini whose passwords apply (beside the program)
};

// Parses the arguments after "flash".
std::optional<FlashOptions> ParseFlashOptions(const std::vector<std::string>& args,
                                              std::string& error);

// 0 "Pass!"; 3 when the target failed, refused the keys, reported another checksum or did not
// answer (stderr says which); 2 for a wrong password, a missing kernel or application file;
// 1 when the port cannot be opened.
int RunFlash(const FlashOptions& options, std::ostream& out, std::ostream& err,
             bool progressOnErr);

}  // namespace vixa::cli
