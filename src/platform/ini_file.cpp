/*
 * Reads and writes an INI file of GBK text, keeping each line's raw bytes with its parsed kind so
 * that a rewrite keeps comments, damaged lines and layout as they were. Every read goes through
 * Refresh, which compares a stat stamp with the one from the last load and reloads when the file
 * changed on disk. Load splits the text into lines, AssignSections ties each line to its governing
 * header, and BuildIndex maps the lowercased section-and-key to the first matching value line.
 * Writes edit a copy of the lines, and Save puts that copy in place through a temporary file and a
 * rename, then adopts it with a fresh stamp. A file that exists but could not be read makes every
 * write refuse, so it is never replaced by defaults.
 */
#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/gbk.h"
#include "platform/input_file.h"

namespace vixa::platform {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Only space, tab, CR and LF count as blanks; any other byte is kept.
std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Case is folded for ASCII letters only; every other byte must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Strips one pair of matching quotes; mismatched ends such as "a' stay as they are.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// The text to write after "key=" so that reading gives `value` back.
std::string QuoteIfNeeded(std::string_view value) {
  // Reading trims blanks at both ends and strips one matching quote pair, so such values are
  // wrapped in double quotes to survive. Example: " a" is written as "\" a\"", and reading returns
  // " a".
  const bool edgeSpace = !value.empty() && (Trim(value.substr(0, 1)).empty() ||
                                            Trim(value.substr(value.size() - 1)).empty());
  const bool quoted = value.size() >= 2 && IsQuote(value.front()) && value.front() == value.back();
  if (edgeSpace || quoted) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

bool HasLineBreakOrNul(std::string_view s) {
  // The explicit length makes the NUL part of the set; a plain literal would end at it.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A ']' is refused because ParseLine ends the section name at the first ']'.
bool ValidSectionName(std::string_view s) {
  return !Trim(s).empty() && !HasLineBreakOrNul(s) && s.find(']') == std::string_view::npos;
}

// These rules mirror ParseLine: an '=' would split the key, and a leading '[', ';' or '#' would
// turn the line into a header or comment.
bool ValidKeyName(std::string_view s) {
  const std::string_view t = Trim(s);
  return !t.empty() && !HasLineBreakOrNul(s) && s.find('=') == std::string_view::npos &&
         t.front() != '[' && t.front() != ';' && t.front() != '#';
}

// CR, LF and CRLF each end one line. Example: "a\r\n\nb" gives "a", "", "b"; a final line end adds
// no empty last line.
std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] != '\r' && content[i] != '\n') continue;
    out.emplace_back(content.substr(start, i - start));
    if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < content.size()) out.emplace_back(content.substr(start));
  return out;
}

// Takes an optional sign and decimal, "0x" or "$" hex, limited to the int range: "-2147483648"
// passes as INT_MAX+1 negated, "2147483648" fails. A bare "0x" or "$" fails too.
std::optional<long long> ParseInteger(std::string_view s) {
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  } else if (s.size() > 1 && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (negative) {
    if (magnitude > static_cast<unsigned long long>(INT_MAX) + 1) return std::nullopt;
    return -static_cast<long long>(magnitude);
  }
  if (magnitude > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
  return static_cast<long long>(magnitude);
}

// write may take less than asked, so the rest is sent again; EINTR retries and any other error
// fails.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file to replace: the target of a symbolic link rather than the link itself.
std::string RealTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto target = std::filesystem::canonical(path, ec);
    if (!ec) return target.string();
  }
  return path;
}

// Syncing the directory makes the rename durable; errors are ignored because the data file is
// already synced.
void SyncDirectoryOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

// Each state query refreshes first, so it reports the file as it is now.
bool IniFile::Exists() const {
  Refresh();
  return stamp_.present;
}

bool IniFile::NotRegularFile() const {
  Refresh();
  return notRegular_;
}

bool IniFile::TooLarge() const {
  Refresh();
  return tooLarge_;
}

// A failed stat gives a stamp with present false. Device and inode reveal a file replaced by
// rename even with equal size and time.
IniFile::FileStamp IniFile::StampOf(const std::string& path) {
  FileStamp s;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return s;
  s.present = true;
  s.dev = static_cast<std::uint64_t>(st.st_dev);
  s.ino = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
  s.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
  return s;
}

