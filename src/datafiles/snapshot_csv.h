// The snapshot text file: one item per line, lines ending CR LF (the last one too), GBK text.
//
//   lines    0..79    registers 1..80          lines  305..1304  history grid rows 0..999
//   lines   80..239   registers 81..240        lines 1305..1384  registers 401..480
//   lines  240..274   registers 301..335       lines 1385..1537  registers 2000..2152
//   lines  275..304   registers 361..390       lines 1538..1657  registers 3071..3190
//                                              line  1658        the version text
//
// Values are written unsigned (0..65535); a line is read as a signed whole number and kept in 16
// bits, so "-1" and "65535" give the same word. Files of older versions end earlier: 275..1304
// lines hold the first three blocks, 1305..1657 lines add registers 361..390 and the history.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "datafiles/snapshot.h"

namespace vixa {

inline constexpr int kSnapshotCsvLines = 1659;
inline constexpr int kSnapshotCsvMinLines = 275;
inline constexpr const char* kSnapshotCsvName = "UPSFieldData.csv";
// Largest file the load takes (a full snapshot is about 100 KB); larger ones, and names that are
// not regular files, give "Cannot open the file" and the reason.
inline constexpr std::size_t kSnapshotCsvMaxBytes = 4u << 20;

// The file's text in UTF-8 (the save converts it to GBK).
std::string SnapshotCsvText(const SnapshotData& snap);
// Writes the file in GBK, replacing any file there. On failure returns false and sets `error`.
bool SaveSnapshotCsv(const SnapshotData& snap, const std::string& path, std::string* error);

// Loads the file's bytes (GBK) into `snap`. The history header row (line 305) is not read, so
// the grid keeps its own headers. A file shorter than 275 lines or a value line that is not a
// whole number stops the load with a message in language `lang` naming the line and quoting it
// (control characters escaped, cut after 80 characters); what was read before it stays in
// `snap`.
SnapshotLoadResult LoadSnapshotCsvBytes(std::string_view bytes, SnapshotData& snap, int lang);
// The same from a file; a file that cannot be read gives "Cannot open the file".
SnapshotLoadResult LoadSnapshotCsv(const std::string& path, SnapshotData& snap, int lang);

// One line split into its cells: cells separated by ",", a cell in double quotes may hold
// commas, and a doubled quote inside stands for one quote.
std::vector<std::string> SplitCsvLine(std::string_view line);

}  // namespace vixa
