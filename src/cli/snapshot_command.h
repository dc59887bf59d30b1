// upsvixa-cli snapshot: save everything the program holds about a connected UPS into a
// field-data file, and show such a file offline as the pages would.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa::cli {

struct SnapshotOptions {
  enum Action { Save, Show } action = Save;
  std::string file;
  MonitorOptions monitor;  // port and link options (save), language, type and format (show)
  bool withHistory = false;
};

// Parses the arguments after "snapshot": "save FILE --port DEV [link options] [--with-history]"
// or "show FILE [--format text|json] [--lang cn|en|cht] [--type auto|0..8]".
std::optional<SnapshotOptions> ParseSnapshotOptions(const std::vector<std::string>& args,
                                                    std::string& error);

// save: connects, completes one acquisition cycle and a settings read (and the history download
// with --with-history), then writes the file in the format its extension names. 0 when written;
// 1 for a failed connect, a time-out or a history download that did not finish; 2 when the file
// could not be written.
int RunSnapshotSave(const SnapshotOptions& options, MonitorIo io, std::ostream& err);
int RunSnapshotSave(const SnapshotOptions& options, std::ostream& err);
// show: loads the file with no port open and prints the pages as monitor does (JSON: the
// monitor's keys plus SnapshotVersion). 2 with the load's message when the file does not load.
int RunSnapshotShow(const SnapshotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vixa::cli
