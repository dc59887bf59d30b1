// The headless monitor against the simulated UPS over a pseudo-terminal, through the real
// serial layer.
#include <gtest/gtest.h>

#include <sstream>

#include "process.h"

namespace vixa::test {
namespace {

struct Sim {
  explicit Sim(std::vector<std::string> args) : proc([&] {
    args.insert(args.begin(), UPSVIXA_SIM_PATH);
    return args;
  }()) {
    auto line = proc.ReadLine(10);
    if (line) port = *line;
  }
  Process proc;
  std::string port;
};

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Values of one image array in a JSON report line.
std::vector<long> JsonArray(const std::string& line, const std::string& key) {
  std::vector<long> out;
  auto pos = line.find("\"" + key + "\":[");
  if (pos == std::string::npos) return out;
  pos += key.size() + 4;
  const auto end = line.find(']', pos);
  std::istringstream in(line.substr(pos, end - pos));
  for (std::string v; std::getline(in, v, ',');) out.push_back(std::stol(v));
  return out;
}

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
  Sim sim(c.simArgs);
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  std::vector<std::string> argv = {UPSVIXA_CLI_PATH, "monitor", "--port", sim.port,
                                   "--format", "json", "--cycles", "2", "--timeout", "40"};
  argv.insert(argv.end(), c.cliArgs.begin(), c.cliArgs.end());
  Process cli(argv);
  const auto rc = cli.Wait(60);
  ASSERT_TRUE(rc.has_value()) << "monitor did not end";
  ASSERT_EQ(*rc, 0) << cli.Err();
  const auto lines = Lines(cli.Out());
  ASSERT_EQ(lines.size(), 2u) << cli.Out();
  for (const auto& line : lines) {
    EXPECT_NE(line.find("\"LinkOk\":true"), std::string::npos);
    EXPECT_NE(line.find("\"BaudValue\":" + std::to_string(c.expectBaud) + ","), std::string::npos)
        << line.substr(0, 80);
    EXPECT_NE(line.find("\"UpsType\":" + std::to_string(c.expectType) + ","), std::string::npos);
    const auto data = JsonArray(line, "DataImage");
    ASSERT_EQ(data.size(), 80u);
    EXPECT_EQ(data[0], 2302);  // bypass voltage A of the simulated unit
    EXPECT_EQ(JsonArray(line, "StatusImage").size(), 160u);
    EXPECT_EQ(JsonArray(line, "StatusImageHigh").size(), 191u);
    EXPECT_EQ(JsonArray(line, "ModuleDataImage").size(), 153u);
    const auto settings = JsonArray(line, "SettingImage");
    ASSERT_EQ(settings.size(), 180u);
  }
  // The settings are read after connect as soon as the scheduler is idle (after the cycle that
  // found the rate, when searching), so the last cycle has them.
  EXPECT_NE(JsonArray(lines.back(), "SettingImage")[0], 0) << "settings block 301.. not read";
}

// The fixed-rate cases and the report contents are run in process (tests/cli); over the pty one
// run with the rate and the type both searched.
INSTANTIATE_TEST_SUITE_P(
    Framings, CliMonitor,
    ::testing::Values(
        Case{"AsciiAutoBaudAutoType", {"--baud", "4800", "--type", "9"}, {"--proto", "ascii"}, 4800, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliMonitorErrors, BadArgumentsAndMissingPort) {
  {
    Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", "/dev/null", "--baud", "1234"});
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

TEST(CliMonitorErrors, SilentUpsEndsWithNoCycleAndSaysWhy) {
  Sim sim({"--fail", "silent"});
  ASSERT_FALSE(sim.port.empty());
  Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", sim.port, "--baud", "38400", "--timeout",
               "2", "--format", "json", "--lang", "en"});
  EXPECT_EQ(cli.Wait(20), 1);
  EXPECT_TRUE(cli.Out().empty());
  const auto lines = Lines(cli.Err());
  ASSERT_EQ(lines.size(), 2u) << cli.Err();
  EXPECT_EQ(lines[0], "no acquisition cycle completed within the time-out");
  EXPECT_EQ(lines[1].rfind("No reply from the UPS (", 0), 0u) << lines[1];
}

TEST(CliPorts, ListsPortsOnePerLine) {
  Process cli({UPSVIXA_CLI_PATH, "ports"});
  EXPECT_EQ(cli.Wait(10), 0);
  for (const auto& line : Lines(cli.Out())) EXPECT_EQ(line.rfind("/dev/", 0), 0u) << line;
}

}  // namespace
}  // namespace vixa::test
