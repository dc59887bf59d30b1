/*
 * Parses the snapshot command's arguments and runs its save, restore and show actions. Save and
 * restore build a MainForm on the caller's port and share ConnectAndRead, which connects and
 * drives the form's ticks until one acquisition cycle and a full settings read have both ended,
 * counting them through the form's cycle and settings callbacks. Save may then download the
 * history before writing the field-data file. Restore plans the differences between the workbook
 * and the unit, checks the access code, lists the changes and asks for confirmation, then starts a
 * write batch and waits for it. Show runs offline on a port that never opens and prints the loaded
 * data through the monitor's report writers.
 */
#include "cli/snapshot_command.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "cli/history_command.h"
#include "cli/report.h"
#include "cli/settings_command.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/record_controls.h"
#include "platform/serial_port.h"
#include "shell/field_data.h"
#include "shell/main_form.h"

namespace vixa::cli {

namespace {

// A port that is never open: the offline load runs with the monitoring port closed.
class ClosedPort : public SerialPort {
 public:
  // Open always fails and every read is empty, so a form built on this port has no link to the
  // unit.
  bool Open(const std::string&, int) override { return false; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  void SetBaud(int) override {}
  void Write(const Bytes&) override {}
  Bytes Read(std::size_t) override { return {}; }
  void Purge() override {}
  PortEvents Pump() override { return {}; }
};

}  // namespace

// Checks the action first and then requires a file name as the second argument. Later arguments
// are either value-less flags of their own action or option/value pairs collected into `link`,
// which ParseLinkOptions checks the way it checks the other commands' link options.
std::optional<SnapshotOptions> ParseSnapshotOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
  SnapshotOptions o;
  if (args.empty() || (args[0] != "save" && args[0] != "show" && args[0] != "restore")) {
    error = "snapshot needs save, show or restore";
    return std::nullopt;
  }
  o.action = args[0] == "save"   ? SnapshotOptions::Save
             : args[0] == "show" ? SnapshotOptions::Show
                                 : SnapshotOptions::Restore;
  bool passwordGiven = false;
  // A second argument starting with "--" counts as a missing file name, so a file name cannot
  // begin that way.
  if (args.size() < 2 || args[1].empty() || args[1].starts_with("--")) {
    error = "snapshot " + args[0] + " needs a file name";
    return std::nullopt;
  }
  o.file = args[1];
  std::vector<std::string> link;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --with-history and --yes are value-less only for their own action. Given to another action,
    // they take the valued-option path below, and the shared parser judges them there.
    if (a == "--with-history" && o.action == SnapshotOptions::Save) {
      o.withHistory = true;
      continue;
    }
    if (a == "--yes" && o.action == SnapshotOptions::Restore) {
      o.yes = true;
      continue;
    }
    if (!a.starts_with("--")) {
      error = "snapshot takes no argument " + a;
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "missing value for " + a;
      return std::nullopt;
    }
    // The value is consumed before the option is checked, so a value is never read as the next
    // option.
    const std::string& v = args[++i];
    const bool showOption = a == "--lang" || a == "--type" || a == "--format";
    if (o.action == SnapshotOptions::Show && !showOption) {
      error = "snapshot show takes only --format, --lang and --type";
      return std::nullopt;
    }
    // The password is kept out of `link` and stored directly, so it must survive the overwrite of
    // `monitor` below.
    if (a == "--password" && o.action == SnapshotOptions::Restore) {
      o.monitor.password = v;
      passwordGiven = true;
      continue;
    }
    // Save and restore reject these options here. Show can still pass --format on to the shared
    // parser.
    if (o.action != SnapshotOptions::Show &&
        (a == "--format" || a == "--cycles" || a == "--password" || a == "--set")) {
      error = "unknown option: " + a;
      return std::nullopt;
    }
    link.push_back(a);
    link.push_back(v);
  }
  // Show gets the port "-" appended so the shared parser sees a port option. RunSnapshotShow never
  // opens it and uses ClosedPort instead.
  if (o.action == SnapshotOptions::Show) link.insert(link.end(), {"--port", "-"});
  const auto parsed = ParseLinkOptions("snapshot " + args[0], link, error);
  if (!parsed) return std::nullopt;
  // ParseLinkOptions returns a whole new set of monitor options, so the password taken above is
  // saved first and put back afterwards.
  const std::string password = o.monitor.password;
  o.monitor = parsed->monitor;
  o.monitor.password = password;
  // An explicit --password, even an empty one, wins over the UPSVIXA_PASSWORD environment
  // variable.
  if (o.action == SnapshotOptions::Restore && !passwordGiven) {
    if (const char* env = std::getenv("UPSVIXA_PASSWORD")) o.monitor.password = env;
  }
  // The file extension is checked only after the options have parsed, so an option error is
  // reported first.
  if (o.action == SnapshotOptions::Restore && !IsSnapshotWorkbookName(o.file)) {
    error = "snapshot restore takes a .xlsx workbook";
    return std::nullopt;
  }
  if (o.action == SnapshotOptions::Save && !IsSnapshotCsvName(o.file) &&
      !IsSnapshotWorkbookName(o.file)) {
    error = "the file name must end in .csv or .xlsx";
    return std::nullopt;
  }
  return o;
}

