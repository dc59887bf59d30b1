// The raised UPS events waiting for the user's acknowledgement, as the alarm window lists them.
//
// Every raise the alarm check warns of goes into one list instead of a window of its own, so two
// events raised in the same second are both seen. An event is listed once: raised again while it
// is listed (a flapping contact), its row counts the raise, takes the new time and moves to the
// top. The rows stand newest first; each leaves the list only when it is acknowledged.
#pragma once

#include <string>
#include <vector>

#include "display/ups_events.h"

namespace vixa {

struct AlarmRow {
  int index = 0;  // event index (kUpsEventTable)
  int unit = 0;   // 1..10 for unit events, 0 otherwise
  int level = 0;
  std::string text;   // the warning text: name with the unit prefix for the UPS type
  double first = 0;   // seconds since the epoch of the first raise while listed
  double last = 0;    // of the latest raise
  int count = 0;      // raises while listed
  bool operator==(const AlarmRow&) const = default;
};

class AlarmList {
 public:
  // One raise at `when`: a new row on top, or the event's row counted, stamped and moved to the
  // top when it is listed already.
  void Raise(const RaisedEvent& e, double when);
  // Takes the row of event `index` of unit `unit` off the list; false when it is not listed.
  bool Acknowledge(int index, int unit);
  // Newest first.
  const std::vector<AlarmRow>& Rows() const { return rows_; }
  bool Empty() const { return rows_.empty(); }
  // Position of the event's row, -1 when it is not listed.
  int Find(int index, int unit) const;
  // The rows' texts again, for another language or UPS type.
  void Relabel(int upsType, int lang);

 private:
  std::vector<AlarmRow> rows_;
};

}  // namespace vixa
