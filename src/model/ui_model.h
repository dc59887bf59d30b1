// Presentation model: the state of a window's named controls as plain values.
//
// Handlers change the model; the Qt layer only renders it (by object name) and forwards user
// events. Every write access through operator[] stamps the control with a new revision, so a
// renderer repaints only what changed since its last sync.
//
// A model knows the controls its window declares (model/controls/): reading or writing any other
// name throws std::logic_error naming it, so a misspelled name fails the test that runs that
// path instead of quietly creating a control that no widget shows. The check stays on in the
// shipped program: names are the declared constants, every core path runs under the tests, and
// a stray name is a programming error that must not pass as an empty control.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/control_names.h"

namespace vixa {

// Cell colours of grids, decided by the core and mapped to real colours by the renderer.
// Value: the light green of status value columns; Grid: the grid's own blue, drawn explicitly.
enum class CellColor : std::uint8_t { Default = 0, Red, Grey, Fixed, Value, Grid };

struct ChartPoint {
  double time;  // seconds since the epoch (local date-time axis)
  double value;
  // No line joins this point to the next one: the readings stopped after it (the link was lost)
  // and the line starts again at the next reading.
  bool endsSegment = false;
};

// Axes of a chart: the fixed range of the left (value) axis and the window of the bottom axis,
// in the units of the points (seconds since the epoch when the bottom axis shows date-times).
struct ChartAxes {
  double leftMin = 0;
  double leftMax = 0;
  double bottomMin = 0;
  double bottomMax = 0;
  bool dateTime = false;  // the X values are local date-times
};

struct Control {
  std::string caption;  // caption of buttons/labels/windows, text of edits and combos
  std::string hint;     // tool tip; empty for none
  bool enabled = true;
  bool visible = true;
  bool checked = false;            // check boxes, radio buttons
  std::vector<std::string> items;  // combo and list items
  int itemIndex = -1;              // selected item, -1 for none
  int position = 0;                // progress bars, scroll positions
  // Grids: cells[row][col]. SetCell/Cell take (col, row), the order the pages use.
  int colCount = 0;
  int rowCount = 0;
  std::vector<std::vector<std::string>> cells;
  std::vector<std::vector<CellColor>> cellColors;
  std::vector<int> colWidths;  // in characters; 0 = renderer's default
  // Charts: one vector of points per series.
  std::vector<std::vector<ChartPoint>> series;
  ChartAxes axes;
  std::uint64_t revision = 0;

  void SetGridSize(int cols, int rows);
  void SetCell(int col, int row, std::string text);
  const std::string& Cell(int col, int row) const;
  void SetCellColor(int col, int row, CellColor c);
  CellColor CellColorAt(int col, int row) const;
  // Selected item text, or the caption (editable combos hold free text there).
  std::string SelectedText() const;
};

// How a message box presents itself: failures and refusals warn, confirmations inform.
enum class MessageKind : std::uint8_t { Warning, Information };

// A message box the core wants shown. Headless front ends print it; tests inspect it.
struct PendingMessage {
  std::string text;
  MessageKind kind = MessageKind::Warning;
  // The box's caption; empty: the window's title.
  std::string title;
};

class UiModel {
 public:
  // The model of a window declaring the controls of `pages` (tables that outlive the model,
  // such as ctl::kMainWindow).
  explicit UiModel(std::span<const ControlPage> pages);

  // Write access: creates the control if needed and marks it changed.
  Control& operator[](std::string_view name);
  // Read access without marking a change; nullptr if the control does not exist yet.
  const Control* Find(std::string_view name) const;
  // Read access; a control not written yet reads as a default one.
  const Control& Get(std::string_view name) const;
  // All three throw std::logic_error for a name the window does not declare.

  const ControlNames& Names() const { return names_; }

  std::uint64_t Revision() const { return revision_; }
  // Names of the controls changed after the given revision.
  std::vector<std::string> ChangedSince(std::uint64_t rev) const;
  const std::map<std::string, Control, std::less<>>& All() const { return controls_; }

  // Message boxes, in the order they were raised.
  void ShowMessage(std::string text, MessageKind kind = MessageKind::Warning,
                   std::string title = {});
  std::vector<PendingMessage> TakeMessages();
  const std::vector<PendingMessage>& Messages() const { return messages_; }

 private:
  using Entry = std::pair<const std::string, Control>;
  const Entry* Lookup(std::string_view name) const;

  // Name address -> entry of this model. A copied or moved model starts with an empty memo, so
  // it never points into another model's controls.
  struct LookupMemo {
    LookupMemo() = default;
    LookupMemo(const LookupMemo&) {}
    LookupMemo& operator=(const LookupMemo&) {
      map.clear();
      return *this;
    }
    std::unordered_map<const char*, const Entry*> map;
  };

  ControlNames names_;
  // Controls never move once created (map nodes are stable), so the memo may point at them.
  std::map<std::string, Control, std::less<>> controls_;
  static constexpr std::size_t kMemoLimit = 8192;
  mutable LookupMemo memo_;
  std::vector<PendingMessage> messages_;
  std::uint64_t revision_ = 0;
};

}  // namespace vixa