// The kind is judged on the UTF-8 text, but the raw GBK bytes are kept for rewriting. Any
// undecodable byte or NUL makes the whole line Damaged: it is kept but never read. Example: "=5"
// has an empty key and is Damaged.
IniFile::Line IniFile::ParseLine(std::string raw) {
  Line line;
  line.raw = std::move(raw);
  bool exact = true;
  const std::string text = GbkToUtf8(line.raw, &exact);
  if (!exact || line.raw.find('\0') != std::string::npos) {
    line.kind = Kind::Damaged;
    return line;
  }
  const std::string_view t = Trim(text);
  if (t.empty()) {
    line.kind = Kind::Blank;
  } else if (t.front() == ';' || t.front() == '#') {
    line.kind = Kind::Comment;
  } else if (t.front() == '[') {
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) {
      line.kind = Kind::Damaged;
    } else {
      line.kind = Kind::Section;
      // Anything after the first ']' is ignored: "  [Port ] x" names section "Port".
      line.name = std::string(Trim(t.substr(1, close - 1)));
    }
  } else {
    const std::size_t eq = t.find('=');
    const std::string_view key = eq == std::string_view::npos ? std::string_view() : Trim(t.substr(0, eq));
    if (key.empty()) {
      line.kind = Kind::Damaged;
    } else {
      line.kind = Kind::Value;
      line.name = std::string(key);
      // The value is trimmed, then one quote pair removed: key = "a b" gives a b.
      line.value = std::string(Unquote(Trim(t.substr(eq + 1))));
    }
  }
  return line;
}

// Each line gets the index of its header, the header its own index, and lines before any header
// -1.
void IniFile::AssignSections(std::vector<Line>& lines) {
  int current = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    if (line.kind == Kind::Section) {
      current = static_cast<int>(i);
    } else if (line.kind == Kind::Damaged) {
      // A broken header hides what follows it until the next good header.
      const std::string_view t = Trim(line.raw);
      // A damaged line not starting with '[' keeps the current section.
      if (!t.empty() && t.front() == '[') current = -1;
    }
    line.section = current;
  }
}

void IniFile::Refresh() const {
  const FileStamp now = StampOf(path_);
  // Loads on first use and whenever the stamp differs from the last one seen.
  if (!loaded_ || !(now == stamp_)) Load();
}

// All state is reset first, so a failed read leaves no lines and every read returns its default.
void IniFile::Load() const {
  loaded_ = true;
  lines_.clear();
  index_.clear();
  unreadable_ = false;
  notRegular_ = false;
  tooLarge_ = false;

  // Only a regular file within the cap is read, opened without blocking: a FIFO would block
  // until someone writes to it, a device may never end, a huge file would fill the memory.
  std::string content;
  const InputFileResult r = ReadInputFile(path_, kIniFileMaxBytes, content);
  // The stamp is stored on every outcome, so a missing or unreadable file is not read again until
  // it changes.
  stamp_ = StampOf(path_);
  switch (r.error) {
    case InputFileError::kNone: break;
    // Missing: defaults until the first write.
    case InputFileError::kMissing: return;
    // Present but not read: defaults, and the file is kept as it is.
    case InputFileError::kNotRegular: notRegular_ = true; unreadable_ = true; return;
    case InputFileError::kTooLarge: tooLarge_ = true; unreadable_ = true; return;
    case InputFileError::kUnreadable: unreadable_ = true; return;
  }
  std::string_view body = content;
  // One leading UTF-8 byte-order mark is dropped; the rest is decoded as GBK.
  if (body.substr(0, kUtf8Bom.size()) == kUtf8Bom) body.remove_prefix(kUtf8Bom.size());
  for (auto& raw : SplitLines(body)) lines_.push_back(ParseLine(std::move(raw)));
  AssignSections(lines_);
  BuildIndex();
}

