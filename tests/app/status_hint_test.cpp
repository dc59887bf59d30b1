// The status bar's tool tip in the window: why the link is down, from the link's own counts,
// rendered by the binder's generic mapping of a control's hint. The port is the in-process
// simulated UPS in virtual time.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/qt_convert.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_form_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/link_texts.h"

namespace vixa::app {
namespace {

class StatusHintTest : public ::testing::Test {
 protected:
  StatusHintTest() : form(&port) {
    form.State().LanguageIndex = kLangEn;
    form.State().enumPorts = [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; };
    form.Create();
    window = std::make_unique<MainWindow>(form);
    window->Bindings().SetMessageSink([](const QString&, const QString&) {});
  }

  void Connect() {
    auto& ui = form.Ui();
    ui[ctl::ComboBox1].itemIndex = 6;        // 38400
    ui[ctl::ComboBoxUpsType].itemIndex = 1;  // type 0
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    window->Bindings().Sync();
    window->ClickConnect();
    ASSERT_TRUE(port.IsOpen());
  }
  // Ticks as the window's timer does, the line moving 50 ms per tick.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      window->Bindings().Forward([this] {
        port.Advance(50);
        form.PumpAndTick();
      });
    }
  }
  QStatusBar* Bar() {
    return qobject_cast<QStatusBar*>(window->Bindings().Widget(ctl::StatusBar1));
  }

  sim::SimUps ups;
  sim::SimPort port{ups};
  MainForm form;
  std::unique_ptr<MainWindow> window;
};

TEST_F(StatusHintTest, ToolTipSaysWhyTheLinkIsDownAndGoesWhenItIsUp) {
  ups.SetFailMode(sim::FailMode::WrongAddress);
  Connect();
  Ticks(100);
  ASSERT_NE(Bar(), nullptr);
  const std::string tip = ToStd(Bar()->toolTip());
  EXPECT_FALSE(form.State().link.LinkOk);
  EXPECT_EQ(tip, form.Link().Diagnostics().Reason(kLangEn));
  EXPECT_EQ(tip.rfind("Replies from another address (", 0), 0u) << tip;

  ups.SetFailMode(sim::FailMode::Normal);
  for (int i = 0; i < 200 && !form.State().link.LinkOk; ++i) Ticks(1);
  ASSERT_TRUE(form.State().link.LinkOk);
  Ticks(1);
  EXPECT_TRUE(Bar()->toolTip().isEmpty()) << ToStd(Bar()->toolTip());
}

}  // namespace
}  // namespace vixa::app
