#include "app/pages/measure_pages.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/binder.h"
#include "display/measure_layout.h"
#include "display/measure_pages.h"

namespace vixa::app {

namespace {

// Chart points carry seconds since the epoch; the date-time axis counts milliseconds.
qreal AxisTime(double seconds) { return seconds * 1000.0; }

const char* const kGrids[4] = {kGridBypass, kGridMain, kGridOut, kGridBatt};

QTableWidget* MakeGrid(QWidget* parent, const char* name) {
  auto* grid = new QTableWidget(parent);
  grid->setObjectName(QString::fromLatin1(name));
  // Row 0 and column 0 hold the headers and labels as cells, as on the original form.
  grid->horizontalHeader()->setVisible(false);
  grid->verticalHeader()->setVisible(false);
  grid->horizontalHeader()->setDefaultSectionSize(90);
  grid->verticalHeader()->setDefaultSectionSize(24);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setFocusPolicy(Qt::NoFocus);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  grid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return grid;
}

// The green of the line, and the grey of the line and the plot area while the chart has no
// reading.
const QColor kLineColor(0, 128, 0);
const QColor kStaleLineColor(150, 150, 150);
const QColor kStalePlotColor(232, 232, 232);

// The points of a line split where a segment ends (the readings stopped there).
QList<QList<QPointF>> LineSegments(const Control& line) {
  QList<QList<QPointF>> segments;
  QList<QPointF> current;
  if (!line.series.empty()) {
    for (const ChartPoint& p : line.series.front()) {
      current.append({AxisTime(p.time), p.value});
      if (p.endsSegment) segments.append(std::exchange(current, {}));
    }
  }
  if (!current.isEmpty() || segments.isEmpty()) segments.append(current);
  return segments;
}

// The line of a chart: one series per segment, so no line is drawn across a gap in the
// readings. The series are kept and reused; those not needed are emptied.
class SegmentedLine {
 public:
  SegmentedLine(QChart* chart, QAbstractAxis* x, QAbstractAxis* y, const char* name)
      : chart_(chart), x_(x), y_(y), name_(QString::fromLatin1(name)) {
    Series(0);
  }
  void Show(const Control& line) {
    const QList<QList<QPointF>> segments = LineSegments(line);
    const QColor color = line.enabled ? kLineColor : kStaleLineColor;
    for (qsizetype i = 0; i < std::max(segments.size(), series_.size()); ++i) {
      QLineSeries* series = Series(i);
      series->replace(i < segments.size() ? segments[i] : QList<QPointF>());
      if (series->color() != color) series->setColor(color);
    }
  }

 private:
  QLineSeries* Series(qsizetype i) {
    while (series_.size() <= i) {
      auto* series = new QLineSeries(chart_);
      // The first segment's series bears the line's name; the others follow it.
      series->setObjectName(series_.isEmpty() ? name_
                                              : QStringLiteral("%1_%2").arg(name_).arg(series_.size()));
      series->setColor(kLineColor);
      series->setPointsVisible(true);
      chart_->addSeries(series);
      series->attachAxis(x_);
      series->attachAxis(y_);
      series_.append(series);
    }
    return series_[i];
  }

  QChart* chart_;
  QAbstractAxis* x_;
  QAbstractAxis* y_;
  QString name_;
  QList<QLineSeries*> series_;
};

// A chart with one green line, a fixed left axis and a ten-minute date-time bottom axis; grey
// while it has no reading.
QChartView* MakeVoltChart(PageContext& ctx, const VoltChartNames& names) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setMargins(QMargins(4, 4, 4, 4));
  auto* timeAxis = new QDateTimeAxis(chart);
  timeAxis->setFormat(QStringLiteral("HH:mm:ss"));
  timeAxis->setTickCount(6);
  auto* voltAxis = new QValueAxis(chart);
  voltAxis->setLabelFormat(QStringLiteral("%d"));
  voltAxis->setTickCount(7);
  chart->addAxis(timeAxis, Qt::AlignBottom);
  chart->addAxis(voltAxis, Qt::AlignLeft);
  auto line = std::make_shared<SegmentedLine>(chart, timeAxis, voltAxis, names.line);

  auto* view = new QChartView(chart, ctx.page);
  view->setObjectName(QString::fromLatin1(names.chart));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(220);

  ctx.binder.BindCustom(
      names.chart,
      [chart, timeAxis, voltAxis](const Control& c) {
        const ChartAxes& a = c.axes;
        if (a.leftMax > a.leftMin) voltAxis->setRange(a.leftMin, a.leftMax);
        if (a.bottomMax > a.bottomMin) {
          timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(AxisTime(a.bottomMin))),
                             QDateTime::fromMSecsSinceEpoch(qint64(AxisTime(a.bottomMax))));
        }
        if (chart->isPlotAreaBackgroundVisible() == c.enabled) {
          chart->setPlotAreaBackgroundBrush(kStalePlotColor);
          chart->setPlotAreaBackgroundVisible(!c.enabled);
        }
      },
      view);
  ctx.binder.BindCustom(names.line, [line](const Control& c) { line->Show(c); });
  return view;
}

}  // namespace

void BuildMeasurePage(PageContext& ctx, MeasureSection section) {
  const int k = static_cast<int>(section);
  auto* grid = MakeGrid(ctx.page, kGrids[k]);
  ctx.binder.Bind(kGrids[k], grid);
  auto* row = new QHBoxLayout;
  row->addWidget(grid);
  row->addStretch(1);
  ctx.layout->addLayout(row);
  ctx.layout->addWidget(MakeVoltChart(ctx, kVoltCharts[k]), 1);
}

void AddMonitorVersionLabel(PageContext& ctx) {
  auto* version = new QLabel(ctx.page);
  version->setObjectName(QString::fromLatin1(kLabelVersion));
  version->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ctx.binder.Bind(kLabelVersion, version);
  ctx.layout->addWidget(version);
}

}  // namespace vixa::app
