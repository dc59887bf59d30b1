/*
 * Parses the history and scode arguments, then drives a MainForm through connecting, the first
 * acquisition cycle and a record download, and writes the filled grid as GBK CSV or JSON lines.
 * RunHistory hands the download to RunDownload, which clicks the page's Download button and runs
 * ticks until the download stops; WriteResult then serialises the grid. The scode analysis opens
 * no port: RunSCodeAnalyseInput reads a file or stdin within kSCodeAnalyseMaxBytes, and
 * AnalyseText splits the input into lines for AnalyseSCode. CancelOnInterrupt turns SIGINT into a
 * process-wide flag that RunHistory polls after each tick.
 */
#include "cli/history_command.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "model/controls/record_controls.h"
#include "platform/gbk.h"
#include "platform/input_file.h"
#include "records/grid_csv.h"
#include "records/hislog_page.h"
#include "records/scode_analysis.h"
#include "records/scode_page.h"
#include "cli/report.h"
#include "shell/main_form.h"

namespace vixa::cli {

namespace {

// One object per filled record row: number, code, name, action, time.
std::string JsonLines(const Control& grid) {
  // The loop starts at row 1, so row 0 is never emitted, and any row whose number cell is empty is
  // skipped. Number and code are written bare, as JSON numbers; name, action and time go through
  // JsonQuoted.
  std::string text;
  for (int row = 1; row < grid.rowCount; ++row) {
    const std::string& number = grid.Cell(0, row);
    if (number.empty()) continue;
    text += "{\"number\":" + number + ",\"code\":" + grid.Cell(1, row) +
            ",\"name\":" + JsonQuoted(grid.Cell(2, row)) +
            ",\"action\":" + JsonQuoted(grid.Cell(3, row)) +
            ",\"time\":" + JsonQuoted(grid.Cell(4, row)) + "}\n";
  }
  return text;
}

// Writes what the grid holds where the options say; false (message on err) when it could not.
bool WriteResult(const HistoryOptions& o, const Control& grid, std::ostream& out,
                 std::ostream& err) {
  // JSON goes to stdout when --out is empty or "-", and otherwise to a truncated file. It gets no
  // proposed file name and no GBK conversion, unlike the CSV branches below.
  if (o.json) {
    const std::string text = JsonLines(grid);
    if (o.out.empty() || o.out == "-") {
      out << text;
      out.flush();
      return true;
    }
    std::ofstream f(o.out, std::ios::binary | std::ios::trunc);
    f << text;
    f.close();
    // After close the stream state covers every write and the close, so a failure anywhere gives
    // the message and false.
    if (!f) err << "cannot write " << o.out << '\n';
    return static_cast<bool>(f);
  }
  // CSV on stdout is the grid text converted to GBK; no file name is derived.
  if (o.out == "-") {
    out << platform::Utf8ToGbk(GridCsvText(grid));
    out.flush();
    return true;
  }
  const bool history = o.kind == RecordKind::History;
  const std::string proposed =
      history ? HislogPage::ProposedFileName() : SCodePage::ProposedFileName();
  // With no --out the save dialog's proposed name is used as it stands; a given name goes through
  // ForceCsvExtension.
  const std::string path = o.out.empty() ? proposed : ForceCsvExtension(o.out);
  std::string error;
  if (!SaveGridToCsv(grid, path, &error)) {
    err << error << '\n';
    return false;
  }
  // The confirmation goes to err, so stdout carries nothing but record data.
  err << (history ? "history" : "maintenance codes") << " saved to " << path << '\n';
  return true;
}

// Raised only by OnInterrupt and read through the pointer CancelOnInterrupt returns. Nothing
// resets it, so after one Ctrl-C every later poll sees it set.
std::atomic<bool> g_interrupted{false};

// A download's own end is awaited without a time-out (about thirty years).
constexpr double kNoTimeoutSeconds = 1e9;

// C linkage for use as a sigaction handler; it does nothing but store the flag.
extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

}  // namespace

// Every argument must be an option followed by its value. Options not handled here are collected
// in pairs into link and checked by ParseLinkOptions. --format is taken only for history and
// --analyse only for scode: "scode --format csv" fails the kind test and falls to the "unknown
// option" branch.
std::optional<HistoryOptions> ParseHistoryOptions(const std::vector<std::string>& args,
                                                  std::string& error, RecordKind kind) {
  HistoryOptions h;
  h.kind = kind;
  const char* name = kind == RecordKind::History ? "history" : "scode";
  std::vector<std::string> link;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!a.starts_with("--")) {
      error = std::string(name) + " takes no argument " + a;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--analyse" && kind == RecordKind::SCode) {
      if (v.empty()) {
        error = "--analyse needs a file name or -";
        return std::nullopt;
      }
      h.analyse = v;
    } else if (a == "--out") {
      if (v.empty()) {
        error = "--out needs a file name or -";
        return std::nullopt;
      }
      h.out = v;
    } else if (a == "--format" && kind == RecordKind::History) {
      if (v != "csv" && v != "json") {
        error = "--format must be csv or json";
        return std::nullopt;
      }
      h.json = v == "json";
    } else if (a == "--cycles" || a == "--password" || a == "--set" || a == "--format") {
      error = "unknown option: " + a;
      return std::nullopt;
    } else {
      link.push_back(a);
      link.push_back(v);
    }
  }
  // Checked after the loop so that options given in any order are seen before the analysis rules
  // apply.
  if (!h.analyse.empty()) {
    // No port is opened for an analysis; only the type and the language apply.
    for (std::size_t i = 0; i < link.size(); i += 2) {
      if (link[i] != "--lang" && link[i] != "--type") {
        error = "--analyse takes only --type and --lang";
        return std::nullopt;
      }
    }
    if (!h.out.empty()) {
      error = "--analyse prints to standard output; --out does not apply";
      return std::nullopt;
    }
    // Added after the --type/--lang check, so that check does not refuse it.
    link.insert(link.end(), {"--port", "-"});
  }
  const auto parsed = ParseLinkOptions(name, link, error);
  if (!parsed) return std::nullopt;
  // Only the monitor options are taken from the link parse; everything else was set above.
  h.monitor = parsed->monitor;
  return h;
}

