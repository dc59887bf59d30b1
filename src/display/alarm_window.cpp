/*
 * Holds the event list and the selected event as an (index, unit) pair, and writes every control
 * of the window from them in Flash, which the constructor and each public method call last.
 */
#include "display/alarm_window.h"

#include <algorithm>
#include <ctime>

#include "model/controls/alarm_window_controls.h"
#include "texts/event_texts.h"

namespace vixa {

namespace {

// Column widths in characters: the two times, the event text, the count.
constexpr int kTimeColumnChars = 19;
constexpr int kEventColumnChars = 22;
constexpr int kCountColumnChars = 6;

}  // namespace

std::string AlarmTimeText(double when) {
  // Seconds past the whole are dropped; a time that localtime_r cannot convert gives empty text.
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, n);
}

AlarmWindow::AlarmWindow(UiModel& ui) : ui_(ui) { Flash(); }

void AlarmWindow::TextInit(int upsType, int lang) {
  lang_ = lang;
  list_.Relabel(upsType, lang);
  ui_[ctl::FormUpsAlarms].caption = AlarmWindowTitleText.Str(lang);
  ui_[ctl::ButtonAlarmAck].caption = AlarmAckText.Str(lang);
  Flash();
}

void AlarmWindow::Raise(const std::vector<RaisedEvent>& raised, double when) {
  // An empty tick neither shows nor redraws the window.
  if (raised.empty()) return;
  for (const RaisedEvent& e : raised) list_.Raise(e, when);
  shown_ = true;
  Flash();
}

void AlarmWindow::StringGridUpsAlarmsSelect(int row) {
  const auto& rows = list_.Rows();
  if (row < 1 || row > static_cast<int>(rows.size())) {
    // The caption row or a row past the end clears the event; Flash then selects the newest row if
    // one is listed.
    selIndex_ = -1;
  } else {
    const AlarmRow& r = rows[static_cast<std::size_t>(row - 1)];
    selIndex_ = r.index;
    selUnit_ = r.unit;
  }
  Flash();
}

void AlarmWindow::ButtonAlarmAckClick() {
  const int at = list_.Find(selIndex_, selUnit_);
  if (at < 0) return;
  list_.Acknowledge(selIndex_, selUnit_);
  // The event that took its place is selected next, or the last one when it was the last.
  const auto& rows = list_.Rows();
  selIndex_ = -1;
  if (!rows.empty()) {
    // `at` was read before the erase, so it now holds the row that followed; with three rows and
    // the third acknowledged, min(2, 1) selects the new last row.
    const AlarmRow& next = rows[std::min(static_cast<std::size_t>(at), rows.size() - 1)];
    selIndex_ = next.index;
    selUnit_ = next.unit;
  }
  Flash();
}

void AlarmWindow::FormUpsAlarmsClose() {
  shown_ = false;
  Flash();
}

void AlarmWindow::Flash() {
  const auto& rows = list_.Rows();
  // With nothing selected the newest event is.
  if (list_.Find(selIndex_, selUnit_) < 0) {
    selIndex_ = rows.empty() ? -1 : rows.front().index;
    selUnit_ = rows.empty() ? 0 : rows.front().unit;
  }
  Control& grid = ui_[ctl::StringGridUpsAlarms];
  // One grid row more than the list for the caption row, so list row i is grid row i + 1.
  grid.SetGridSize(kAlarmColumns, static_cast<int>(rows.size()) + 1);
  for (int col = 0; col < kAlarmColumns; ++col) {
    grid.SetCell(col, 0, AlarmColumnTexts[static_cast<std::size_t>(col)].Str(lang_));
    grid.SetCellColor(col, 0, CellColor::Fixed);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const AlarmRow& r = rows[i];
    const int row = static_cast<int>(i) + 1;
    grid.SetCell(0, row, AlarmTimeText(r.last));
    grid.SetCell(1, row, r.text);
    grid.SetCell(2, row, std::to_string(r.count));
    grid.SetCell(3, row, AlarmTimeText(r.first));
    for (int col = 0; col < kAlarmColumns; ++col) grid.SetCellColor(col, row, CellColor::Default);
  }
  grid.colWidths = {kTimeColumnChars, kEventColumnChars, kCountColumnChars, kTimeColumnChars};
  const int selected = list_.Find(selIndex_, selUnit_);
  // With an empty list nothing is selected and the acknowledge button is off.
  grid.itemIndex = selected < 0 ? -1 : selected + 1;
  ui_[ctl::ButtonAlarmAck].enabled = selected >= 0;
  // Acknowledging the last row hides the window even though shown_ stays set.
  ui_[ctl::FormUpsAlarms].visible = shown_ && !rows.empty();
}

}  // namespace vixa
