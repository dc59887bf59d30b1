// The ten-minute voltage charts of the measurement pages.
//
// Each refresh appends one point (X = local date-time as seconds since the epoch, Y = whole
// volts) and moves the bottom axis to the last ten minutes. Points that have left that window
// are dropped at once, so a chart holds at most ten minutes of points however long the program
// runs; points stamped in the future (the clock was set back) go too. While the images hold no
// reading, no point is appended and the line breaks until the next reading.
#pragma once

#include "model/ui_model.h"

namespace vixa {

inline constexpr double kChartWindowSeconds = 10 * 60;
// The bottom axis ends one second after the newest point.
inline constexpr double kChartLeadSeconds = 1;

// Sets the bottom axis of `chart` to [now - 10 min, now + 1 s], appends (now, volts) to the first
// series of `line` and drops the points outside the window.
void ChartAppendPoint(Control& chart, Control& line, double now, double volts);
// A refresh without a reading (the images are stale): the bottom axis moves on and old points
// are dropped as above, no point is appended, and the newest point is marked as the end of its
// segment, so the line is not drawn across the gap to the next reading.
void ChartGap(Control& chart, Control& line, double now);

}  // namespace vixa
