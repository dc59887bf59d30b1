// upsvixa-cli logo: uploads a ".logo" picture to the UPS display over the monitoring port, as
// the update sheet does: connect, the preparation command, the hand-over to the second port,
// the block transfer, and the monitoring link back.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/monitor.h"

namespace vixa::cli {

struct LogoOptions {
  MonitorOptions monitor;  // port, link options, language, time-out, settings file, password
  std::string file;
};

// Parses the arguments after "logo". The password comes from --password or UPSVIXA_PASSWORD.
std::optional<LogoOptions> ParseLogoOptions(const std::vector<std::string>& args,
                                            std::string& error);

// 0 when the display acknowledged every block and the end; 3 when the display refused or did not
// answer (stderr says which); 2 for bad arguments, a wrong password or a picture that cannot be
// sent; 1 when the port cannot be opened or no acquisition cycle completed.
int RunLogo(const LogoOptions& options, MonitorIo io, SerialPort& comPort2, std::ostream& out,
            std::ostream& err);
// The same on the system's serial port, in real time.
int RunLogo(const LogoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vixa::cli
