// The window's alarm and diagram timers: a raised UPS event is shown once in a warning window
// that does not stop the timers, and the home page's diagram repaints as Timerflow runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/flow_view.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "shell/main_form.h"

namespace vixa::app {
namespace {

std::vector<QMessageBox*> EventWarnings() {
  std::vector<QMessageBox*> out;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box != nullptr && box->objectName() == QStringLiteral("UpsEventWarning") &&
        box->isVisible()) {
      out.push_back(box);
    }
  }
  return out;
}

class AlarmWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.State().LanguageIndex = 1;
    form.State().enumPorts = [] { return std::vector<std::string>{}; };
    form.Create();
    // No port: the polling timer stays off, so the link state set by a test stays as it is.
    form.State().Timer1Enabled = false;
    window = std::make_unique<MainWindow>(form);
    window->show();
  }
  void TearDown() override {
    for (QMessageBox* box : EventWarnings()) box->close();
    QCoreApplication::processEvents();
  }

  MainForm form{nullptr};
  std::unique_ptr<MainWindow> window;
};

TEST_F(AlarmWindowTest, RaisedEventWarnsOnceWithoutStoppingTheTimers) {
  EXPECT_TRUE(window->TimerflowRunning());
  EXPECT_TRUE(window->TimerBeeperRunning());
  form.Ui()[ctl::CheckBoxEPO].checked = true;
  form.State().link.LinkOk = true;
  form.State().img.StatusImage[85] = 1;
  ASSERT_TRUE(testing::RunUntil([] { return !EventWarnings().empty(); }, 3000))
      << "level " << form.AlarmLevel() << " link " << form.State().link.LinkOk << " prev "
      << form.State().img.PrevStatus[85] << " checked " << form.Ui().Get(ctl::CheckBoxEPO).checked;
  const auto boxes = EventWarnings();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(boxes[0]->isModal());
  EXPECT_EQ(ToStd(boxes[0]->text()), "EPO");
  // The timers go on while the warning is open; the same raise is not warned of again.
  const int counter = form.Flow().FlowCounter();
  EXPECT_FALSE(testing::RunUntil([] { return EventWarnings().size() > 1; }, 2500));
  EXPECT_GT(form.Flow().FlowCounter(), counter + 30);
  EXPECT_EQ(EventWarnings().size(), 1u);
  // A new raise of another event gets a window of its own.
  form.Ui()[ctl::CheckBoxOpShorted].checked = true;
  form.State().img.StatusImage[96] = 1;
  ASSERT_TRUE(testing::RunUntil([] { return EventWarnings().size() == 2; }, 3000));
}

TEST_F(AlarmWindowTest, DiagramRepaintsWhileTheHomePageShows) {
  window->SelectPage(0);
  auto* view = window->findChild<FlowView*>();
  ASSERT_NE(view, nullptr);
  form.State().img.StatusImage[81] = 1;
  const int paints = view->Paints();
  ASSERT_TRUE(testing::RunUntil([&] { return view->Paints() >= paints + 5; }, 3000));
  EXPECT_TRUE(form.Flow().Frame().Lit(FlowPath::InverterToOutput));
}

// Each shown frame has its squares in their colours and nothing of the squares of the frame
// before (the surfaces of earlier frames are reused, so a stale one would show here).
TEST_F(AlarmWindowTest, DiagramShowsTheSquaresOfEachFrame) {
  window->SelectPage(0);
  auto* view = window->findChild<FlowView*>();
  ASSERT_NE(view, nullptr);
  form.State().img.StatusImage[81] = 1;
  std::set<std::pair<int, int>> before;
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const int counter = form.Flow().FlowCounter();
    ASSERT_TRUE(testing::RunUntil([&] { return form.Flow().FlowCounter() != counter; }, 3000));
    const FlowFrame& f = form.Flow().Frame();
    ASSERT_FALSE(f.lit.empty());
    const QImage img = view->grab().toImage();
    std::set<QRgb> colors;
    std::set<std::pair<int, int>> now;
    std::vector<FlowRect> squares;
    for (const FlowLitPath& lit : f.lit) {
      const FlowRgb rgb = FlowColorRgb(lit.color);
      const QRgb color = qRgb(rgb.r, rgb.g, rgb.b);
      colors.insert(color);
      for (const FlowChain& chain : lit.chains) {
        for (const FlowRect& sq : ChainSquares(chain)) {
          const std::pair<int, int> centre{sq.x1 + kFlowSquare / 2, sq.y1 + kFlowSquare / 2};
          EXPECT_EQ(img.pixel(centre.first, centre.second) & 0xffffffu, color & 0xffffffu);
          now.insert(centre);
          squares.push_back(sq);
        }
      }
    }
    ASSERT_FALSE(now.empty());
    for (const auto& [x, y] : before) {
      bool covered = false;
      for (const FlowRect& sq : squares) {
        covered = covered || (x >= sq.x1 && x < sq.x2 && y >= sq.y1 && y < sq.y2);
      }
      if (!covered) {
        EXPECT_EQ(colors.count(img.pixel(x, y) | 0xff000000u), 0u) << x << "," << y;
      }
    }
    before = std::move(now);
  }
}

}  // namespace
}  // namespace vixa::app
