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

// A chart with one green line, a fixed left axis and a ten-minute date-time bottom axis.
QChartView* MakeVoltChart(PageContext& ctx, const VoltChartNames& names) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setMargins(QMargins(4, 4, 4, 4));
  auto* series = new QLineSeries(chart);
  series->setObjectName(QString::fromLatin1(names.line));
  series->setColor(QColor(0, 128, 0));
  series->setPointsVisible(true);
  chart->addSeries(series);
  auto* timeAxis = new QDateTimeAxis(chart);
  timeAxis->setFormat(QStringLiteral("HH:mm:ss"));
  timeAxis->setTickCount(6);
  auto* voltAxis = new QValueAxis(chart);
  voltAxis->setLabelFormat(QStringLiteral("%d"));
  voltAxis->setTickCount(7);
  chart->addAxis(timeAxis, Qt::AlignBottom);
  chart->addAxis(voltAxis, Qt::AlignLeft);
  series->attachAxis(timeAxis);
  series->attachAxis(voltAxis);

  auto* view = new QChartView(chart, ctx.page);
  view->setObjectName(QString::fromLatin1(names.chart));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(220);

  ctx.binder.BindCustom(
      names.chart,
      [timeAxis, voltAxis](const Control& c) {
        const ChartAxes& a = c.axes;
        if (a.leftMax > a.leftMin) voltAxis->setRange(a.leftMin, a.leftMax);
        if (a.bottomMax > a.bottomMin) {
          timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(AxisTime(a.bottomMin))),
                             QDateTime::fromMSecsSinceEpoch(qint64(AxisTime(a.bottomMax))));
        }
      },
      view);
  ctx.binder.BindCustom(names.line, [series](const Control& c) {
    QList<QPointF> points;
    if (!c.series.empty()) {
      points.reserve(static_cast<qsizetype>(c.series.front().size()));
      for (const ChartPoint& p : c.series.front()) points.append({AxisTime(p.time), p.value});
    }
    series->replace(points);
  });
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
