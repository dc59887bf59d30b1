#include "cli/history_command.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <limits>

#include "model/controls/record_pages.h"
#include "platform/gbk.h"
#include "records/grid_csv.h"
#include "records/hislog_page.h"
#include "shell/main_form.h"

namespace vixa::cli {

namespace {

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// One object per filled record row: number, code, name, action, time.
std::string JsonLines(const Control& grid) {
  std::string text;
  for (int row = 1; row < grid.rowCount; ++row) {
    const std::string& number = grid.Cell(0, row);
    if (number.empty()) continue;
    text += "{\"number\":" + number + ",\"code\":" + grid.Cell(1, row) +
            ",\"name\":" + JsonString(grid.Cell(2, row)) +
            ",\"action\":" + JsonString(grid.Cell(3, row)) +
            ",\"time\":" + JsonString(grid.Cell(4, row)) + "}\n";
  }
  return text;
}

// Writes what the grid holds where the options say; false (message on err) when it could not.
bool WriteResult(const HistoryOptions& o, const Control& grid, std::ostream& out,
                 std::ostream& err) {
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
    if (!f) err << "cannot write " << o.out << '\n';
    return static_cast<bool>(f);
  }
  if (o.out == "-") {
    out << platform::Utf8ToGbk(GridCsvText(grid));
    out.flush();
    return true;
  }
  const std::string path = o.out.empty() ? HislogPage::ProposedFileName() : ForceCsvExtension(o.out);
  std::string error;
  if (!SaveGridToCsv(grid, path, &error)) {
    err << error << '\n';
    return false;
  }
  err << "history saved to " << path << '\n';
  return true;
}

std::atomic<bool> g_interrupted{false};

extern "C" void OnInterrupt(int) { g_interrupted.store(true); }

}  // namespace

std::optional<HistoryOptions> ParseHistoryOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
  HistoryOptions h;
  std::vector<std::string> link = {"monitor"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!a.starts_with("--")) {
      error = "history takes no argument " + a;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    const std::string& v = args[++i];
    if (a == "--out") {
      if (v.empty()) {
        error = "--out needs a file name or -";
        return std::nullopt;
      }
      h.out = v;
    } else if (a == "--format") {
      if (v != "csv" && v != "json") {
        error = "--format must be csv or json";
        return std::nullopt;
      }
      h.json = v == "json";
    } else if (a == "--cycles" || a == "--password" || a == "--set") {
      error = "unknown option: " + a;
      return std::nullopt;
    } else {
      link.push_back(a);
      link.push_back(v);
    }
  }
  const auto parsed = ParseCommandLine(link, error);
  if (!parsed) {
    if (error == "monitor needs --port DEV") error = "history needs --port DEV";
    return std::nullopt;
  }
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
  form.onCycleEnded = [&] {
    if (s.link.LinkOk && !form.Link().AutoDetectPending()) ++cycles;
  };
  if (!RunTicks(form, io, o.monitor.timeoutSeconds, [&] { return cycles > 0; }, err)) {
    err << "no acquisition cycle" << (s.PortOpen() ? " within the time-out" : "") << '\n';
    const std::string reason = form.Link().Diagnostics().Reason(s.LanguageIndex);
    if (!reason.empty()) err << reason << '\n';
    return kExitFailed;
  }
  if (!s.ui.Get(ctl::ButtonDownload).enabled) {
    err << "this UPS type keeps no history the program can download\n";
    return kExitFailed;
  }

  const RecordDownloads& records = form.Link().Records();
  auto interrupted = [&] { return interrupt != nullptr && interrupt->load(); };
  form.ButtonDownloadClick();
  int shown = -1;
  // The download always ends by itself (count reached, no such record, or a record given up),
  // unless the port goes away; the time-out does not apply to it.
  RunTicks(form, io, std::numeric_limits<double>::max() / 2000.0,
           [&] {
             if (o.progress && records.HislogActive() != 0 && records.HislogNext() != shown) {
               shown = records.HislogNext();
               err << "\rrecord " << shown << " of " << records.HislogTotal() << " ("
                   << s.ui.Get(ctl::ProgressBarDownload).position << "%)   ";
               err.flush();
             }
             return records.HislogActive() == 0 || interrupted();
           },
           err);
  if (o.progress) err << '\n';
  const bool wasRunning = records.HislogActive() != 0;
  if (wasRunning && interrupted()) {
    form.ButtonDownloadClick();  // cancel, as the button does
    err << "download cancelled\n";
  } else if (wasRunning) {
    err << "download ended: the port closed\n";
  }
  const bool written = WriteResult(o, s.ui.Get(ctl::StringGridHislog), out, err);
  if (records.HislogEnd() != RecordEnd::Finished || wasRunning) return kExitFailed;
  return written ? kExitOk : kExitFailed;
}

const std::atomic<bool>* CancelOnInterrupt() {
  struct sigaction sa {};
  sa.sa_handler = OnInterrupt;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  return &g_interrupted;
}

}  // namespace vixa::cli
