// A lost link is plain to see in the window: the status bar says "UPS not Connected" with the
// link's fault as text beside it, every measurement value reads as a dash on a greyed grid or
// label, and the voltage charts break their lines instead of drawing them down to 0 across the
// gap. The port is the in-process simulated UPS in virtual time; it goes silent and comes back.
#include <gtest/gtest.h>

#include <QChart>
#include <QCoreApplication>
#include <QChartView>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_convert.h"
#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/home_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/measure_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/link_texts.h"
#include "texts/measure_texts.h"

namespace vixa::app {
namespace {

constexpr double kStartTime = 1.7e9;
constexpr int kBypassPage = 1;

class StaleValuesWindowTest : public ::testing::Test {
 protected:
  StaleValuesWindowTest() : form(&port) {
    form.State().LanguageIndex = kLangEn;
    form.State().enumPorts = [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; };
    form.nowSeconds = [this] { return kStartTime + static_cast<double>(port.NowMs()) / 1000; };
    form.onCycleEnded = [this] { ++cycles; };
    form.Create();
    window = std::make_unique<MainWindow>(form);
    window->Bindings().SetMessageSink([](const QString&, const QString&) {});
    window->resize(1100, 720);
  }

  void Connect() {
    auto& ui = form.Ui();
    ui[ctl::ComboBox1].itemIndex = 6;        // 38400
    ui[ctl::ComboBoxUpsType].itemIndex = 2;  // type 1: three phases everywhere
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    window->Bindings().Sync();
    window->ClickConnect();
    ASSERT_TRUE(port.IsOpen());
  }
  // Ticks as the window's timer does, the line moving 50 ms per tick.
  template <typename Pred>
  bool TickUntil(Pred done, int limit = 2000) {
    for (int i = 0; i < limit && !done(); ++i) {
      window->Bindings().Forward([this] {
        port.Advance(50);
        form.PumpAndTick();
      });
    }
    return done();
  }

  QString Panel(int index) const {
    return window->Bindings().StatusPanel(ctl::StatusBar1, index)->text();
  }
  QTableWidget* Grid(const char* name) const {
    return qobject_cast<QTableWidget*>(window->Bindings().Widget(name));
  }
  QLabel* Label(const char* name) const {
    return qobject_cast<QLabel*>(window->Bindings().Widget(name));
  }
  // The points of each line series the chart draws, series by series.
  std::vector<QList<QPointF>> ChartLines(const char* chart) const {
    std::vector<QList<QPointF>> out;
    auto* view = qobject_cast<QChartView*>(window->Bindings().Widget(chart));
    for (QAbstractSeries* series : view->chart()->series()) {
      if (auto* line = qobject_cast<QLineSeries*>(series); line && line->count() > 0) {
        out.push_back(line->points());
      }
    }
    return out;
  }
  // Writes the shown page to UPSVIXA_SCREENSHOT_DIR when that is set (for looking at it).
  void Screenshot(int page, const std::string& name) {
    const char* dir = std::getenv("UPSVIXA_SCREENSHOT_DIR");
    if (dir == nullptr) return;
    window->SelectPage(page);
    QCoreApplication::processEvents();
    window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(ToQ(name + ".png")));
  }

