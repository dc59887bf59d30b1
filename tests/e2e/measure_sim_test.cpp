// The measurement pages against the simulated UPS on an in-process line in virtual time: the
// automatic type detection for every type code, its failure path, its interplay with the baud
// search, and the pages filling with the UPS's values and showing no reading when it goes silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/home_controls.h"
#include "model/controls/measure_controls.h"
#include "model/controls/record_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/link_texts.h"
#include "texts/local_text.h"
#include "texts/measure_texts.h"

namespace vixa {
namespace {

constexpr double kStartTime = 1.7e9;

class SimulatedUps : public ::testing::Test {
 protected:
  SimulatedUps() : port(ups), form(&port) {
    form.State().LanguageIndex = kLangEn;
    form.State().enumPorts = [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; };
    form.nowSeconds = [this] { return kStartTime + static_cast<double>(port.NowMs()) / 1000; };
    form.onCycleEnded = [this] { ++cycles; };
    form.Create();
  }

  // typeItem: ComboBoxUpsType item (0 = automatic); baudItem: ComboBox1 item (7 = search).
  void Connect(int typeItem, int baudItem) {
    auto& ui = form.Ui();
    ui[ctl::ComboBoxUpsType].itemIndex = typeItem;
    ui[ctl::ComboBox1].itemIndex = baudItem;
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    form.ButtonConnectClick();
  }

  // One 50 ms tick as the window's event loop runs it: what arrived meanwhile is taken in and
  // notified, then Timer1 fires.
  void Tick() {
    port.Advance(50);
    if (form.PumpAndTick().received > 0) lastRxTick = ticks;
    ++ticks;
  }
  template <typename Pred>
  bool TickUntil(Pred pred, int limit = 3000) {
    for (int i = 0; i < limit && !pred(); ++i) Tick();
    return pred();
  }

  std::string Caption(const char* name) const { return form.State().ui.Get(name).caption; }
  std::string Cell(const char* grid, int col, int row) const {
    return form.State().ui.Get(grid).Cell(col, row);
  }