// Lines with a NUL are Damaged, so no name holds one and the separator keeps "ab"+"c" apart from
// "a"+"bc".
std::string IniFile::IndexKey(std::string_view section, std::string_view key) {
  std::string k;
  k.reserve(section.size() + key.size() + 1);
  for (char c : section) k += LowerAscii(c);
  k += '\0';
  for (char c : key) k += LowerAscii(c);
  return k;
}

// Values before the first header have section -1 and are left out, so they can never be read.
void IniFile::BuildIndex() const {
  index_.clear();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind != Kind::Value || line.section < 0) continue;
    // The first line with the name wins, as a scan from the top would find it.
    index_.try_emplace(IndexKey(lines_[static_cast<std::size_t>(line.section)].name, line.name), i);
  }
}

// The returned pointer lives in lines_ and stays valid only until the next reload or save.
const IniFile::Line* IniFile::FindValue(std::string_view section, std::string_view key) const {
  Refresh();
  const auto it = index_.find(IndexKey(Trim(section), Trim(key)));
  return it == index_.end() ? nullptr : &lines_[it->second];
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const Line* line = FindValue(section, key);
  return line ? line->value : std::string(defaultValue);
}

// A value that does not parse or falls outside the int range gives the default.
int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const Line* line = FindValue(section, key);
  if (!line) return defaultValue;
  const auto v = ParseInteger(line->value);
  return v ? static_cast<int>(*v) : defaultValue;
}

// Integers come first, so "0", "1" and "0x10" work; then true/yes/false/no in any ASCII case;
// anything else gives the default.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  const Line* line = FindValue(section, key);
  if (!line) return defaultValue;
  if (const auto v = ParseInteger(line->value)) return *v != 0;
  if (SameName(line->value, "true") || SameName(line->value, "yes")) return true;
  if (SameName(line->value, "false") || SameName(line->value, "no")) return false;
  return defaultValue;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return Write(section, key, value, false);
}

// Like WriteString, but Save restricts the file's permissions.
bool IniFile::WriteSecret(std::string_view section, std::string_view key, std::string_view value) {
  return Write(section, key, value, true);
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value,
                    bool secret) {
  // Refuses names and values that could not sit on one line or that the parser would read
  // differently.
  if (!ValidSectionName(section) || !ValidKeyName(key) || HasLineBreakOrNul(value)) return false;
  section = Trim(section);
  key = Trim(key);
  Refresh();
  if (unreadable_) return false;

  bool exact = true;
  // The new line is formatted, encoded and parsed back; a character GBK lacks or a name the parser
  // changes makes the comparison below fail.
  Line newLine = ParseLine(Utf8ToGbk(std::string(key) + "=" + QuoteIfNeeded(value), &exact));
  // Refuse anything that would not read back as written (characters GBK lacks, odd names).
  if (!exact || newLine.kind != Kind::Value || newLine.name != key || newLine.value != value) {
    return false;
  }

  // Changes go to a copy, so a failed save leaves lines_ as it was.
  std::vector<Line> lines = lines_;
  int header = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    // The first header with this name receives new keys.
    if (line.kind == Kind::Section && header < 0 && SameName(line.name, section)) {
      header = static_cast<int>(i);
    }
    // Only the first matching line is replaced, the one the index reads; later duplicates stay.
    if (line.kind == Kind::Value && line.section >= 0 && SameName(line.name, key) &&
        SameName(lines[line.section].name, section)) {
      // Already stored: a secret still tightens a file that other users could read.
      if (line.raw == newLine.raw) return !secret || Save(std::move(lines), secret);
      newLine.section = line.section;
      line = std::move(newLine);
      return Save(std::move(lines), secret);
    }
  }
  if (header >= 0) {
    // After the last non-blank line of the section.
    std::size_t at = static_cast<std::size_t>(header) + 1;
    for (std::size_t i = at; i < lines.size() && lines[i].section == header; ++i) {
      if (lines[i].kind != Kind::Blank) at = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(newLine));
  } else {
    Line head = ParseLine(Utf8ToGbk("[" + std::string(section) + "]", &exact));
    if (!exact || head.kind != Kind::Section || head.name != section) return false;
    // A blank line separates the new section unless the file already ends in one.
    if (!lines.empty() && lines.back().kind != Kind::Blank) lines.push_back(ParseLine(""));
    lines.push_back(std::move(head));
    lines.push_back(std::move(newLine));
  }
  // Insertion shifted the indexes, so section links are rebuilt.
  AssignSections(lines);
  return Save(std::move(lines), secret);
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(std::string_view section) const {
  Refresh();
  section = Trim(section);
  for (const Line& line : lines_) {
    if (line.kind == Kind::Section && SameName(line.name, section)) return true;
  }
  return false;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindValue(section, key) != nullptr;
}

