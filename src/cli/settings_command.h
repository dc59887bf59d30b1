// upsvixa-cli settings: connects as monitor does, waits for a complete settings read of the
// settled UPS type and prints the settings pages once, as text or as one JSON object.
#pragma once

#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/monitor.h"

namespace vixa {
class MainForm;
}  // namespace vixa

namespace vixa::cli {

// 0 after the pages were printed; 2 for an address the connect refused; 1 when the connect
// failed or no complete settings read of the settled type ended within the time-out.
// With --set values: after the first complete read the values go into the pages' entries as a
// user types them, the access code must open the panel of every page touched, and the Set
// buttons of those pages are clicked in page order, each batch followed by its read back
// (recorded in SettingsAudit.csv beside the settings file). 2 and nothing sent for a value the
// pages refuse, a wrong access code or a check of a Set button; 3 when a register did not read
// back as requested (each on `err`: register, requested, read back); the pages printed after
// the writes with 0 or 3.
int RunSettings(const MonitorOptions& options, MonitorIo io, std::ostream& out, std::ostream& err);
// The same on the system's serial port named in `options`, in real time.
int RunSettings(const MonitorOptions& options, std::ostream& out, std::ostream& err);

// Whether the access code opens the panels of all the settings pages that have a Set button.
bool AccessCodeOpensSettingsPages(const std::string& code, const std::string& settingsFile,
                                  int customerIndex);

// Runs the ticks until the write batch started after `batchesBefore` completed batches ends
// with its read back, within the time-out. A batch still running then is completed with its
// echoed writes "echoed, not verified" (so the audit record holds it) and the time-out message
// names the registers not verified; a hang-up completes it with "echoed, read back lost". Each
// register that is not known to hold its value goes to `err` as `register R: requested V, read
// back W|unknown (RESULT)`. kExitOk when every register read back as requested, kExitNotTaken
// when one did not or may have changed unverified, kExitFailed when the time-out or a lost line
// came before anything was sent. `label` (may be empty) starts the time-out message.
int AwaitWriteBatch(MainForm& form, MonitorIo& io, int batchesBefore, double timeoutSeconds,
                    const std::string& label, std::ostream& err);

// The file SettingsAudit.csv beside `settingsFile`; empty without a settings file.
std::string AuditPathBeside(const std::string& settingsFile);

// One JSON object: UpsType, SettingImage (registers 301..480) and Controls, every control of
// the rated and user-service settings pages and of GroupBoxSCode as the model holds it.
void WriteSettingsJson(const MainForm& form, std::ostream& out);
// The rows of the settings sub-pages as the pages show them: caption, current and new value,
// in slot order, hidden rows and check boxes left out; the maintenance-code trigger bits as one
// row per register with the numbers of its ticked bits.
void WriteSettingsText(const MainForm& form, std::ostream& out);

}  // namespace vixa::cli