int RunHistory(const HistoryOptions& o, MonitorIo io, std::ostream& out, std::ostream& err,
               const std::atomic<bool>* interrupt) {
  MainForm form(&io.port);
  AppState& s = form.State();
  const int connected = ConnectForm(form, o.monitor, io, err);
  if (connected != kExitOk) return connected;

  int cycles = 0;
  // A cycle counts only while the link is OK and auto-detection is no longer pending, so the wait
  // below ends on the first cycle of a settled link.
  form.onCycleEnded = [&] {
    if (s.link.LinkOk && !form.Link().AutoDetectPending()) ++cycles;
  };
  if (!RunTicks(form, io, o.monitor.timeoutSeconds, [&] { return cycles > 0; }, err)) {
    err << "no acquisition cycle" << WaitEndText(form) << '\n';
    const std::string reason = form.Link().Diagnostics().Reason(s.LanguageIndex);
    if (!reason.empty()) err << reason << '\n';
    return kExitFailed;
  }
  const bool history = o.kind == RecordKind::History;
  const char* button = history ? ctl::ButtonDownload : ctl::ButtonSCodeDownload;
  // A disabled Download button is read as the type having no records to offer; clicking it would
  // start nothing.
  if (!s.ui.Get(button).enabled) {
    err << "this UPS type keeps no " << (history ? "history" : "maintenance codes")
        << " the program can download\n";
    return kExitFailed;
  }

  const RecordDownloads& records = form.Link().Records();
  auto active = [&] { return history ? records.HislogActive() : records.SCodeActive(); };
  auto next = [&] { return history ? records.HislogNext() : records.SCodeNext(); };
  auto total = [&] { return history ? records.HislogTotal() : records.SCodeTotal(); };
  auto click = [&] {
    if (history)
      form.ButtonDownloadClick();
    else
      form.ButtonSCodeDownloadClick();
  };
  auto interrupted = [&] { return interrupt != nullptr && interrupt->load(); };
  const char* bar = history ? ctl::ProgressBarDownload : ctl::ProgressBarSCode;
  // Starts at -1 so the first active record is always printed.
  int shown = -1;
  const DownloadWait wait = RunDownload(
      form, io, o.kind, o.monitor.timeoutSeconds,
      [&] {
        // The line is redrawn over itself with \r, and only when the next record number changes,
        // so it prints once per record and not once per tick.
        if (o.progress && active() != 0 && next() != shown) {
          shown = next();
          err << "\rrecord " << shown << " of " << total() << " (" << s.ui.Get(bar).position
              << "%)   ";
          err.flush();
        }
        return interrupted();
      },
      err);
  // Ends the last \r progress line so later messages start on a fresh line.
  if (o.progress) err << '\n';
  // Still active after RunDownload means the download did not end by itself. Stopped and Stalled
  // get a second click, which cancels. Closed only reports, because the port is gone.
  const bool wasRunning = active() != 0;
  if (wasRunning && wait == DownloadWait::Stopped) {
    click();  // cancel, as the button does
    err << "download cancelled\n";
  } else if (wasRunning && wait == DownloadWait::Stalled) {
    click();
    err << "download ended: no record within the time-out\n";
  } else if (wasRunning) {
    err << "download ended: the port closed\n";
  }
  const RecordEnd end = history ? records.HislogEnd() : records.SCodeEnd();
  // The grid is written in every outcome, so records that arrived before a cancel or stall are
  // kept.
  const bool written =
      WriteResult(o, s.ui.Get(history ? ctl::StringGridHislog : ctl::StringGridSCode), out, err);
  // Exit 1 when the record end is not Finished or the download was still running, even if the
  // write worked. Only a finished download lets the write decide the code.
  if (end != RecordEnd::Finished || wasRunning) return kExitFailed;
  return written ? kExitOk : kExitFailed;
}

