// The window's alarm and diagram timers: the raised UPS events are listed in one alarm pane that
// does not stop the timers and is acknowledged row by row with the mouse, and the home page's
// diagram repaints as Timerflow runs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/alarm_window_view.h"
#include "app/event_loop.h"
#include "app/flow_view.h"
#include "app/main_window.h"
#include "app/qt_convert.h"
#include "model/controls/alarm_window_controls.h"
#include "shell/main_form.h"
#include "texts/event_texts.h"

namespace vixa::app {
namespace {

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

  AlarmWindowView* Pane() const { return window->AlarmWindow(); }
  // The events the pane lists, top row first.
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    QTableWidget* grid = Pane()->Grid();
    for (int row = 1; row < grid->rowCount(); ++row) out.push_back(ToStd(grid->item(row, 1)->text()));
    return out;
  }
  // Every window on screen besides the main window (a warning box per event would show here).
  std::vector<QWidget*> OtherWindows() const {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != window.get() && w->isVisible()) out.push_back(w);
    }
    return out;
  }
  // One second of the alarm check, as the window's TimerBeeper runs it.
  void AlarmTick() { window->TimerBeeperTickNow(); }
  // Clicks the cell (col, row) of the pane's grid.
  void ClickCell(int col, int row) {
    QTableWidget* grid = Pane()->Grid();
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }

  // Writes the window to UPSVIXA_SCREENSHOT_DIR when that is set (for looking at it).
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("UPSVIXA_SCREENSHOT_DIR");
    if (dir == nullptr) return;
    QCoreApplication::processEvents();
    window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(ToQ(name + ".png")));
  }

  MainForm form{nullptr};
  std::unique_ptr<MainWindow> window;
};

using Texts = std::vector<std::string>;

TEST_F(AlarmWindowTest, EventsOfOneTickAreListedInOnePaneThatKeepsTheTimersGoing) {
  EXPECT_TRUE(window->TimerflowRunning());
  EXPECT_TRUE(window->TimerBeeperRunning());
  ASSERT_NE(Pane(), nullptr);
  EXPECT_TRUE(Pane()->isHidden());
  form.Ui()[ctl::CheckBoxUtilityAbnormal].checked = true;
  form.Ui()[ctl::CheckBoxBypVoltAbnormal].checked = true;
  form.State().link.LinkOk = true;
  // Two events raised in the same second: both are seen, neither under the other.
  form.State().img.StatusImage[88] = 1;
  form.State().img.StatusImage[90] = 1;
  ASSERT_TRUE(testing::RunUntil([this] { return Pane()->isVisible(); }, 3000))
      << "level " << form.AlarmLevel() << " link " << form.State().link.LinkOk;
  EXPECT_EQ(Listed(), (Texts{"Byp Volt Abnormal", "Utility Abnormal"}));
  EXPECT_EQ(Pane()->windowTitle(), QStringLiteral("UPS Alarms"));
  EXPECT_TRUE(OtherWindows().empty()) << "no window of its own per event";
  EXPECT_FALSE(Pane()->isFloating());
  // The timers go on while the pane is up; the same raise is not listed again.
  const int counter = form.Flow().FlowCounter();
  EXPECT_FALSE(testing::RunUntil([this] { return Listed().size() > 2; }, 1500));
  EXPECT_GT(form.Flow().FlowCounter(), counter + 10);
  EXPECT_EQ(Pane()->Grid()->item(1, 2)->text(), QStringLiteral("1"));
  // A raise of another event goes on top of the same list.
  form.Ui()[ctl::CheckBoxOpShorted].checked = true;
  form.State().img.StatusImage[96] = 1;
  ASSERT_TRUE(testing::RunUntil([this] { return Listed().size() == 3; }, 3000));
  EXPECT_EQ(Listed(), (Texts{"Output Shorted", "Byp Volt Abnormal", "Utility Abnormal"}));
  EXPECT_TRUE(OtherWindows().empty());
  // The pane in each language: its title, captions and the events' names follow it.
  for (int lang : {kLangCn, kLangCht, kLangEn}) {
    window->Bindings().Forward([&] {
      form.State().LanguageIndex = lang;
      form.FormStrInit();
    });
    EXPECT_EQ(ToStd(Pane()->windowTitle()), AlarmWindowTitleText.Str(lang));
    EXPECT_EQ(ToStd(Pane()->Grid()->item(0, 1)->text()), AlarmColumnTexts[1].Str(lang));
    EXPECT_EQ(ToStd(Pane()->Grid()->item(1, 1)->text()), UpsEventNames[12].Str(lang));
    EXPECT_TRUE(Pane()->isVisible());
    Screenshot("alarms-" + std::to_string(lang));
  }
}

