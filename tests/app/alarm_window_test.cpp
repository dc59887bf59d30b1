// The window's alarm and diagram timers: a raised UPS event is shown once in a warning window
// that does not stop the timers, and the home page's diagram repaints as Timerflow runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <memory>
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

}  // namespace
}  // namespace vixa::app
