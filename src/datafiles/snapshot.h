// Field-data snapshot: everything the program holds about a UPS (live values, status words,
// module data and alarm words, the settings, the history grid and the version text) as one
// record that the snapshot files are written from and loaded into.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "link/images.h"

namespace vixa {

struct AppState;

inline constexpr int kSnapshotHistoryRows = 1000;
inline constexpr int kSnapshotHistoryCols = 5;
// Module alarm words kept in a snapshot: module m (1..30), word w (0..3) at 3071 + 4(m - 1) + w.
inline constexpr int kSnapshotAlarmFirst = 3071;
inline constexpr int kSnapshotAlarmLast = 3190;

using SnapshotHistoryRow = std::array<std::string, kSnapshotHistoryCols>;

struct SnapshotData {
  DataImageT DataImage;
  StatusImageT StatusImage;
  ModuleDataImageT ModuleDataImage;
  SettingImageT SettingImage;
  // History grid rows 0..999; row 0 holds the headers.
  std::vector<SnapshotHistoryRow> History =
      std::vector<SnapshotHistoryRow>(kSnapshotHistoryRows);
  std::string SnapshotVersion = "Version 1.83_E";
};

// The outcome of loading a snapshot file. Values read before a fault stay in the record.
struct SnapshotLoadResult {
  bool ok = true;
  // False when nothing was read: the file did not open as a snapshot file at all ("Cannot open
  // the file" and the reason).
  bool opened = true;
  // Messages for the user, in the order they arose (several for a workbook with bad rows).
  std::vector<std::string> messages;
};

// The result for a file that did not open: "Cannot open the file", with `reason` after a colon
// when there is one. The readers give short reasons of their own words; whatever in them comes
// from the file (a part name) they quote safe for a terminal.
SnapshotLoadResult SnapshotNotOpened(const std::string& reason);

// The program's current state as a snapshot (history rows the grid lacks are empty).
SnapshotData CaptureSnapshot(const AppState& s);
// Puts a snapshot into the images, the history grid and the version text.
void ApplySnapshot(const SnapshotData& snap, AppState& s);

}  // namespace vixa
