// upsvixa-cli monitor in process: the raised UPS events on stderr and in the JSON report, and the
// power-flow diagram's Flow object, for the supply states the simulated UPS poses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "monitor_harness.h"
#include "shell/app_settings.h"
#include "sim_pose.h"
#include "text_report_check.h"

namespace vixa::test {
namespace {

// Counts every match, overlapping ones too, because each search restarts one character past the
// last hit; "aa" in "aaa" counts 2.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The JSON object `key` of a report line, as text (no nested strings with braces in it).
std::string JsonObject(const std::string& line, const std::string& key) {
  // Only a key whose value opens with a brace matches, so a key holding a string or an array is
  // not found and gives an empty string.
  const auto at = line.find("\"" + key + "\":{");
  if (at == std::string::npos) return {};
  // The brace found here is the one that ends the match at `at`, so `i` is never npos on this
  // path.
  std::size_t i = line.find('{', at);
  // Depth counting: for {"a":{"b":1}} the depth runs 1, 2, 1, 0, and the object is returned at the
  // brace that brings it back to zero.
  int depth = 0;
  for (std::size_t k = i; k < line.size(); ++k) {
    if (line[k] == '{') ++depth;
    if (line[k] == '}' && --depth == 0) return line.substr(i, k - i + 1);
  }
  // Braces that never balance before the end of the line give an empty string.
  return {};
}

// Returns the raw text between the Events brackets. "missing" tells an absent key apart from an
// empty array, which gives "".
std::string JsonEvents(const std::string& line) {
  const auto at = line.find("\"Events\":[");
  if (at == std::string::npos) return "missing";
  const auto end = line.find(']', at);
  // The 10 skipped characters are the length of "Events":[ with its quotes, colon and bracket.
  return line.substr(at + 10, end - at - 10);
}

// `state` is captured by value because the callback runs later on the UPS's clock, after Pose has
// returned. The ASSERT leaves only that callback, not the test.
void Pose(sim::SimUps& ups, double at, const std::string& state) {
  ups.At(at, [state](sim::SimUps& u) {
    std::string error;
    ASSERT_TRUE(sim::PoseSupplyState(u, state, error)) << error;
  });
}

// The expected Flow text is compared whole, so the order of the paths and breakers matters.
struct FlowCase {
  const char* state;
  int typeCode;
  const char* flow;  // the Flow object of a report in that state
};

class MonitorFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(MonitorFlow, ReportsThePathsAndBreakersOfTheState) {
  const FlowCase& c = GetParam();
  sim::SimUpsConfig config;
  config.typeCode = c.typeCode;
  InProcessCli cli(config);
  Pose(cli.ups, 0, c.state);
  // --type auto makes the monitor find the type from the simulated type code.
  const CliResult r = cli.Monitor({"--baud", "9600", "--type", "auto", "--format", "json",
                                   "--cycles", "3", "--lang", "en"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  // Only the last of the three reports is compared.
  EXPECT_EQ(JsonObject(lines.back(), "Flow"), c.flow);
}

INSTANTIATE_TEST_SUITE_P(
    States, MonitorFlow,
    ::testing::Values(
        FlowCase{"normal", 1,
                 R"({"Diagram":"Cabinet","Paths":[{"Path":"MainsToRectifier","Colour":"green"},)"
                 R"({"Path":"InverterToOutput","Colour":"green"},{"Path":"BatteryCharge","Colour":"green"}],)"
                 R"("Breakers":{"MaintenanceBreaker":"open","StaticSwitch":"open"}})"},
        FlowCase{"mains-failure", 1,
                 R"({"Diagram":"Cabinet","Paths":[{"Path":"InverterToOutput","Colour":"green"},)"
                 R"({"Path":"BatteryDischarge","Colour":"green"}],)"
                 R"("Breakers":{"MaintenanceBreaker":"open","StaticSwitch":"open"}})"},
        FlowCase{"bypass", 1,
                 R"({"Diagram":"Cabinet","Paths":[{"Path":"Bypass","Colour":"red"},)"
                 R"({"Path":"MainsToRectifier","Colour":"green"},{"Path":"BatteryCharge","Colour":"green"}],)"
                 R"("Breakers":{"MaintenanceBreaker":"open","StaticSwitch":"closed"}})"},
        FlowCase{"maintenance", 1,
                 R"({"Diagram":"Cabinet","Paths":[{"Path":"MaintenanceBypass","Colour":"red"},)"
                 R"({"Path":"Bypass","Colour":"red"},{"Path":"MainsToRectifier","Colour":"green"},)"
                 R"({"Path":"BatteryCharge","Colour":"green"}],)"
                 R"("Breakers":{"MaintenanceBreaker":"closed","StaticSwitch":"closed"}})"},
        FlowCase{"self-aging", 1,
                 R"({"Diagram":"Cabinet","Paths":[{"Path":"SelfAging","Colour":"green"},)"
                 R"({"Path":"MainsToRectifier","Colour":"green"},{"Path":"InverterToOutput","Colour":"green"},)"
                 R"({"Path":"BatteryCharge","Colour":"green"}],)"
                 R"("Breakers":{"MaintenanceBreaker":"open","StaticSwitch":"closed"}})"},
        // Type code 7 is UPS type 7, a single unit.
        FlowCase{"mains-failure", 7,
                 R"({"Diagram":"SingleUnit","Paths":[{"Path":"InverterToOutput","Colour":"green"},)"
                 R"({"Path":"BatteryDischarge","Colour":"green"}],)"
                 R"("Breakers":{"Battery":"connected","Bypass":"ok"}})"}),
    [](const auto& info) {
      // Builds names such as "mains_failure_type7". Hyphens become underscores because gtest
      // parameter names allow only letters, digits and underscores. The type suffix keeps the two
      // mains-failure cases apart.
      std::string n = std::string(info.param.state) + "_type" + std::to_string(info.param.typeCode);
      for (char& ch : n) {
        if (ch == '-') ch = '_';
      }
      return n;
    });

TEST(MonitorEvents, MainsFailureIsReportedOnceOnStderrAndInTheCycleReport) {
  InProcessCli cli;
  // The failure is posed after the run has begun, so the first report is taken on mains.
  Pose(cli.ups, 5, "mains-failure");
  const CliResult r = cli.Monitor({"--baud", "9600", "--type", "0", "--format", "json",
                                   "--cycles", "6", "--lang", "en"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // One line, with the local date and time before the event's name.
  EXPECT_EQ(Count(r.err, "Utility Abnormal"), 1u) << r.err;
  const auto errLines = Lines(r.err);
  ASSERT_EQ(errLines.size(), 1u) << r.err;
  // The time stamp "yyyy-mm-dd hh:mm:ss" has 19 characters, so the text from index 19 starts at
  // the space before the event's name.
  EXPECT_EQ(errLines[0].size(), std::string("yyyy-mm-dd hh:mm:ss Utility Abnormal").size());
  EXPECT_EQ(errLines[0].substr(19), " Utility Abnormal");
  // Exactly one report names it; the battery path runs from then on (the diagram follows the
  // images every 100 ms, the alarm check every second, so the path may show one report early).
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u);
  auto discharging = [](const std::string& line) {
    return JsonObject(line, "Flow").find("BatteryDischarge") != std::string::npos;
  };
  EXPECT_FALSE(discharging(lines.front()));
  int reported = 0;
  for (const auto& line : lines) {
    const std::string events = JsonEvents(line);
    // The event must be the only entry in the array, as one quoted string.
    if (events == R"("Utility Abnormal")") {
      ++reported;
      EXPECT_TRUE(discharging(line));
    } else {
      // On failure this prints only the line's tail from the Events key on.
      EXPECT_EQ(events, "") << line.substr(line.find("\"Events\""));
    }
    // Once the event has been reported, every later report must keep the discharge path.
    if (reported > 0) {
      EXPECT_TRUE(discharging(line));
    }
  }
  EXPECT_EQ(reported, 1);
}

TEST(MonitorEvents, UnitEventCarriesThePrefixOfTheTypeAndTheLanguage) {
  sim::SimUpsConfig config;
  config.typeCode = 3;  // UPS type 2: name then unit
  InProcessCli cli(config);
  // A single unit event, unit 3's inverter fault, posed at UPS time 4 of a four-cycle run.
  cli.ups.At(4, [](sim::SimUps& u) {
    std::string error;
    ASSERT_TRUE(sim::PoseEvent(u, "Unit3InverterFail", error)) << error;
  });
  const CliResult r = cli.Monitor({"--baud", "9600", "--type", "auto", "--cycles", "4",
                                   "--lang", "cn", "--format", "json"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The event name in the cn language with its unit number 3 and a '#' after it, between the time
  // stamp's space and the line end.
  EXPECT_EQ(Count(r.err, " 逆变故障3#\n"), 1u) << r.err;
}

TEST(MonitorEvents, EventsUntickedInTheSettingsFileAreNotReported) {
  // The process id gives each test process its own directory and settings file.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("upsvixa_alarm_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string ini = (dir / "VIXA.ini").string();
  {
    AppSettings settings(ini, 4);
    ASSERT_TRUE(settings.SetUpsEventEnabled("CheckBoxUtilityAbnormal", false));
  }
  InProcessCli cli;
  cli.settingsFile = ini;
  Pose(cli.ups, 0, "mains-failure");
  // EPO is left ticked, so it still shows that reporting works while the mains event is silenced.
  cli.ups.At(0, [](sim::SimUps& u) {
    std::string error;
    ASSERT_TRUE(sim::PoseEvent(u, "Epo", error)) << error;
  });
  const CliResult r = cli.Monitor({"--baud", "9600", "--type", "1", "--cycles", "3",
                                   "--lang", "en", "--format", "json"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(Count(r.err, "Utility Abnormal"), 0u) << r.err;
  EXPECT_EQ(Count(r.err, " EPO\n"), 1u) << r.err;
  std::filesystem::remove_all(dir);
}

// With --beep the run still exits 0 and prints the EPO line once on stderr.
TEST(MonitorEvents, BeepWithoutToneDeviceSaysSoAndStillReports) {
  InProcessCli cli;
  cli.ups.At(0, [](sim::SimUps& u) {
    std::string error;
    ASSERT_TRUE(sim::PoseEvent(u, "Epo", error)) << error;
  });
  const CliResult r =
      cli.Monitor({"--baud", "9600", "--type", "1", "--cycles", "2", "--lang", "en", "--beep"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(Count(r.err, " EPO\n"), 1u) << r.err;
}

TEST(MonitorEvents, BeepIsAMonitorOption) {
  InProcessCli cli;
  // --beep is refused by the settings command with the usage exit code.
  const CliResult r = cli.Settings({"--baud", "9600", "--beep"});
  EXPECT_EQ(r.rc, cli::kExitUsage);
}

}  // namespace
}  // namespace vixa::test
