#include "display/measure_chart.h"

#include <algorithm>

namespace vixa {

void ChartAppendPoint(Control& chart, Control& line, double now, double volts) {
  const double first = now - kChartWindowSeconds;
  const double last = now + kChartLeadSeconds;
  chart.axes.bottomMin = first;
  chart.axes.bottomMax = last;
  if (line.series.empty()) line.series.resize(1);
  auto& points = line.series.front();
  std::erase_if(points, [&](const ChartPoint& p) { return p.time < first || p.time > last; });
  points.push_back({now, volts});
}

}  // namespace vixa