namespace {

// Connects and runs until one acquisition cycle and a complete settings read of the settled
// type have ended. kExitOk, or the exit code with the reason on `err`.
int ConnectAndRead(MainForm& form, const SnapshotOptions& o, MonitorIo& io, std::ostream& err) {
  AppState& s = form.State();
  const int connected = ConnectForm(form, o.monitor, io, err);
  if (connected != kExitOk) return connected;
  int cycles = 0;
  bool settingsRead = false;
  // A cycle counts only while the link is up and no type auto-detection is pending, so cycles that
  // end before the type settles are ignored.
  form.onCycleEnded = [&] {
    if (s.link.LinkOk && !form.Link().AutoDetectPending()) ++cycles;
  };
  // Each time settings are shown with the port open and the type settled, a read that took 3
  // blocks counts as complete. Otherwise another read is requested, so the wait keeps retrying
  // until a full read lands or the time-out passes.
  form.onSettingsShown = [&] {
    if (!s.PortOpen() || form.Link().AutoDetectPending()) return;
    if (form.Link().SettingsRead().BlocksTaken() == 3) {
      settingsRead = true;
    } else {
      form.Link().RequestSettingsRead();
    }
  };
  if (!RunTicks(form, io, o.monitor.timeoutSeconds,
                [&] { return cycles > 0 && settingsRead; }, err)) {
    // The message names whichever condition was still missing, and the cycle is checked first.
    err << (cycles == 0 ? "no acquisition cycle" : "no complete settings read")
        << WaitEndText(form) << '\n';
    const std::string reason = form.Link().Diagnostics().Reason(s.LanguageIndex);
    if (!reason.empty()) err << reason << '\n';
    return kExitFailed;
  }
  // Both callbacks capture this frame's locals by reference, so they are cleared before returning;
  // left set, later ticks would write through dangling references.
  form.onCycleEnded = nullptr;
  form.onSettingsShown = nullptr;
  return kExitOk;
}

}  // namespace

int RunSnapshotSave(const SnapshotOptions& o, MonitorIo io, std::ostream& err) {
  MainForm form(&io.port);
  AppState& s = form.State();
  const int ready = ConnectAndRead(form, o, io, err);
  if (ready != kExitOk) return ready;
  if (o.withHistory) {
    // An enabled Download button is taken as the sign that this type has a history to download.
    if (!s.ui.Get(ctl::ButtonDownload).enabled) {
      err << "this UPS type keeps no history the program can download\n";
      return kExitFailed;
    }
    const RecordDownloads& records = form.Link().Records();
    const DownloadWait wait =
        RunDownload(form, io, RecordKind::History, o.monitor.timeoutSeconds, nullptr, err);
    // A download still active and one that ended other than Finished both fail the save. An active
    // one is first stopped through the same handler the button runs.
    if (records.HislogActive() != 0 || records.HislogEnd() != RecordEnd::Finished) {
      if (records.HislogActive() != 0) form.ButtonDownloadClick();  // cancel, as the button does
      err << "the history download did not finish"
          << (wait == DownloadWait::Stalled ? ": no record within the time-out"
              : records.HislogEnd() == RecordEnd::LinkLost ? ": link lost"
                                                           : "")
          << "; nothing saved\n";
      return kExitFailed;
    }
  }
  std::string error;
  // A file that cannot be written gives kExitUsage (2), unlike the connect and download failures,
  // which give 1.
  if (!SaveFieldData(form, o.file, &error)) {
    err << error << '\n';
    return kExitUsage;
  }
  err << "snapshot saved to " << o.file << '\n';
  return kExitOk;
}

