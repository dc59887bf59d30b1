/*
 * Reads and writes the snapshot text file through one table of value runs, each giving its
 * starting line, first register, length and image. Saving walks the early and middle runs, then
 * the 1000 history rows as CSV cells, then the late runs and the version line, and converts the
 * whole text to GBK. Loading splits the bytes into lines and fills the same runs in the same
 * order. It takes the later parts only when the file is long enough to hold them, so older,
 * shorter files still load. The first missing or unreadable value line stops the load with a
 * message, and earlier values stay in the record.
 */
#include "datafiles/snapshot_csv.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/gbk.h"
#include "platform/input_file.h"
#include "records/grid_csv.h"
#include "texts/snapshot_texts.h"
#include "texts/terminal_text.h"

namespace vixa {

namespace {

// Line of the first history row and of the first setting register after the history.
constexpr int kHistoryLine = 305;
// This line count is also the threshold from which the middle setting run and the history are
// read.
constexpr int kLateSettingsLine = 1305;
// A complete file therefore has 1659 lines; the late runs are read once a file reaches 1658 lines.
constexpr int kVersionLine = 1658;

// A run of value lines and the registers they hold.
enum class Block { Data, Status, Setting, Module };
struct ValueRun {
  int line;
  int firstReg;
  int count;
  Block block;
};

// Runs follow one another: 0+80 = 80 starts the status run, 80+160 = 240 the settings, 240+35 =
// 275 the middle run, and 275+30 = 305 is the history line.
constexpr ValueRun kEarlyRuns[] = {
    {0, 1, 80, Block::Data}, {80, 81, 160, Block::Status}, {240, 301, 35, Block::Setting}};
constexpr ValueRun kMidRuns[] = {{275, 361, 30, Block::Setting}};
// 1305+80 = 1385, 1385+153 = 1538, 1538+120 = 1658, the version line.
constexpr ValueRun kLateRuns[] = {{1305, 401, 80, Block::Setting},
                                  {1385, 2000, 153, Block::Module},
                                  {1538, kSnapshotAlarmFirst, 120, Block::Status}};

// Module is the only block left for the default branch.
std::uint16_t& Word(SnapshotData& snap, Block b, int reg) {
  switch (b) {
    case Block::Data: return snap.DataImage[reg];
    case Block::Status: return snap.StatusImage[reg];
    case Block::Setting: return snap.SettingImage[reg];
    default: return snap.ModuleDataImage[reg];
  }
}

// Reuses the switch through const_cast and only reads the word it gets back.
std::uint16_t Word(const SnapshotData& snap, Block b, int reg) {
  return Word(const_cast<SnapshotData&>(snap), b, reg);
}

// Lines as a text list reads them: CR LF, LF or CR end a line; a final line ending adds no line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // For example, "a\r\nb\r\n" gives a and b, and "a\n\nb" gives a, an empty line and b.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A signed whole number in the 32-bit range, blanks before it allowed; kept in 16 bits.
bool ParseValue(std::string_view line, std::uint16_t& out) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  line.remove_prefix(i);
  bool negative = false;
  if (!line.empty() && (line[0] == '-' || line[0] == '+')) {
    negative = line[0] == '-';
    line.remove_prefix(1);
  }
  // A sign alone or a second sign (--5, +-5) fails the line.
  if (line.empty() || line[0] == '-' || line[0] == '+') return false;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), v);
  // Only blanks before the number are skipped: a trailing blank, tab or comma leaves characters
  // after the digits and fails the line.
  if (ec != std::errc() || end != line.data() + line.size()) return false;
  if (negative ? v > 2147483648ULL : v > 2147483647ULL) return false;
  const std::int64_t value = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
  // Keeps the low 16 bits of the two's-complement value: -1 gives 65535 and 65537 gives 1.
  out = static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu);
  return true;
}

template <std::size_t N>
bool LoadRuns(const std::vector<std::string_view>& lines, const ValueRun (&runs)[N],
              SnapshotData& snap, int lang, SnapshotLoadResult& result) {
  // Stops at the first missing or unreadable line with result.ok false; words stored before it
  // stay in snap.
  for (const auto& run : runs) {
    for (int i = 0; i < run.count; ++i) {
      const int at = run.line + i;
      if (at >= static_cast<int>(lines.size())) {
        result.ok = false;
        // The message sets the file's line count against the 275-line minimum.
        result.messages.push_back(
            SnapshotTooShortText(lang, static_cast<int>(lines.size()), kSnapshotCsvMinLines));
        return false;
      }
      std::uint16_t value = 0;
      if (!ParseValue(lines[static_cast<std::size_t>(at)], value)) {
        result.ok = false;
        // The line is quoted safe for a terminal: control characters escaped, cut after 80
        // characters (a GBK character takes at most two bytes, so this many bytes always hold
        // more than the quote keeps).
        const std::string_view line =
            lines[static_cast<std::size_t>(at)].substr(0, 2 * kQuoteMaxChars + 2);
        // at + 1 turns the 0-based index into the 1-based line number shown to the user.
        result.messages.push_back(
            SnapshotBadLineText(lang, at + 1, QuoteForTerminal(platform::GbkToUtf8(line))));
        return false;
      }
      Word(snap, run.block, run.firstReg + i) = value;
    }
  }
  return true;
}

