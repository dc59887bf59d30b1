/*
 * Builds the CSV lines of the settings write record and appends them to the record file. AuditLine
 * formats one write and CommandAuditLine one command. The two append functions pass their lines to
 * AppendAuditText, which checks the path, adds the header to an empty file and converts the text
 * to GBK before writing.
 */
#include "settings/settings_audit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/gbk.h"
#include "settings/settings_write.h"

namespace vixa {

std::string CsvField(const std::string& text) {
  // Fields without a comma, quote or line break go out as they are; a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string AuditHeader() {
  return "Time,Port,Address,UpsType,Register,Caption,Before,Requested,ReadBack,Result";
}

std::string AuditLine(const AuditContext& ctx, const WriteOutcome& o, const std::string& caption) {
  std::string line = CsvField(ctx.time) + "," + CsvField(ctx.port) + "," +
                     std::to_string(ctx.address) + "," + std::to_string(ctx.upsType) + "," +
                     std::to_string(o.reg) + "," + CsvField(caption) + "," +
                     std::to_string(o.before) + "," + std::to_string(o.requested) + ",";
  // An unknown read-back leaves its field empty, so the line keeps all ten columns.
  if (o.readBackKnown) line += std::to_string(o.readBack);
  line += ",";
  line += CsvField(std::string(WriteResultName(o.result)));  // "echoed, ..." holds a comma
  return line;
}

namespace {

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data, so the loop resumes where it stopped and fails on the
    // first error.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Appends `lines` (UTF-8, each ending CR LF), with the header first into an empty file.
bool AppendAuditText(const std::string& path, const std::string& lines) {
  struct stat st{};
  // A missing path passes this check so that the file can be created; any existing path that is
  // not a regular file is refused before open.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  // Non-blocking open, so a pipe or device put in place after the check cannot hang the
  // program; the descriptor is checked again before anything is written.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return false;
  // The opened descriptor is checked again because the path may have changed between stat and
  // open.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok) {
    std::string text;
    // The header goes in only when the opened file is empty, as fstat reports it.
    if (st.st_size == 0) text += AuditHeader() + "\r\n";
    text += lines;
    ok = WriteAll(fd, platform::Utf8ToGbk(text));
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool AppendSettingsAudit(const std::string& path, const AuditContext& ctx,
                         const WriteBatchResult& result, const UiModel& ui) {
  std::string lines;
  for (const WriteOutcome& o : result.entries)
    lines += AuditLine(ctx, o, RegisterCaption(ui, o.reg)) + "\r\n";
  return AppendAuditText(path, lines);
}

std::string CommandAuditLine(const AuditContext& ctx, int reg, const std::string& name,
                             int value, bool echoed) {
  // Command lines leave the Before and ReadBack fields empty.
  return CsvField(ctx.time) + "," + CsvField(ctx.port) + "," + std::to_string(ctx.address) +
         "," + std::to_string(ctx.upsType) + "," + std::to_string(reg) + "," + CsvField(name) +
         ",," + std::to_string(value) + ",," + (echoed ? "Echoed" : "NotEchoed");
}

bool AppendCommandAudit(const std::string& path, const AuditContext& ctx, int reg,
                        const std::string& name, int value, bool echoed) {
  return AppendAuditText(path, CommandAuditLine(ctx, reg, name, value, echoed) + "\r\n");
}

}  // namespace vixa