// The command's deadline is saved and set to -1 for the download and restored afterwards, and
// RunTicks gets kNoTimeoutSeconds, so only the per-record stall limit bounds it. For example, with
// 5 s the limit is 5000 ms: if next() stays at 12 from 1000 ms to 6000 ms, the result is Stalled.
DownloadWait RunDownload(MainForm& form, MonitorIo& io, RecordKind kind,
                         double recordTimeoutSeconds, const std::function<bool()>& stop,
                         std::ostream& err) {
  const bool history = kind == RecordKind::History;
  const RecordDownloads& records = form.Link().Records();
  auto active = [&] { return history ? records.HislogActive() : records.SCodeActive(); };
  auto next = [&] { return history ? records.HislogNext() : records.SCodeNext(); };
  if (history)
    form.ButtonDownloadClick();
  else
    form.ButtonSCodeDownloadClick();
  // The time-out counts from the last record that arrived.
  const std::int64_t timeoutMs = static_cast<std::int64_t>(recordTimeoutSeconds * 1000.0);
  int seen = next();
  std::int64_t lastRecordMs = io.clock.NowMs();
  // Stays Closed only when RunTicks returns without the predicate having fired.
  DownloadWait how = DownloadWait::Closed;
  const std::int64_t deadline = io.deadlineMs;
  io.deadlineMs = -1;
  RunTicks(form, io, kNoTimeoutSeconds,
           [&] {
             // The order of checks matters: a download that ended counts as Ended even if stop
             // also holds, and stop wins over a stall on the same tick.
             if (active() == 0) {
               how = DownloadWait::Ended;
               return true;
             }
             if (stop && stop()) {
               how = DownloadWait::Stopped;
               return true;
             }
             const std::int64_t now = io.clock.NowMs();
             if (next() != seen) {
               seen = next();
               lastRecordMs = now;
             } else if (now - lastRecordMs >= timeoutMs) {
               how = DownloadWait::Stalled;
               return true;
             }
             return false;
           },
           err);
  io.deadlineMs = deadline;
  // A download that became inactive as the port closed is reported as Ended, not Closed.
  if (how == DownloadWait::Closed && active() == 0) how = DownloadWait::Ended;
  return how;
}