std::vector<std::string> IniFile::SectionKeys(std::string_view section) const {
  Refresh();
  section = Trim(section);
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind != Kind::Value || line.section < 0) continue;
    if (!SameName(lines_[static_cast<std::size_t>(line.section)].name, section)) continue;
    // Each name once: the line the index holds for it is its first one.
    const auto it = index_.find(IndexKey(section, line.name));
    if (it != index_.end() && it->second == i) keys.push_back(line.name);
  }
  return keys;
}

// Removes every header with this name and all lines under it; nothing to remove returns true
// without writing.
bool IniFile::EraseSection(std::string_view section) {
  Refresh();
  if (unreadable_) return false;
  section = Trim(section);
  std::vector<Line> kept;
  bool removed = false;
  for (const Line& line : lines_) {
    const bool inSection = line.section >= 0 && SameName(lines_[line.section].name, section);
    if (inSection) {
      removed = true;
    } else {
      kept.push_back(line);
    }
  }
  if (!removed) return true;
  AssignSections(kept);
  return Save(std::move(kept));
}

// Removes every value line of this key in any same-named section, unlike Write, which replaces
// only the first.
bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
  Refresh();
  if (unreadable_) return false;
  section = Trim(section);
  key = Trim(key);
  std::vector<Line> kept;
  bool removed = false;
  for (const Line& line : lines_) {
    if (line.kind == Kind::Value && line.section >= 0 && SameName(line.name, key) &&
        SameName(lines_[line.section].name, section)) {
      removed = true;
    } else {
      kept.push_back(line);
    }
  }
  if (!removed) return true;
  AssignSections(kept);
  return Save(std::move(kept));
}

// Every line, the last included, ends in CRLF.
bool IniFile::Save(std::vector<Line> lines, bool secret) {
  if (unreadable_) return false;
  std::string content;
  for (const Line& line : lines) {
    content += line.raw;
    content += kLineEnd;
  }
  // Reading strips one leading byte-order mark. A first line that itself begins with those bytes
  // gets one put before it, so the file reads back as it said (a header behind the bytes stays
  // damaged rather than becoming a section that hides the values under a later one).
  if (content.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) content.insert(0, kUtf8Bom);

  const std::string target = RealTarget(path_);
  // Process id plus a per-process counter gives each save its own temporary name; O_EXCL refuses
  // one that already exists.
  static std::atomic<unsigned> counter{0};
  const std::string temp =
      target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
  // 0666 less the umask for a new file (0600 when it receives a secret); an existing file keeps
  // its permissions, less the group and other bits when it receives a secret.
  const int fd =
      ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, secret ? 0600 : 0666);
  if (fd < 0) return false;
  struct stat old {};
  bool ok = true;
  if (::stat(target.c_str(), &old) == 0) {
    // 07700 keeps the special and owner bits and clears group and other: 0644 becomes 0600.
    const mode_t kept = old.st_mode & (secret ? 07700 : 07777);
    ok = ::fchmod(fd, kept) == 0;
  }
  ok = ok && WriteAll(fd, content) && ::fsync(fd) == 0;
  // close is checked because a write error can surface there.
  ok = (::close(fd) == 0) && ok;
  // rename replaces the target in one step, so readers see the old or the new file; on any failure
  // the temporary file is removed.
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectoryOf(target);
  lines_ = std::move(lines);
  BuildIndex();
  // Taking the stamp after the rename keeps the next Refresh from reloading this same write.
  stamp_ = StampOf(path_);
  loaded_ = true;
  return true;
}

}  // namespace vixa::platform