  sim::SimUps ups;
  sim::SimPort port;
  MainForm form;
  int ticks = 0;
  int lastRxTick = -1;
  int cycles = 0;
};

// ---- drawing at connect -----------------------------------------------------------------------

// The connect step re-applies every page text; the measurement grids must show their values at
// once, whether the port opened or not, not labels beside empty value cells until a cycle ends.
// No cycle has ended yet, so every value is marked as no reading (a 0 would read as 0 V).
struct ConnectOutcome {
  const char* portName;
  bool opens;
};

TEST_F(SimulatedUps, MeasurementGridsShowNoReadingRightAfterConnect) {
  const std::string mark(kStaleValueText);
  for (const ConnectOutcome& c : {ConnectOutcome{"/dev/ttyNOSUCH", false},
                                  ConnectOutcome{sim::SimPort::kDefaultName, true}}) {
    form.Ui()[ctl::ComboBoxUpsType].itemIndex = 1;
    form.Ui()[ctl::ComboBox1].itemIndex = 3;
    form.Ui()[ctl::ComboBox2].caption = c.portName;
    form.ButtonConnectClick();
    ASSERT_EQ(port.IsOpen(), c.opens) << c.portName;
    EXPECT_EQ(Cell(kGridBypass, 1, 1), mark) << c.portName;
    EXPECT_EQ(Cell(kGridMain, 3, 4), mark) << c.portName;
    EXPECT_EQ(Cell(kGridOut, 3, 8), mark) << c.portName;
    EXPECT_EQ(Cell(kGridBatt, 2, 2), mark) << c.portName;
    form.Ui().TakeMessages();
  }
  EXPECT_EQ(ticks, 0);
}

// ---- automatic type detection ----------------------------------------------------------------

struct Detection {
  int code;
  int item;  // ComboBoxUpsType item it selects
  int type;  // UpsType
};

TEST_F(SimulatedUps, EveryTypeCodeSelectsItsListItem) {
  const Detection table[] = {{1, 1, 0}, {2, 2, 1}, {3, 3, 2}, {4, 4, 3}, {5, 5, 4},
                             {6, 6, 5}, {7, 8, 7}, {8, 9, 8}, {9, 7, 6}};
  for (const auto& d : table) {
    SCOPED_TRACE("type code " + std::to_string(d.code));
    ups.SetTypeCode(d.code);
    form.State().UpsType = d.type == 1 ? 2 : 1;  // anything else than the answer
    Connect(0, 3);
    ASSERT_TRUE(form.Link().AutoDetectPending());
    ASSERT_TRUE(TickUntil([&] { return !form.Link().AutoDetectPending(); }));
    EXPECT_EQ(form.State().UpsType, d.type);
    EXPECT_EQ(form.Ui().Get(ctl::ComboBoxUpsType).itemIndex, d.item);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(form.Ui().Messages().empty());
    // The page texts were rebuilt for the type: types 5 to 8 show single-phase grids.
    const int cols = d.type >= 5 ? 2 : 4;
    EXPECT_EQ(form.State().ui.Get(kGridBypass).colCount, cols);
    // The next cycles fill the pages.
    const int seen = cycles;
    ASSERT_TRUE(TickUntil([&] { return cycles > seen; }));
    EXPECT_EQ(Caption(ctl::LabelOutA), d.type >= 5 ? "230.0V" : "A:230.0V");
    form.ButtonConnectClick();  // disconnect
    ASSERT_FALSE(port.IsOpen());
  }
}

TEST_F(SimulatedUps, AnUnknownTypeCodeEndsTheConnection) {
  for (int code : {0, 10, 0x7FFF}) {
    SCOPED_TRACE("type code " + std::to_string(code));
    ups.SetTypeCode(code);
    Connect(0, 3);
    ASSERT_TRUE(port.IsOpen());
    ASSERT_TRUE(TickUntil([&] { return !port.IsOpen(); }));
    const AppState& s = form.State();
    const auto messages = form.Ui().TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Select UPS type please!");
    EXPECT_TRUE(form.Link().AutoDetectPending());  // until the next connect
    EXPECT_EQ(s.ui.Get(ctl::ComboBoxUpsType).itemIndex, 0);
    EXPECT_TRUE(s.TimerGetComPortEnabled);
    EXPECT_EQ(Caption(ctl::ButtonConnect), "Connect");
    EXPECT_EQ(Caption(ctl::ButtonDownload), "Download");
    EXPECT_EQ(Caption(ctl::ButtonSCodeDownload), "Download");
    for (const char* name : {ctl::ComboBoxUpsType, ctl::ComboBoxProto, ctl::EditUpsAddr,
                             ctl::ComboBox1, ctl::ComboBox2}) {
      EXPECT_TRUE(s.ui.Get(name).enabled) << name;
    }
    EXPECT_EQ(s.img.DataImage[78], 0);
    EXPECT_EQ(s.img.DataImage[1], 0);
    EXPECT_EQ(Caption(ctl::LabelByA), "A:" + std::string(kStaleValueText));
    EXPECT_EQ(Caption(ctl::LabelVIXAVer), "** . *** . ***");
    // Nothing more is sent.
    const std::size_t frames = port.FramesWritten();
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_EQ(port.FramesWritten(), frames);
  }
  // The next connect with a known code clears the pending detection and resolves the type.
  ups.SetTypeCode(3);
  Connect(0, 3);
  ASSERT_TRUE(TickUntil([&] { return !form.Link().AutoDetectPending(); }));
  EXPECT_EQ(form.State().UpsType, 2);
}

TEST_F(SimulatedUps, TypeIsDetectedOnceTheBaudSearchHasFoundTheRate) {
  ups.SetHeldBaud(4800);
  ups.SetTypeCode(7);
  Connect(0, 7);
  ASSERT_FALSE(form.Link().Conn().BaudLocked());
  ASSERT_TRUE(TickUntil([&] { return !form.Link().AutoDetectPending(); }));
  EXPECT_TRUE(form.Link().Conn().BaudLocked());
  EXPECT_EQ(form.State().link.BaudValue, 4800);
  EXPECT_EQ(form.Ui().Get(ctl::ComboBox1).itemIndex, 2);
  EXPECT_EQ(form.State().UpsType, 7);
  EXPECT_EQ(form.Ui().Get(ctl::ComboBoxUpsType).itemIndex, 8);
  const int seen = cycles;
  ASSERT_TRUE(TickUntil([&] { return cycles > seen; }));
  EXPECT_EQ(Caption(ctl::LabelOutB), "50.00Hz");
  EXPECT_EQ(Cell(kGridOut, 1, 0), "230.0");
}

// ---- the pages follow the UPS ----------------------------------------------------------------

TEST_F(SimulatedUps, PagesFillWithTheUpsValuesAndShowNoReadingAfter61SilentTicks) {
  const std::string mark(kStaleValueText);
  Connect(2, 5);  // UpsType 1 (three-phase everywhere) at 19200 bit/s
  ASSERT_TRUE(TickUntil([&] { return cycles >= 2; }));

  // The simulated unit's values as the pages show them.
  const std::vector<std::string> home = {"A:230.2V", "B:229.8V", "C:230.5V", "A:230.1V", "B:229.6V",
                                         "C:230.4V", "A:230.0V", "B:230.0V", "C:230.1V"};
  for (std::size_t k = 0; k < home.size(); ++k) EXPECT_EQ(Caption(kHomeLabels[k]), home[k]);
  EXPECT_EQ(Caption(kLabelBattP), "Pos:272.4V");
  EXPECT_EQ(Caption(kLabelBattN), "Neg:272.0V");
  EXPECT_EQ(Caption(kLabelVersion), "03 . 001 . 012");
  EXPECT_EQ(Cell(kGridBypass, 1, 1), "230.2");
  EXPECT_EQ(Cell(kGridBypass, 3, 3), "50.00");
  EXPECT_EQ(Cell(kGridMain, 2, 2), "16.3");
  EXPECT_EQ(Cell(kGridMain, 3, 4), "0.98");
  EXPECT_EQ(Cell(kGridOut, 1, 5), "4.0");
  EXPECT_EQ(Cell(kGridOut, 3, 8), "41.0");
  const std::vector<std::string> battPos = {"272.4", "1.5", "100.0", "125.0", "25.1", "25.3"};
  const std::vector<std::string> battNeg = {"272.0", "1.4"};
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(Cell(kGridBatt, 1, row), battPos[row - 1]);
  for (int row = 1; row <= 2; ++row) EXPECT_EQ(Cell(kGridBatt, 2, row), battNeg[row - 1]);
  const auto& line = form.State().ui.Get(ctl::LineByVolt).series.at(0);
  // One point per cycle: the drawings at start-up, at connect and at the end of the settings
  // read came before the first reading and add none.
  ASSERT_EQ(line.size(), static_cast<std::size_t>(cycles));
  EXPECT_EQ(line.back().value, 230);
  EXPECT_DOUBLE_EQ(line.back().time, form.nowSeconds());

  // The UPS goes silent: the values stay for 60 ticks after the last byte came in; at the 61st
  // the images are cleared and every value shows that it is no reading, with the link pictures
  // swapped and the status bar saying why.
  ups.SetFailMode(sim::FailMode::Silent);
  int lostTick = -1;
  ASSERT_TRUE(TickUntil(
      [&] {
        if (Caption(ctl::LabelByA) == "A:" + mark) lostTick = ticks - 1;
        return lostTick >= 0;
      },
      400));
  EXPECT_EQ(lostTick - lastRxTick, 60);
  EXPECT_FALSE(form.State().link.LinkOk);
  EXPECT_TRUE(form.State().link.ValuesStale);
  EXPECT_TRUE(form.State().ui.Get(ctl::ImageDisConn).visible);
  EXPECT_TRUE(port.IsOpen());
  const auto& bar = form.State().ui.Get(ctl::StatusBar1);
  ASSERT_EQ(bar.items.size(), 3u);
  EXPECT_EQ(bar.items[0], "UPS not Connected");
  EXPECT_EQ(bar.items[2], form.Link().Diagnostics().Reason(kLangEn));
  EXPECT_EQ(bar.items[2].rfind("Link lost after 2 good cycles", 0), 0u) << bar.items[2];
  for (const char* name : kHomeLabels) {
    const std::string c = Caption(name);
    EXPECT_EQ(c.find("0.0"), std::string::npos) << name << " " << c;
    EXPECT_EQ(c.substr(c.size() - mark.size()), mark) << name << " " << c;
  }
  EXPECT_EQ(Cell(kGridBypass, 1, 1), mark);
  EXPECT_EQ(Cell(kGridMain, 3, 4), mark);
  EXPECT_EQ(Cell(kGridOut, 3, 8), mark);
  EXPECT_EQ(Cell(kGridBatt, 2, 2), mark);
  EXPECT_EQ(Caption(kLabelVersion), "** . *** . ***");
  // Cycles go on without replies: the charts get no point, least of all a 0.
  const std::size_t pointsAtLoss = line.size();
  const int lostCycles = cycles;
  ASSERT_TRUE(TickUntil([&] { return cycles >= lostCycles + 3; }));
  EXPECT_EQ(line.size(), pointsAtLoss);
  EXPECT_TRUE(line.back().endsSegment);
  form.TimerflowTimer();
  EXPECT_TRUE(form.Flow().Frame().stale);

  // Back on the line: the first accepted data block brings the link back, and the end of that
  // cycle the values.
  ups.SetFailMode(sim::FailMode::Normal);
  ASSERT_TRUE(TickUntil([&] { return form.State().link.LinkOk; }));
  const int seen = cycles;
  ASSERT_TRUE(TickUntil([&] { return cycles > seen; }));
  EXPECT_EQ(Caption(ctl::LabelByA), "A:230.2V");
  EXPECT_EQ(Cell(kGridBatt, 1, 4), "125.0");
  EXPECT_TRUE(form.State().ui.Get(kGridBypass).enabled);
  EXPECT_EQ(form.State().ui.Get(ctl::StatusBar1).items.at(2), "");
  // The line goes on from the new reading: no point in the gap, none at 0.
  ASSERT_EQ(line.size(), pointsAtLoss + 1);
  EXPECT_GT(line.back().time - line[pointsAtLoss - 1].time, 3.0);
  for (const ChartPoint& p : line) EXPECT_GT(p.value, 0);
  form.TimerflowTimer();
  EXPECT_FALSE(form.Flow().Frame().stale);
}

TEST_F(SimulatedUps, ChartsKeepOnlyTheLastTenMinutes) {
  Connect(2, 6);
  // Twenty minutes of polling.
  while (port.NowMs() < 20 * 60 * 1000) Tick();
  for (const auto& c : kVoltCharts) {
    const Control& chart = form.State().ui.Get(c.chart);
    const auto& points = form.State().ui.Get(c.line).series.at(0);
    ASSERT_FALSE(points.empty());
    EXPECT_GE(points.front().time, chart.axes.bottomMin) << c.line;
    EXPECT_LE(points.back().time, chart.axes.bottomMax) << c.line;
    EXPECT_NEAR(chart.axes.bottomMax - chart.axes.bottomMin, 601, 1e-6);
    // One cycle every 41 ticks (2.05 s): about 293 points in ten minutes.
    EXPECT_LE(points.size(), 294u) << c.line;
    EXPECT_GE(points.size(), 280u) << c.line;
  }
}

}  // namespace
}  // namespace vixa