TEST_F(AlarmWindowTest, AFlappingEventCountsOnItsOwnRow) {
  form.Ui()[ctl::CheckBoxGenIp].checked = true;
  form.State().link.LinkOk = true;
  for (int flap = 0; flap < 10; ++flap) {
    form.State().img.StatusImage[87] = 1;
    AlarmTick();
    form.State().img.StatusImage[87] = 0;
    AlarmTick();
  }
  EXPECT_TRUE(Pane()->isVisible());
  EXPECT_EQ(Listed(), Texts{"Generator Input"});
  EXPECT_EQ(Pane()->Grid()->item(1, 2)->text(), QStringLiteral("10"));
  EXPECT_TRUE(OtherWindows().empty());
}

TEST_F(AlarmWindowTest, EachRowIsAcknowledgedWithTheMouseAndThePaneGoesWhenNoneIsLeft) {
  for (const char* box : {ctl::CheckBoxUtilityAbnormal, ctl::CheckBoxBypVoltAbnormal,
                          ctl::CheckBoxEPO}) {
    form.Ui()[box].checked = true;
  }
  form.State().link.LinkOk = true;
  form.State().img.StatusImage[88] = 1;
  form.State().img.StatusImage[90] = 1;
  form.State().img.StatusImage[85] = 1;
  AlarmTick();
  ASSERT_EQ(Listed(), (Texts{"Byp Volt Abnormal", "Utility Abnormal", "EPO"}));
  QPushButton* ack = Pane()->AckButton();
  EXPECT_EQ(ack->text(), QStringLiteral("Acknowledge"));
  // The user picks the middle row; an event coming in meanwhile does not move the choice.
  ClickCell(1, 2);
  EXPECT_EQ(form.Ui().Get(ctl::StringGridUpsAlarms).itemIndex, 2);
  form.Ui()[ctl::CheckBoxOpShorted].checked = true;
  form.State().img.StatusImage[96] = 1;
  AlarmTick();
  ASSERT_EQ(Listed(), (Texts{"Output Shorted", "Byp Volt Abnormal", "Utility Abnormal", "EPO"}));
  EXPECT_EQ(Pane()->Grid()->currentRow(), 3);
  QTest::mouseClick(ack, Qt::LeftButton);
  EXPECT_EQ(Listed(), (Texts{"Output Shorted", "Byp Volt Abnormal", "EPO"}));
  // The rest one by one, the selected one each time.
  for (std::size_t left = 2; left > 0; --left) {
    QTest::mouseClick(ack, Qt::LeftButton);
    EXPECT_EQ(Listed().size(), left);
    EXPECT_TRUE(Pane()->isVisible());
  }
  QTest::mouseClick(ack, Qt::LeftButton);
  EXPECT_EQ(Listed(), Texts{});
  EXPECT_TRUE(Pane()->isHidden());
}

TEST_F(AlarmWindowTest, AClosedPaneKeepsItsRowsAndComesBackWithTheNextRaise) {
  form.Ui()[ctl::CheckBoxUtilityAbnormal].checked = true;
  form.Ui()[ctl::CheckBoxBypVoltAbnormal].checked = true;
  form.State().link.LinkOk = true;
  form.State().img.StatusImage[88] = 1;
  AlarmTick();
  ASSERT_TRUE(Pane()->isVisible());
  auto* close = Pane()->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_TRUE(Pane()->isHidden());
  AlarmTick();  // nothing new
  EXPECT_TRUE(Pane()->isHidden());
  form.State().img.StatusImage[90] = 1;
  AlarmTick();
  EXPECT_TRUE(Pane()->isVisible());
  EXPECT_EQ(Listed(), (Texts{"Byp Volt Abnormal", "Utility Abnormal"}));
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
