// The measurement pages against the simulated UPS program over a pseudo-terminal, through the
// real serial layer: the headless monitor's text report, and the pages of the core falling to
// zero when the UPS stops answering.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "model/controls/comm_bar.h"
#include "model/controls/home_page.h"
#include "platform/termios_port.h"
#include "process.h"
#include "shell/main_form.h"
#include "texts/measure_texts.h"
#include "texts/shell_texts.h"

namespace vixa::test {
namespace {

struct SimProgram {
  explicit SimProgram(std::vector<std::string> args)
      : proc([&] {
          args.insert(args.begin(), UPSVIXA_SIM_PATH);
          return args;
        }()) {
    if (auto line = proc.ReadLine(10)) port = *line;
  }
  Process proc;
  std::string port;
};

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The lines of the section titled `title`, up to the next section.
std::vector<std::string> Section(const std::string& report, const std::string& title) {
  std::vector<std::string> out;
  std::istringstream in(report);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') {
      if (inside) break;
      inside = line == "[" + title + "]";
      continue;
    }
    if (inside) out.push_back(line);
  }
  return out;
}

// The values after the row label `label` in a section (the label may hold no blanks).
std::vector<std::string> RowValues(const std::vector<std::string>& section,
                                   const std::string& label) {
  for (const auto& line : section) {
    auto words = Words(line);
    if (!words.empty() && words[0] == label) return {words.begin() + 1, words.end()};
  }
  return {};
}

std::string Squeezed(std::string s) {
  std::erase(s, ' ');
  return s;
}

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
  const std::string& out = cli.Out();
  const int L = c.lang;
  auto page = [&](int k) { return Squeezed(PageNames[static_cast<std::size_t>(k)].Str(L)); };
  auto label = [&](const LocalText& t) { return t.Str(L); };

  const auto home = Section(out, page(0));
  ASSERT_EQ(home.size(), 4u) << out;
  EXPECT_EQ(Words(home[0]),
            (std::vector<std::string>{PageNames[1].Str(L), "A:230.2V", "B:229.8V", "C:230.5V"}));
  EXPECT_EQ(Words(home[1]),
            (std::vector<std::string>{PageNames[2].Str(L), "A:230.1V", "B:229.6V", "C:230.4V"}));
  EXPECT_EQ(Words(home[2]),
            (std::vector<std::string>{PageNames[3].Str(L), "A:230.0V", "B:230.0V", "C:230.1V"}));
  EXPECT_EQ(Words(home[3]),
            (std::vector<std::string>{PageNames[4].Str(L), "Pos:272.4V", "Neg:272.0V"}));

  const auto& rows = MeasureRowLabels;
  const auto bypass = Section(out, page(1));
  ASSERT_EQ(bypass.size(), 5u) << out;
  EXPECT_EQ(Words(bypass[0]), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(RowValues(bypass, label(rows.bypass[0])),
            (std::vector<std::string>{"230.2", "229.8", "230.5"}));
  EXPECT_EQ(RowValues(bypass, label(rows.bypass[2])),
            (std::vector<std::string>{"50.00", "50.00", "50.00"}));
  const auto mains = Section(out, page(2));
  EXPECT_EQ(RowValues(mains, label(rows.mains[1])),
            (std::vector<std::string>{"16.6", "16.3", "16.9"}));
  EXPECT_EQ(RowValues(mains, label(rows.mains[3])),
            (std::vector<std::string>{"0.99", "0.99", "0.98"}));
  const auto output = Section(out, page(3));
  ASSERT_EQ(output.size(), 9u) << out;
  EXPECT_EQ(RowValues(output, label(rows.output[7])),
            (std::vector<std::string>{"40.0", "39.0", "41.0"}));
  const auto batt = Section(out, page(4));
  ASSERT_EQ(batt.size(), 7u) << out;
  EXPECT_EQ(Words(batt[0]), (std::vector<std::string>{"POS", "NEG"}));
  EXPECT_EQ(RowValues(batt, label(rows.battery[0])), (std::vector<std::string>{"272.4", "272.0"}));
  EXPECT_EQ(RowValues(batt, label(rows.battery[1])), (std::vector<std::string>{"1.5", "1.4"}));
  EXPECT_EQ(RowValues(batt, label(rows.battery[3])), (std::vector<std::string>{"125.0"}));
  const auto cab = Section(out, page(5));
  ASSERT_FALSE(cab.empty()) << out;
  EXPECT_EQ(Words(cab[0]), (std::vector<std::string>{"03", ".", "001", ".", "012"}));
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

TEST_F(RealPort, PagesFillAndFallToZeroWhenTheUpsStopsAnswering) {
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

  ASSERT_EQ(kill(sim.proc.Pid(), SIGSTOP), 0);
  int zeroTick = -1;
  const bool fell = TickUntil(
      [&] {
        if (Caption(ctl::LabelOutA) == "0.0V") zeroTick = ticks - 1;
        return zeroTick >= 0;
      },
      200);
  kill(sim.proc.Pid(), SIGCONT);
  ASSERT_TRUE(fell);
  EXPECT_EQ(zeroTick - lastRxTick, 60);
  EXPECT_EQ(form.State().ui.Get(kGridOut).Cell(1, 7), "0.0");
  EXPECT_EQ(Caption(kLabelVersion), "** . *** . ***");
  EXPECT_FALSE(form.State().link.LinkOk);
}

}  // namespace
}  // namespace vixa::test
