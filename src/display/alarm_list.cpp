/*
 * Rows sit newest first in one vector and are found by their (index, unit) pair through a linear
 * search; the level is no part of that key.
 */
#include "display/alarm_list.h"

#include <algorithm>

namespace vixa {

int AlarmList::Find(int index, int unit) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].index == index && rows_[i].unit == unit) return static_cast<int>(i);
  }
  return -1;
}

void AlarmList::Raise(const RaisedEvent& e, double when) {
  const int at = Find(e.index, e.unit);
  if (at < 0) {
    rows_.insert(rows_.begin(), AlarmRow{e.index, e.unit, e.level, e.text, when, when, 1});
    return;
  }
  AlarmRow& row = rows_[static_cast<std::size_t>(at)];
  // Count, last and text change while level and first stay; then the row moves, so rows A, B, C
  // with C raised again (at 2) become C, A, B.
  ++row.count;
  row.last = when;
  row.text = e.text;
  // The row moves to the top; the rows above it keep their order.
  std::rotate(rows_.begin(), rows_.begin() + at, rows_.begin() + at + 1);
}

bool AlarmList::Acknowledge(int index, int unit) {
  const int at = Find(index, unit);
  if (at < 0) return false;
  rows_.erase(rows_.begin() + at);
  return true;
}

void AlarmList::Relabel(int upsType, int lang) {
  for (AlarmRow& row : rows_) row.text = EventMessage(row.index, row.unit, upsType, lang);
}

}  // namespace vixa