namespace {

// The analysis of `text`, the whole input (at most kSCodeAnalyseMaxBytes).
int AnalyseText(const HistoryOptions& o, std::string_view text, std::ostream& out,
                std::ostream& err) {
  // Splits on LF and drops one trailing CR per line. A final line without LF still counts, and no
  // empty line follows a final LF. For example, "a\r\nb" gives lines "a" and "b", numbered 1 and 2
  // for the length message.
  std::vector<std::string> lines;
  std::size_t number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kSCodeAnalyseMaxLine) {
      err << "upsvixa-cli: " << o.analyse << ": line " << number << " is longer than "
          << kSCodeAnalyseMaxLine << " bytes; a record's lines are far shorter\n";
      return kExitFailed;
    }
    // Quotes are dropped only when a line both starts and ends with one; a lone quote stays.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
      line = line.substr(1, line.size() - 2);
    const std::string l(line);
    // A line that is valid UTF-8 is kept as it is; any other line is read as GBK and converted.
    lines.push_back(platform::IsValidUtf8(l) ? l : platform::GbkToUtf8(l));
  }
  // A negative language means none was given; English is then used.
  const int lang = o.monitor.language >= 0 ? o.monitor.language : kLangEn;
  // Automatic type (item 0) reads as the program's start-up type.
  const int upsType = o.monitor.typeItem > 0 ? o.monitor.typeItem - 1 : 1;
  const SCodeAnalysisResult r = AnalyseSCode(lines, upsType, lang);
  // A non-empty message means the lines held no well-formed record; no rows are printed then.
  if (!r.message.empty()) {
    err << r.message << '\n';
    return kExitFailed;
  }
  for (const SCodeItemRow& row : r.rows)
    out << row.group << '\t' << row.name << '\t' << row.state << '\n';
  return kExitOk;
}

}  // namespace

int RunSCodeAnalyse(const HistoryOptions& o, std::istream& in, std::ostream& out,
                    std::ostream& err) {
  // Read in pieces up to one byte over the cap: an endless or huge input costs no more memory.
  std::string text;
  // Reads in 64 KiB pieces; at most one piece is read after the size passes the cap.
  char buf[65536];
  while (text.size() <= kSCodeAnalyseMaxBytes && in.read(buf, sizeof buf).gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    // A short read sets eof or fail, so the loop stops after appending that last partial piece.
    if (!in) break;
  }
  // Only badbit counts as a read error; the eof and fail flags left at the normal end of input do
  // not.
  if (in.bad()) {
    err << "cannot read " << o.analyse << '\n';
    return kExitFailed;
  }
  // The size reported is what was read before stopping, not the full size of the input.
  if (text.size() > kSCodeAnalyseMaxBytes) {
    err << "upsvixa-cli: " << o.analyse << ": "
        << platform::InputFileReason({platform::InputFileError::kTooLarge, text.size()},
                                     kSCodeAnalyseMaxBytes)
        << '\n';
    return kExitFailed;
  }
  return AnalyseText(o, text, out, err);
}

int RunSCodeAnalyseInput(const HistoryOptions& o, std::istream& stdinStream, std::ostream& out,
                         std::ostream& err) {
  // "-" reads the given stream through the capped loop; a name is left to ReadInputFile, which
  // applies the same cap.
  if (o.analyse == "-") return RunSCodeAnalyse(o, stdinStream, out, err);
  std::string text;
  const platform::InputFileResult r =
      platform::ReadInputFile(o.analyse, kSCodeAnalyseMaxBytes, text);
  if (!r.ok()) {
    err << "upsvixa-cli: cannot open " << o.analyse << ": "
        << platform::InputFileReason(r, kSCodeAnalyseMaxBytes) << '\n';
    return kExitFailed;
  }
  return AnalyseText(o, text, out, err);
}

// sa_flags stays zero because sa is value-initialised, so SA_RESTART is not set and blocking calls
// cut by SIGINT return EINTR. The earlier handler is not kept.
const std::atomic<bool>* CancelOnInterrupt() {
  struct sigaction sa {};
  sa.sa_handler = OnInterrupt;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  return &g_interrupted;
}

}  // namespace vixa::cli
