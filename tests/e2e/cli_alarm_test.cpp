// A mains failure of the simulated UPS seen by upsvixa-cli monitor over a pseudo-terminal, through
// the real serial layer: the event is reported once, and the diagram shows the battery path. The
// program runs from a copy in a scratch folder, so the event selection it reads beside itself is
// the default one (every event).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/text_report_check.h"
#include "process.h"
#include "support/scratch_dir.h"

namespace vixa::test {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class CliAlarm : public ::testing::Test {
 protected:
  void SetUp() override {
    cli_ = (dir_ / "upsvixa-cli").string();
    std::filesystem::copy_file(UPSVIXA_CLI_PATH, cli_);
  }
  vixa::test::ScratchDir scratch_{"vixa_alarme2e"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string cli_;
};

TEST_F(CliAlarm, MainsFailureIsReportedOnceAndTheBatteryPathRuns) {
  // The mains fail after the monitor has seen the normal state for a few seconds.
  SimProgram sim({"--pose-at", "8:mains-failure"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  Process cli({cli_, "monitor", "--port", sim.port, "--baud", "9600", "--type", "1", "--format",
               "json", "--cycles", "8", "--timeout", "60", "--lang", "en"});
  const auto rc = cli.Wait(90);
  ASSERT_TRUE(rc.has_value()) << "monitor did not end";
  ASSERT_EQ(*rc, 0) << cli.Err();
  EXPECT_EQ(Count(cli.Err(), " Utility Abnormal\n"), 1u) << cli.Err();
  const auto lines = Lines(cli.Out());
  ASSERT_EQ(lines.size(), 8u);
  // Before the failure the rectifier is fed and the battery charges; at the end it discharges.
  EXPECT_NE(lines.front().find(R"({"Path":"MainsToRectifier","Colour":"green"})"), std::string::npos)
      << lines.front().substr(lines.front().find("\"Flow\""));
  EXPECT_NE(lines.front().find(R"("Events":[])"), std::string::npos);
  const std::string& last = lines.back();
  EXPECT_NE(last.find(R"({"Path":"BatteryDischarge","Colour":"green"})"), std::string::npos)
      << last.substr(last.find("\"Flow\""));
  EXPECT_EQ(last.find("MainsToRectifier"), std::string::npos);
  EXPECT_EQ(Count(cli.Out(), R"("Events":["Utility Abnormal"])"), 1u);
}

TEST(SimPoses, UnknownNamesAreRefusedBeforeTheLineOpens) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--pose", "flood"}, {"--event", "NoSuchRegister"},
        {"--pose-at", "x:bypass"}, {"--event", "Epo=2"}}) {
    Process sim([&] {
      std::vector<std::string> a = {UPSVIXA_SIM_PATH};
      a.insert(a.end(), args.begin(), args.end());
      return a;
    }());
    EXPECT_EQ(sim.Wait(10), 2) << args[0] << ' ' << args[1];
  }
}

}  // namespace
}  // namespace vixa::test
