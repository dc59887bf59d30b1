// upsvixa-cli calibrate: connects as monitor does, waits for the first acquisition cycle,
// opens the calibration page with the access code and, for each --set NAME=VALUE in the order
// given, types the value into that measured-value entry and clicks its row's button, waiting
// for the write and the settings read behind it.
#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa::cli {

// 0 when every write was echoed (one line per write on `out`); 2 and nothing sent for an
// unknown entry, a value the page refuses (its message on `err`), a row the page has disabled,
// or an access code that does not open the page; 3 when a write was not echoed; 1 for a failed
// connect, a lost link or a time-out. Every batch is recorded in SettingsAudit.csv beside the
// settings file.
int RunCalibrate(const MonitorOptions& options, MonitorIo io, std::ostream& out, std::ostream& err);
// The same on the system's serial port named in `options`, in real time.
int RunCalibrate(const MonitorOptions& options, std::ostream& out, std::ostream& err);

}  // namespace vixa::cli