int RunSnapshotRestore(const SnapshotOptions& o, MonitorIo io, std::istream& in,
                       std::ostream& out, std::ostream& err) {
  MainForm form(&io.port);
  AppState& s = form.State();
  const int ready = ConnectAndRead(form, o, io, err);
  if (ready != kExitOk) return ready;
  const RestorePlan plan = PlanOnlineRestore(form, o.file);
  // The load's messages are printed even when the plan turns out to be writable.
  for (const auto& m : plan.load.messages) err << m << '\n';
  if (!plan.Writable()) {
    err << "nothing written\n";
    return kExitUsage;
  }
  // Having nothing to change is a success with exit 0, and in that case neither the access code
  // nor a confirmation is asked for.
  if (plan.changes.empty()) {
    err << "every setting the pages can edit already holds the file's value; nothing written\n";
    return kExitOk;
  }
  // The access code is checked only once the plan shows there is something to write.
  if (!AccessCodeOpensSettingsPages(o.monitor.password, o.monitor.settingsFile, s.CustomerIndex)) {
    err << "wrong password: the settings pages stay closed\n";
    return kExitUsage;
  }
  // The change table goes to `out` as tab-separated columns, while prompts and status go to `err`.
  out << "register\tsetting\tnow\tin the file\n";
  for (const RestoreChange& c : plan.changes) {
    out << c.reg << '\t' << c.caption << '\t' << c.now << '\t' << c.file << '\n';
  }
  out.flush();
  if (!o.yes) {
    err << "Write these " << plan.changes.size() << " settings into the UPS? [y/N] ";
    err.flush();
    std::string answer;
    std::getline(in, answer);
    // Only "y", "Y" or "yes" accept; an empty line or the end of input declines.
    if (answer != "y" && answer != "Y" && answer != "yes") {
      err << "declined; nothing written\n";
      return kExitUsage;
    }
  }
  form.settingsAuditPath = AuditPathBeside(o.monitor.settingsFile);
  // The batch counter is read before the batch starts, so AwaitWriteBatch can wait for it to move
  // past this value.
  const int done = form.Link().WriteLists().BatchesDone();
  if (!StartOnlineRestore(form, plan)) {
    err << "the port is busy or closed; nothing written\n";
    return kExitFailed;
  }
  const int rc = AwaitWriteBatch(form, io, done, o.monitor.timeoutSeconds, "", err);
  if (rc == kExitOk) err << plan.changes.size() << " settings written\n";
  return rc;
}

int RunSnapshotShow(const SnapshotOptions& o, std::ostream& out, std::ostream& err) {
  ClosedPort port;
  MainForm form(&port);
  AppState& s = form.State();
  // A negative language means none was given, and the GUI's startup language is used. The language
  // is set before Create.
  s.LanguageIndex = o.monitor.language >= 0 ? o.monitor.language : GuiStartupLanguage();
  form.Create();
  // The type item is set after Create and before the load.
  s.ui[ctl::ComboBoxUpsType].itemIndex = o.monitor.typeItem;
  const SnapshotLoadResult r = LoadFieldDataOffline(form, o.file);
  // UI messages are drained before the load's own messages, and both go to `err` even when the
  // load fails.
  for (const auto& m : s.ui.TakeMessages()) err << m.text << '\n';
  for (const auto& m : r.messages) err << m << '\n';
  if (!r.ok) return kExitUsage;
  if (o.monitor.format == OutputFormat::Json) {
    std::ostringstream report;
    WriteJsonReport(form, report);
    std::string text = report.str();
    // The JSON report is reopened at its last '}' and the SnapshotVersion key is appended: a
    // report `{"A":1}` followed by a newline becomes `{"A":1,"SnapshotVersion":...}`. A report
    // with no '}' ends the command with exit 1.
    const std::size_t close = text.rfind('}');
    if (close == std::string::npos) return kExitFailed;
    text.erase(close);
    out << text << ",\"SnapshotVersion\":" << JsonQuoted(s.SnapshotVersion) << "}\n";
  } else {
    WriteTextReport(form, 1, out);
    out << "Version: " << s.SnapshotVersion << '\n';
    const Control& grid = s.ui.Get(ctl::StringGridHislog);
    int records = 0;
    // Row 0 is the header. A record counts only when its first cell is non-empty, so blank rows
    // are skipped.
    for (int row = 1; row < grid.rowCount; ++row) {
      if (!grid.Cell(0, row).empty()) ++records;
    }
    out << "History records: " << records << '\n';
  }
  out.flush();
  return kExitOk;
}

}  // namespace vixa::cli
