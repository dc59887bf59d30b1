#include "display/measure_chart.h"

#include <algorithm>

namespace vixa {

namespace {

// Moves the bottom axis to [now - 10 min, now + 1 s] and drops the points outside it.
std::vector<ChartPoint>& KeepWindow(Control& chart, Control& line, double now) {
  const double first = now - kChartWindowSeconds;
  const double last = now + kChartLeadSeconds;
  chart.axes.bottomMin = first;
  chart.axes.bottomMax = last;
  if (line.series.empty()) line.series.resize(1);
  auto& points = line.series.front();
  std::erase_if(points, [&](const ChartPoint& p) { return p.time < first || p.time > last; });
  return points;
}

}  // namespace

void ChartAppendPoint(Control& chart, Control& line, double now, double volts) {
  KeepWindow(chart, line, now).push_back({now, volts});
}

void ChartGap(Control& chart, Control& line, double now) {
  auto& points = KeepWindow(chart, line, now);
  if (!points.empty()) points.back().endsSegment = true;
}

}  // namespace vixa
