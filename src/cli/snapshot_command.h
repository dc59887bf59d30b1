// upsvixa-cli snapshot: save everything the program holds about a connected UPS into a
// field-data file, and show such a file offline as the pages would.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa::cli {

struct SnapshotOptions {
  enum Action { Save, Show, Restore } action = Save;
  std::string file;
  MonitorOptions monitor;  // port and link options (save), language, type and format (show)
  bool withHistory = false;
  bool yes = false;  // restore without asking
};

// Parses the arguments after "snapshot": "save FILE --port DEV [link options] [--with-history]",
// "show FILE [--format text|json] [--lang cn|en|cht] [--type auto|0..8]" or
// "restore FILE.xlsx --port DEV [link options] [--password TEXT] [--yes]" (the access code may
// come from UPSVIXA_PASSWORD).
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
// restore: connects, reads the settings, and writes the workbook's settings that this UPS type's
// settings pages can edit and that differ from the UPS's, after listing them on `out` and, without
// --yes, asking on `in`. 0 when every register took; 3 when one did not (listed on `err`); 2 for
// a file that does not load, another UPS type, a wrong access code or a declined confirmation
// (nothing written); 1 for a failed connect or a time-out. The batch is recorded in the
// settings audit beside the settings file.
int RunSnapshotRestore(const SnapshotOptions& options, MonitorIo io, std::istream& in,
                       std::ostream& out, std::ostream& err);
int RunSnapshotRestore(const SnapshotOptions& options, std::istream& in, std::ostream& out,
                       std::ostream& err);
int RunSnapshotShow(const SnapshotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vixa::cli
