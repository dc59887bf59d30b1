// upsvixa-cli history and scode: download the UPS's event history (or its maintenance-code
// records) as the page's Download button does and write it as the page's Save button would
// (GBK CSV), or, for the history, as JSON lines.
#pragma once

#include <atomic>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa::cli {

enum class RecordKind { History, SCode };

struct HistoryOptions {
  RecordKind kind = RecordKind::History;
  MonitorOptions monitor;  // port, link options, language, time-out
  std::string out;         // file to write; empty: the name the save dialog proposes; "-": stdout
  bool json = false;       // one JSON object per record instead of the CSV file
  bool progress = false;   // progress lines on stderr
  // scode --analyse FILE|-: decode record lines without a UPS (the type and language apply).
  std::string analyse;
};

// Parses the arguments after "history" (or "scode" with kind SCode: no --format).
std::optional<HistoryOptions> ParseHistoryOptions(const std::vector<std::string>& args,
                                                  std::string& error,
                                                  RecordKind kind = RecordKind::History);

// How a download run by RunDownload ended.
enum class DownloadWait {
  Ended,    // by itself: finished, given up, or the line lost (RecordEnd says which)
  Stopped,  // `stop` held
  Stalled,  // no new record within the time-out
  Closed,   // the port closed
};

// Clicks the Download button of `kind` (the button must be enabled) and runs the ticks until the
// download ends, `stop` holds (checked after every tick), no new record has arrived for
// `recordTimeoutSeconds`, or the port closes. The download as a whole is not bound by the
// command's deadline: it lasts as long as the UPS has records and keeps sending them.
DownloadWait RunDownload(MainForm& form, MonitorIo& io, RecordKind kind,
                         double recordTimeoutSeconds, const std::function<bool()>& stop,
                         std::ostream& err);

// Connects, waits for the first acquisition cycle, downloads the whole history and writes it.
// 0 when the download finished; 1 for a failed connect or a download that did not finish (the
// UPS kept answering one record badly, no record came within the time-out, the line hung up or
// the port failed ("link lost"), or `interrupt` was raised, which cancels as the Cancel button
// does); what arrived is written in every case after the start.
int RunHistory(const HistoryOptions& options, MonitorIo io, std::ostream& out, std::ostream& err,
               const std::atomic<bool>* interrupt = nullptr);
// The same on the system's serial port, in real time, with progress when stderr is a terminal;
// Ctrl-C cancels the download.
int RunHistory(const HistoryOptions& options, std::ostream& out, std::ostream& err);
// scode --analyse: reads the lines (a saved maintenance-code CSV or typed lines; CSV quotes
// around a line are dropped) and prints one line per item: group, item name, state, separated by
// tabs. 0 when analysed; 1 with the analysis window's message on err when the lines do not hold
// a well-formed record, or the file cannot be read. At most kSCodeAnalyseMaxBytes are read, and
// a line over kSCodeAnalyseMaxLine bytes is refused with its line number (exit 1): a record's
// nine lines together are shorter than that.
inline constexpr std::size_t kSCodeAnalyseMaxBytes = 4 * 1024 * 1024;
inline constexpr std::size_t kSCodeAnalyseMaxLine = 256;
int RunSCodeAnalyse(const HistoryOptions& options, std::istream& in, std::ostream& out,
                    std::ostream& err);
// The same for options.analyse: "-" reads `stdinStream`; a file name is read only when it is a
// regular file within kSCodeAnalyseMaxBytes (a directory, FIFO or device is refused unread).
int RunSCodeAnalyseInput(const HistoryOptions& options, std::istream& stdinStream,
                         std::ostream& out, std::ostream& err);
// From now on SIGINT raises the returned flag instead of ending the program.
const std::atomic<bool>* CancelOnInterrupt();

}  // namespace vixa::cli
