// The headless monitor against the simulated UPS over a pseudo-terminal, through the real
// serial layer.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/text_report_check.h"
#include "process.h"

namespace vixa::test {
namespace {

// One pty run: the simulator's arguments, the extra CLI arguments, and the rate and type code the
// JSON report must show.
struct Case {
  const char* name;
  std::vector<std::string> simArgs;
  std::vector<std::string> cliArgs;
  int expectBaud;
  int expectType;
};

class CliMonitor : public ::testing::TestWithParam<Case> {};

TEST_P(CliMonitor, PrintsImagesOfTheSimulatedUps) {
  const Case& c = GetParam();
  SimProgram sim(c.simArgs);
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  // The case's arguments are appended after these defaults.
  std::vector<std::string> argv = {UPSVIXA_CLI_PATH, "monitor", "--port", sim.port,
                                   "--format", "json", "--cycles", "2", "--timeout", "40"};
  argv.insert(argv.end(), c.cliArgs.begin(), c.cliArgs.end());
  Process cli(argv);
  const auto rc = cli.Wait(60);
  ASSERT_TRUE(rc.has_value()) << "monitor did not end";
  ASSERT_EQ(*rc, 0) << cli.Err();
  const auto lines = Lines(cli.Out());
  // Both of the two requested cycles must appear in the report, each with the expected rate and
  // type.
  ExpectJsonReport(lines, 2, c.expectBaud, c.expectType);
}

// The fixed-rate cases and the report contents are run in process (tests/cli); over the pty one
// run with the rate and the type both searched.
INSTANTIATE_TEST_SUITE_P(
    Framings, CliMonitor,
    ::testing::Values(
        Case{"AsciiAutoBaudAutoType", {"--baud", "4800", "--type", "9"}, {"--proto", "ascii"}, 4800, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// A rate of 1234 is refused as a usage error with exit 2. A port that does not exist ends with
// exit 1 and the localized message.
TEST(CliMonitorErrors, BadArgumentsAndMissingPort) {
  {
    Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", "/dev/null", "--baud", "1234"});
    // Wait returns an optional, so a run still going after 10 s gives nullopt and fails this
    // comparison too.
    EXPECT_EQ(cli.Wait(10), 2);
  }
  {
    Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", "/dev/ttyNOSUCHPORT", "--lang", "en"});
    EXPECT_EQ(cli.Wait(10), 1);
    EXPECT_NE(cli.Err().find("Serial port does not exist or has been occupied by other applications!"),
              std::string::npos)
        << cli.Err();
  }
}

// A silent simulator with a 2-second time-out: exit 1, nothing on stdout, and exactly two stderr
// lines.
TEST(CliMonitorErrors, SilentUpsEndsWithNoCycleAndSaysWhy) {
  SimProgram sim({"--fail", "silent"});
  ASSERT_FALSE(sim.port.empty());
  Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", sim.port, "--baud", "38400", "--timeout",
               "2", "--format", "json", "--lang", "en"});
  EXPECT_EQ(cli.Wait(20), 1);
  EXPECT_TRUE(cli.Out().empty());
  const auto lines = Lines(cli.Err());
  ASSERT_EQ(lines.size(), 2u) << cli.Err();
  EXPECT_EQ(lines[0], "no acquisition cycle completed within the time-out");
  // rfind at position 0 is a starts-with test, because the text inside the brackets varies.
  EXPECT_EQ(lines[1].rfind("No reply from the UPS (", 0), 0u) << lines[1];
}

TEST(CliPorts, ListsPortsOnePerLine) {
  Process cli({UPSVIXA_CLI_PATH, "ports"});
  EXPECT_EQ(cli.Wait(10), 0);
  // Every listed port must start with "/dev/". An empty list passes.
  for (const auto& line : Lines(cli.Out())) EXPECT_EQ(line.rfind("/dev/", 0), 0u) << line;
}

}  // namespace
}  // namespace vixa::test