  sim::SimUps ups;
  sim::SimPort port{ups};
  MainForm form;
  std::unique_ptr<MainWindow> window;
  int cycles = 0;
};

TEST_F(StaleValuesWindowTest, ALostLinkShowsNoReadingAndTheChartsBreakAcrossTheGap) {
  const QString dash = ToQ(kStaleValueText);
  const QString connected = ToQ(TwoStateText(TwoState::LinkStatus, kLangEn, 0));
  const QString notConnected = ToQ(TwoStateText(TwoState::LinkStatus, kLangEn, 1));
  window->show();
  ASSERT_NO_FATAL_FAILURE(Connect());
  // Before the first cycle has ended nothing is a reading yet.
  EXPECT_EQ(Grid(kGridBypass)->item(1, 1)->text(), dash);
  EXPECT_FALSE(Grid(kGridBypass)->isEnabled());

  ASSERT_TRUE(TickUntil([&] { return cycles >= 3; }));
  EXPECT_EQ(Panel(0), connected);
  EXPECT_EQ(Panel(2), QString());
  EXPECT_EQ(Label(ctl::LabelByA)->text(), QStringLiteral("A:230.2V"));
  EXPECT_EQ(Grid(kGridBypass)->item(1, 1)->text(), QStringLiteral("230.2"));
  EXPECT_TRUE(Grid(kGridBypass)->isEnabled());
  Screenshot(kBypassPage, "stale-0-reading");

  // The UPS goes silent until the link is declared lost, and stays silent a while.
  ups.SetFailMode(sim::FailMode::Silent);
  ASSERT_TRUE(TickUntil([&] { return !form.State().link.LinkOk; }));
  const int lostAt = cycles;
  ASSERT_TRUE(TickUntil([&] { return cycles >= lostAt + 3; }));
  window->Bindings().Forward([this] { form.TimerflowTimer(); });

  EXPECT_EQ(Panel(0), notConnected);
  const std::string reason = form.Link().Diagnostics().Reason(kLangEn);
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(ToStd(Panel(2)), reason) << "the fault is written out, not only a tool tip";
  EXPECT_TRUE(Panel(2).startsWith(QStringLiteral("Link lost after"))) << ToStd(Panel(2));
  for (const char* name : kHomeLabels) {
    EXPECT_EQ(Label(name)->text().right(1), dash) << name;
    EXPECT_FALSE(Label(name)->isEnabled()) << name;
  }
  for (const char* name : {kGridBypass, kGridMain, kGridOut, kGridBatt}) {
    QTableWidget* grid = Grid(name);
    EXPECT_FALSE(grid->isEnabled()) << name;
    EXPECT_EQ(grid->item(1, 1)->text(), dash) << name;
    for (int row = 1; row < grid->rowCount(); ++row) {
      for (int col = 1; col < grid->columnCount(); ++col) {
        const QString v = grid->item(row, col)->text();
        EXPECT_TRUE(v.isEmpty() || v == dash) << name << " " << col << "," << row << " "
                                              << ToStd(v);
      }
    }
  }
  EXPECT_TRUE(form.Flow().Frame().stale);
  for (const auto& c : kVoltCharts) {
    const auto lines = ChartLines(c.chart);
    ASSERT_EQ(lines.size(), 1u) << c.chart;
    for (const QPointF& p : lines[0]) EXPECT_GT(p.y(), 0) << c.chart;
  }
  for (int lang : {kLangEn, kLangCn, kLangCht}) {
    window->Bindings().Forward([&] {
      form.State().LanguageIndex = lang;
      form.FormStrInit();
      form.DataFlash();
      form.StsFlash();
      form.Link().StsBarDeal();
    });
    Screenshot(0, "stale-home-" + std::to_string(lang));
    Screenshot(kBypassPage, "stale-bypass-" + std::to_string(lang));
  }
  window->Bindings().Forward([&] {
    form.State().LanguageIndex = kLangEn;
    form.FormStrInit();
  });

  // Back on the line: the next cycle brings the readings, and the charts go on from there
  // without a line through the gap.
  ups.SetFailMode(sim::FailMode::Normal);
  ASSERT_TRUE(TickUntil([&] { return form.State().link.LinkOk; }));
  const int backAt = cycles;
  ASSERT_TRUE(TickUntil([&] { return cycles >= backAt + 2; }));
  EXPECT_EQ(Panel(0), connected);
  EXPECT_EQ(Panel(2), QString());
  EXPECT_EQ(Grid(kGridBypass)->item(1, 1)->text(), QStringLiteral("230.2"));
  EXPECT_TRUE(Grid(kGridBypass)->isEnabled());
  EXPECT_TRUE(Label(ctl::LabelByA)->isEnabled());
  for (const auto& c : kVoltCharts) {
    const auto lines = ChartLines(c.chart);
    ASSERT_EQ(lines.size(), 2u) << c.chart << ": one line before the gap, one after";
    for (const auto& line : lines) {
      for (const QPointF& p : line) EXPECT_GT(p.y(), 0) << c.chart;
    }
    // The second line starts after the whole gap: more than the three silent seconds of the
    // link supervision.
    EXPECT_GT(lines[1].front().x() - lines[0].back().x(), 3000) << c.chart;
  }
  Screenshot(kBypassPage, "stale-2-back");
}

}  // namespace
}  // namespace vixa::app
