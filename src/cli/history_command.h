// upsvixa-cli history: downloads the UPS's event history as the history page's Download button
// does and writes it as the page's Save button would (GBK CSV), or as JSON lines.
#pragma once

#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa::cli {

struct HistoryOptions {
  MonitorOptions monitor;  // port, link options, language, time-out
  std::string out;         // file to write; empty: the name the save dialog proposes; "-": stdout
  bool json = false;       // one JSON object per record instead of the CSV file
  bool progress = false;   // progress lines on stderr
};

std::optional<HistoryOptions> ParseHistoryOptions(const std::vector<std::string>& args,
                                                  std::string& error);

// Connects, waits for the first acquisition cycle, downloads the whole history and writes it.
// 0 when the download finished; 1 for a failed connect or a download that did not finish (the
// UPS kept answering one record badly, the port went away, or `interrupt` was raised, which
// cancels as the Cancel button does); what arrived is written in every case after the start.
int RunHistory(const HistoryOptions& options, MonitorIo io, std::ostream& out, std::ostream& err,
               const std::atomic<bool>* interrupt = nullptr);
// The same on the system's serial port, in real time, with progress when stderr is a terminal;
// Ctrl-C cancels the download.
int RunHistory(const HistoryOptions& options, std::ostream& out, std::ostream& err);
// From now on SIGINT raises the returned flag instead of ending the program.
const std::atomic<bool>* CancelOnInterrupt();

}  // namespace vixa::cli
