/*
 * Moves a snapshot between the program's state and a SnapshotData record, the form that the file
 * readers and writers use. CaptureSnapshot copies the four register images, the version text and
 * the history grid cells out of AppState. ApplySnapshot copies them back, growing the grid first
 * so that every snapshot cell has a place. SnapshotNotOpened builds the failure result the loaders
 * return when a file could not be read at all.
 */
#include "datafiles/snapshot.h"

#include <algorithm>

#include "link/app_state.h"
#include "model/controls/record_controls.h"
#include "texts/snapshot_texts.h"

namespace vixa {

SnapshotLoadResult SnapshotNotOpened(const std::string& reason) {
  SnapshotLoadResult r;
  r.ok = false;
  r.opened = false;
  // An empty reason gives the bare text, so no dangling colon appears.
  r.messages.push_back(reason.empty() ? std::string(kSnapshotCannotOpen)
                                      : std::string(kSnapshotCannotOpen) + ": " + reason);
  return r;
}

SnapshotData CaptureSnapshot(const AppState& s) {
  SnapshotData snap;
  snap.DataImage = s.img.DataImage;
  snap.StatusImage = s.img.StatusImage;
  snap.ModuleDataImage = s.img.ModuleDataImage;
  snap.SettingImage = s.img.SettingImage;
  snap.SnapshotVersion = s.SnapshotVersion;
  // Without a history grid, the snapshot keeps its 1000 empty default rows. Only the overlap is
  // copied: a 20-row grid fills rows 0..19.
  if (const Control* grid = s.ui.Find(ctl::StringGridHislog)) {
    const int rows = std::min(grid->rowCount, kSnapshotHistoryRows);
    const int cols = std::min(grid->colCount, kSnapshotHistoryCols);
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        snap.History[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
            grid->Cell(col, row);
      }
    }
  }
  return snap;
}

void ApplySnapshot(const SnapshotData& snap, AppState& s) {
  s.img.DataImage = snap.DataImage;
  s.img.StatusImage = snap.StatusImage;
  s.img.ModuleDataImage = snap.ModuleDataImage;
  s.img.SettingImage = snap.SettingImage;
  s.SnapshotVersion = snap.SnapshotVersion;
  Control& grid = s.ui[ctl::StringGridHislog];
  // The grid is only ever grown, each dimension to at least the snapshot's size: 5 columns by 20
  // rows becomes 5 by 1000, so every SetCell below lands inside it.
  if (grid.rowCount < kSnapshotHistoryRows || grid.colCount < kSnapshotHistoryCols) {
    grid.SetGridSize(std::max(grid.colCount, kSnapshotHistoryCols),
                     std::max(grid.rowCount, kSnapshotHistoryRows));
  }
  // All 1000 rows are written, header row 0 included, so empty snapshot rows clear the grid's old
  // text.
  for (int row = 0; row < kSnapshotHistoryRows; ++row) {
    for (int col = 0; col < kSnapshotHistoryCols; ++col) {
      grid.SetCell(col, row, snap.History[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
    }
  }
}

}  // namespace vixa
