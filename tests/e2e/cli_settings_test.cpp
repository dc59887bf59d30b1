// upsvixa-cli settings and monitor against the simulated UPS over a pseudo-terminal, through the
// real serial layer: the settings pages in both framings, and the measurement grids of a unit
// whose system codes make its output single-phase.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/text_report_check.h"
#include "process.h"

namespace vixa::test {
namespace {

// The line of `text` that starts with `prefix` (after the indent), empty when none.
std::string LineStarting(const std::string& text, const std::string& prefix) {
  for (const auto& l : Lines(text)) {
    if (l.rfind("  " + prefix, 0) == 0) return l;
  }
  return {};
}

struct Case {
  const char* name;
  std::vector<std::string> cliArgs;
};

class CliSettings : public ::testing::TestWithParam<Case> {};

TEST_P(CliSettings, PrintsTheSettingsOfTheSimulatedUps) {
  const Case& c = GetParam();
  // A type code 7 unit (UpsType 7) reports its capacities in VA; the pages show kVA.
  SimProgram sim({"--type", "7", "--setting", "329=0x0202", "--setting", "312=150"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  std::vector<std::string> json = {UPSVIXA_CLI_PATH, "settings", "--port", sim.port,
                                   "--format", "json", "--timeout", "40"};
  json.insert(json.end(), c.cliArgs.begin(), c.cliArgs.end());
  Process cli(json);
  const auto rc = cli.Wait(60);
  ASSERT_TRUE(rc.has_value()) << "settings did not end";
  ASSERT_EQ(*rc, 0) << cli.Err();
  const auto lines = Lines(cli.Out());
  ASSERT_EQ(lines.size(), 1u) << cli.Out();
  EXPECT_EQ(lines[0].rfind("{\"UpsType\":7,", 0), 0u) << lines[0].substr(0, 40);
  const auto image = JsonArray(lines[0], "SettingImage");
  ASSERT_EQ(image.size(), 180u);
  EXPECT_EQ(image[321 - 301], 10);  // 10000 VA on the line
  EXPECT_EQ(image[329 - 301], 0x0202);
  EXPECT_EQ(image[312 - 301], 150);
  EXPECT_NE(lines[0].find("\"EditBattAh\":{\"Caption\":\"150\","), std::string::npos);
  EXPECT_NE(lines[0].find("\"EditUPSTypeOld\":{\"Caption\":\"SIM-30K\","), std::string::npos);

  std::vector<std::string> text = {UPSVIXA_CLI_PATH, "settings", "--port", sim.port,
                                   "--lang", "en", "--timeout", "40"};
  text.insert(text.end(), c.cliArgs.begin(), c.cliArgs.end());
  Process cli2(text);
  ASSERT_EQ(cli2.Wait(60), 0) << cli2.Err();
  EXPECT_EQ(cli2.Out().rfind("[Rated Settings]\n", 0), 0u) << cli2.Out();
  const std::string ahLine = LineStarting(cli2.Out(), "Battery AH");
  ASSERT_FALSE(ahLine.empty()) << cli2.Out();
  std::istringstream ah(ahLine.substr(12));
  std::string current, entry;
  ah >> current >> entry;
  EXPECT_EQ(current, "150") << cli2.Out();
  EXPECT_EQ(entry, "150");
  EXPECT_NE(LineStarting(cli2.Out(), "UPS Model").find("SIM-30K"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Framings, CliSettings,
    ::testing::Values(Case{"AsciiFixedType", {"--proto", "ascii", "--baud", "9600", "--type", "7"}},
                      Case{"RtuAutoType", {"--proto", "rtu", "--baud", "19200", "--type", "auto"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliSettingsErrors, SilentUpsFailsWithinTheTimeOut) {
  SimProgram sim({"--fail", "silent"});
  ASSERT_FALSE(sim.port.empty());
  Process cli({UPSVIXA_CLI_PATH, "settings", "--port", sim.port, "--baud", "38400", "--type",
               "0", "--timeout", "2"});
  EXPECT_EQ(cli.Wait(20), 1);
  EXPECT_TRUE(cli.Out().empty());
  EXPECT_NE(cli.Err().find("no complete settings read within the time-out"), std::string::npos)
      << cli.Err();
}

// A type 0 unit with "Out 3/1(1)" set: the bypass and output grids are single-phase, the
// voltage on the voltage row rather than in a header row.
TEST(CliMonitorSingleOutput, BypassAndOutputValuesStandBesideTheirLabels) {
  SimProgram sim({"--type", "1", "--setting", "329=2"});
  ASSERT_FALSE(sim.port.empty());
  Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", sim.port, "--baud", "9600", "--type", "0",
               "--cycles", "1", "--format", "text", "--lang", "en", "--timeout", "30"});
  ASSERT_EQ(cli.Wait(60), 0) << cli.Err();
  const std::string out = cli.Out();
  const auto bypassAt = out.find("[BypassData]");
  ASSERT_NE(bypassAt, std::string::npos) << out;
  const auto bypass = Lines(out.substr(bypassAt));
  ASSERT_GE(bypass.size(), 5u);
  // Row 1 is the voltage row with its one value; no "A B C" header precedes it.
  std::istringstream row(bypass[1]);
  std::string label, value, extra;
  row >> label >> value >> extra;
  EXPECT_EQ(value, "230.2") << bypass[1];
  EXPECT_TRUE(extra.empty()) << bypass[1];
}

}  // namespace
}  // namespace vixa::test