template <std::size_t N>
void WriteRuns(std::string& out, const SnapshotData& snap, const ValueRun (&runs)[N]) {
  for (const auto& run : runs) {
    for (int i = 0; i < run.count; ++i) {
      // The uint16_t words come out unsigned, 0..65535, one per CR LF line.
      out += std::to_string(Word(snap, run.block, run.firstReg + i));
      out += "\r\n";
    }
  }
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line) {
  // Starts with one empty cell, so an empty line gives one empty cell and a, gives a and an empty
  // cell.
  std::vector<std::string> cells(1);
  std::size_t i = 0;
  bool cellStart = true;
  while (i < line.size()) {
    const char c = line[i];
    // A quote counts only at a cell's start; a quote later in a cell is kept as text.
    if (cellStart && c == '"') {
      // A quoted cell runs to the next quote that is not doubled.
      ++i;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cells.back() += line[i++];
      }
      // Text after the closing quote up to the next comma joins the same cell: the line "a"b,c
      // gives ab and c. An unclosed quote runs to the end of the line.
      cellStart = false;
      continue;
    }
    if (c == ',') {
      cells.emplace_back();
      cellStart = true;
    } else {
      cells.back() += c;
      cellStart = false;
    }
    ++i;
  }
  return cells;
}

std::string SnapshotCsvText(const SnapshotData& snap) {
  std::string out;
  // Only sizes the buffer ahead of time; a full snapshot runs to about 100 KB.
  out.reserve(64 * 1024);
  WriteRuns(out, snap, kEarlyRuns);
  WriteRuns(out, snap, kMidRuns);
  for (int row = 0; row < kSnapshotHistoryRows; ++row) {
    const auto& cells = snap.History[static_cast<std::size_t>(row)];
    for (int col = 0; col < kSnapshotHistoryCols; ++col) {
      if (col > 0) out += ',';
      out += CsvCell(cells[static_cast<std::size_t>(col)]);
    }
    out += "\r\n";
  }
  WriteRuns(out, snap, kLateRuns);
  // The version line also ends with CR LF, and the reader's line split does not count that ending
  // as an extra line.
  out += snap.SnapshotVersion;
  out += "\r\n";
  return out;
}

bool SaveSnapshotCsv(const SnapshotData& snap, const std::string& path, std::string* error) {
  // The text is converted as a whole before the file is opened and truncated.
  const std::string gbk = platform::Utf8ToGbk(SnapshotCsvText(snap));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(gbk.data(), static_cast<std::streamsize>(gbk.size()));
  if (out) out.close();
  // One check covers a failed open, write or close, since each leaves the stream failed; errno is
  // saved before strerror uses it.
  if (!out) {
    const int err = errno;
    if (error) *error = std::string(kSnapshotSaveError) + ": " + path + ": " + std::strerror(err);
    return false;
  }
  return true;
}

SnapshotLoadResult LoadSnapshotCsvBytes(std::string_view bytes, SnapshotData& snap, int lang) {
  SnapshotLoadResult result;
  const auto lines = SplitLines(bytes);
  if (!LoadRuns(lines, kEarlyRuns, snap, lang, result)) return result;
  const int count = static_cast<int>(lines.size());
  // A file shorter than 1305 lines leaves the middle settings and the history in snap as they
  // were.
  if (count >= kLateSettingsLine) {
    if (!LoadRuns(lines, kMidRuns, snap, lang, result)) return result;
    for (int row = 1; row < kSnapshotHistoryRows; ++row) {
      const auto cells =
          SplitCsvLine(platform::GbkToUtf8(lines[static_cast<std::size_t>(kHistoryLine + row)]));
      auto& gridRow = snap.History[static_cast<std::size_t>(row)];
      for (std::size_t col = 0; col < gridRow.size(); ++col) {
        gridRow[col] = col < cells.size() ? cells[col] : std::string();
      }
    }
  }
  if (count >= kVersionLine) {
    if (!LoadRuns(lines, kLateRuns, snap, lang, result)) return result;
    if (count > kVersionLine) {
      snap.SnapshotVersion = platform::GbkToUtf8(lines[static_cast<std::size_t>(kVersionLine)]);
    }
  }
  return result;
}

SnapshotLoadResult LoadSnapshotCsv(const std::string& path, SnapshotData& snap, int lang) {
  std::string bytes;
  const platform::InputFileResult r = platform::ReadInputFile(path, kSnapshotCsvMaxBytes, bytes);
  // A file the reader refuses, such as one over kSnapshotCsvMaxBytes, gives the not-opened result
  // with the reader's reason.
  if (!r.ok()) return SnapshotNotOpened(platform::InputFileReason(r, kSnapshotCsvMaxBytes));
  return LoadSnapshotCsvBytes(bytes, snap, lang);
}

}  // namespace vixa
