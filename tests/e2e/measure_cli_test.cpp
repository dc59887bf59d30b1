// The measurement pages against the simulated UPS program over a pseudo-terminal, through the
// real serial layer: the headless monitor's text report, and the pages of the core showing no
// reading when the UPS stops answering.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/home_controls.h"
#include "platform/termios_port.h"
#include "cli/text_report_check.h"
#include "process.h"
#include "shell/main_form.h"
#include "texts/measure_texts.h"
#include "texts/shell_texts.h"

namespace vixa::test {
namespace {

struct LangCase {
  const char* flag;
  int lang;
};

class MonitorText : public ::testing::TestWithParam<LangCase> {};

TEST_P(MonitorText, PrintsTheHomeLabelsAndTheFourGridsInTheChosenLanguage) {
  const LangCase& c = GetParam();
  SimProgram sim({"--baud", "9600"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", sim.port, "--baud", "9600", "--type", "1",
               "--cycles", "1", "--timeout", "30", "--format", "text", "--lang", c.flag});
  ASSERT_EQ(cli.Wait(60), 0) << cli.Err();
  ExpectMeasurePages(cli.Out(), c.lang);
}

// Every language is run in process (tests/cli); over the pty one text run.
INSTANTIATE_TEST_SUITE_P(Languages, MonitorText, ::testing::Values(LangCase{"en", kLangEn}),
                         [](const auto& info) { return std::string(info.param.flag); });

// ---- the core on a real port -----------------------------------------------------------------

class RealPort : public ::testing::Test {
 protected:
  RealPort() : form(&port) {
    form.State().LanguageIndex = kLangEn;
    form.onCycleEnded = [this] { ++cycles; };
    form.Create();
  }
  // One tick: 50 ms in which arriving data is taken in and notified, then Timer1.
  void Tick() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{port.Handle(), POLLIN, 0};
      if (p.fd < 0) {
        poll(nullptr, 0, static_cast<int>(left.count()));
        continue;
      }
      if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
        const PortEvents ev = form.PumpComPort1();
        if (ev.received > 0) lastRxTick = ticks;
        if (ev.failed) break;
      }
    }
    form.Timer1Timer();
    ++ticks;
  }
  template <typename Pred>
  bool TickUntil(Pred pred, int limit) {
    for (int i = 0; i < limit && !pred(); ++i) Tick();
    return pred();
  }
  std::string Caption(const char* name) const { return form.State().ui.Get(name).caption; }

  platform::TermiosPort port;
  MainForm form;
  int ticks = 0, lastRxTick = -1, cycles = 0;
};

TEST_F(RealPort, PagesFillAndShowNoReadingWhenTheUpsStopsAnswering) {
  const std::string mark(kStaleValueText);
  SimProgram sim({"--baud", "38400", "--type", "6"});  // type 5: single-phase pages
  ASSERT_FALSE(sim.port.empty());
  auto& ui = form.Ui();
  ui[ctl::ComboBoxUpsType].itemIndex = 0;  // automatic type
  ui[ctl::ComboBox1].itemIndex = 6;        // 38400
  ui[ctl::ComboBoxProto].itemIndex = 1;    // RTU
  ui[ctl::ComboBox2].caption = sim.port;
  form.ButtonConnectClick();
  ASSERT_TRUE(port.IsOpen());
  ASSERT_TRUE(TickUntil([&] { return cycles >= 1; }, 400));
  EXPECT_EQ(form.State().UpsType, 5);
  EXPECT_EQ(Caption(ctl::LabelOutA), "230.0V");
  EXPECT_EQ(Caption(ctl::LabelOutB), "50.00Hz");
  EXPECT_EQ(Caption(ctl::LabelOutC), "40.0%");
  EXPECT_EQ(Caption(ctl::LabelMainA), "230.1V");
  EXPECT_EQ(Caption(ctl::LabelBattN), "100.0%");
  EXPECT_EQ(form.State().ui.Get(kGridOut).Cell(1, 7), "40.0");
  EXPECT_EQ(form.State().ui.Get(kGridBatt).Cell(1, 1), "1.5");

  ASSERT_TRUE(sim.proc.Signal(SIGSTOP));
  // The cleared images read as no reading, never as 0 V.
  int lostTick = -1;
  const bool lost = TickUntil(
      [&] {
        if (Caption(ctl::LabelOutA) == mark) lostTick = ticks - 1;
        return lostTick >= 0;
      },
      200);
  sim.proc.Signal(SIGCONT);
  ASSERT_TRUE(lost);
  EXPECT_EQ(lostTick - lastRxTick, 60);
  EXPECT_EQ(form.State().ui.Get(kGridOut).Cell(1, 7), mark);
  EXPECT_EQ(Caption(kLabelVersion), "** . *** . ***");
  EXPECT_FALSE(form.State().link.LinkOk);
}

}  // namespace
}  // namespace vixa::test
