// A profile (INI) file: "[section]" headers and "key=value" lines, read and written one value
// at a time like the classic profile-file calls.
//
// - The file is GBK text with CR LF line ends, so that older tools keep reading it; the API
//   takes and returns UTF-8. LF-only files and a leading UTF-8 byte-order mark are read too.
// - Section and key names match without regard to ASCII case; names and values are trimmed.
//   A value wrapped in one pair of matching quotes ('…' or "…") is read without them; values
//   that would not read back unchanged are written quoted.
// - Every write goes to disk at once: the whole file is rewritten to a temporary file beside it
//   and renamed over it, so a crash never leaves half a file. Comments, blank lines, unknown
//   and damaged lines are kept as they were.
// - A line that is no header, no key=value pair and no comment, or that is not valid GBK, is
//   damaged: it is skipped when reading. Keys after a damaged header belong to no section.
// - A missing file reads as empty (every read gives its default); the first write creates it.
//   A file that exists but cannot be read is never overwritten: writes then fail. Only a
//   regular file is read or written: a FIFO, a device or a directory under the name reads as
//   empty and refuses every write, without ever blocking.
// - A file over kIniFileMaxBytes (1 MB) is not read: it reads as empty (every read gives its
//   default) and refuses every write, so that it is neither loaded into memory nor overwritten.
// - Reads look a value up by section and key at once, however many lines the file holds.
// - A new file is created with the permissions 0666 less the umask, an existing one keeps its
//   own, except that a secret (WriteSecret) makes the file readable and writable by its owner
//   alone (0600 for a new file; group and other bits cleared on an existing one).
// - Reads see changes that other programs made to the file since the last access.
//
// Booleans are stored as 1 and 0 and integers in decimal. Not thread-safe: use from one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vixa::platform {

// The largest profile file that is read: far above what the program ever writes.
inline constexpr std::size_t kIniFileMaxBytes = 1024 * 1024;

class IniFile {
 public:
  explicit IniFile(std::string path);

  const std::string& Path() const { return path_; }
  // True if the file existed when it was last looked at (or has been written since).
  bool Exists() const;
  // True if something that is not a regular file (a FIFO, a device, a directory) has the name.
  bool NotRegularFile() const;
  // True if the file is larger than kIniFileMaxBytes and was therefore left unread.
  bool TooLarge() const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  // Decimal (optionally signed), or hexadecimal written as 0x… or $…; anything else, and
  // values outside the int range, give the default.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // An integer value: non-zero is true. "true"/"false" and "yes"/"no" are understood too;
  // anything else gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Each returns true when the value is on disk. False (and nothing changed) when a name or
  // value cannot be stored (line breaks, NUL, '=' or ']' in names, characters GBK lacks) or
  // the file cannot be written.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);
  // WriteString for a password or other secret: the file is left readable by its owner alone.
  bool WriteSecret(std::string_view section, std::string_view key, std::string_view value);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // Keys of the section in file order (each name once).
  std::vector<std::string> SectionKeys(std::string_view section) const;
  // Removes every header of the section and the lines under it; true when on disk.
  bool EraseSection(std::string_view section);
  // Removes the key's lines from the section; true when on disk (or nothing to remove).
  bool DeleteKey(std::string_view section, std::string_view key);

 private:
  enum class Kind : std::uint8_t { Blank, Comment, Section, Value, Damaged };
  struct Line {
    std::string raw;      // bytes as in the file (GBK), without the line end
    Kind kind = Kind::Blank;
    std::string name;     // section name or key (UTF-8)
    std::string value;    // value (UTF-8), quotes removed
    int section = -1;     // index of the header line the line belongs to, -1 for none
  };
  struct FileStamp {
    bool present = false;
    std::uint64_t dev = 0, ino = 0, size = 0;
    std::int64_t mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const FileStamp&) const = default;
  };

  static FileStamp StampOf(const std::string& path);
  static Line ParseLine(std::string raw);
  static void AssignSections(std::vector<Line>& lines);
  static std::string IndexKey(std::string_view section, std::string_view key);
  void BuildIndex() const;

  void Refresh() const;
  void Load() const;
  const Line* FindValue(std::string_view section, std::string_view key) const;
  bool Save(std::vector<Line> lines, bool secret = false);
  bool Write(std::string_view section, std::string_view key, std::string_view value, bool secret);

  std::string path_;
  mutable std::vector<Line> lines_;
  mutable FileStamp stamp_;
  mutable bool loaded_ = false;
  mutable bool unreadable_ = false;  // exists but could not be read: never overwrite it
  mutable bool notRegular_ = false;  // exists but is no regular file
  mutable bool tooLarge_ = false;    // a regular file over kIniFileMaxBytes
  // Lower-case "section\0key" -> index in lines_ of the first value line with that name.
  mutable std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace vixa::platform
