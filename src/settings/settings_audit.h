// The record of settings writes: every write batch appends one line per entry of its list to
// "SettingsAudit.csv" beside the settings file. GBK text with CR LF line ends, one header line;
// the file is only ever appended to, never rewritten.
#pragma once

#include <string>

#include "link/settings_machines.h"
#include "model/ui_model.h"

namespace vixa {

inline constexpr const char* kSettingsAuditFileName = "SettingsAudit.csv";

// Who wrote where: the local time of the batch's end ("yyyy-MM-dd hh:mm:ss"), the port, the UPS
// address and type.
struct AuditContext {
  std::string time;
  std::string port;
  int address = 1;
  int upsType = 0;
};

// The header line and the lines of one batch, in UTF-8 without line ends.
std::string AuditHeader();
std::string AuditLine(const AuditContext& ctx, const WriteOutcome& o, const std::string& caption);
// One CSV field: quoted (inner quotes doubled) when it holds a comma, quote or line break.
std::string CsvField(const std::string& text);

// Appends the batch; creates the file with its header when missing. A path that exists but is
// not a regular file (a directory, a pipe, a device) is refused without being opened for
// writing, as is one that cannot be written. Returns false when nothing was written.
bool AppendSettingsAudit(const std::string& path, const AuditContext& ctx,
                         const WriteBatchResult& result, const UiModel& ui);

// A control command in the same record: its register, the button's name as the caption, the
// value as requested, and "Echoed" or "NotEchoed" as the result.
std::string CommandAuditLine(const AuditContext& ctx, int reg, const std::string& name,
                             int value, bool echoed);
bool AppendCommandAudit(const std::string& path, const AuditContext& ctx, int reg,
                        const std::string& name, int value, bool echoed);

}  // namespace vixa
