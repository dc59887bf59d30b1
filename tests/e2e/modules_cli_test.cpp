// The headless monitor's status pages against the simulated UPS over a pseudo-terminal: the
// module views of a modular UPS with one module alarm and of a cabinet UPS (fixed form).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace vixa::test {
namespace {

struct PageCase {
  const char* name;
  std::vector<std::string> simArgs;
  int cycles;                         // the module flags arrive from the second cycle on
  std::vector<std::string> expected;  // lines (or parts of lines) the report must hold
  std::vector<std::string> unexpected;
};

class ModulesCli : public ::testing::TestWithParam<PageCase> {};

TEST_P(ModulesCli, PrintsTheStatusAndModulePages) {
  const PageCase& c = GetParam();
  std::vector<std::string> simArgs = {UPSVIXA_SIM_PATH};
  simArgs.insert(simArgs.end(), c.simArgs.begin(), c.simArgs.end());
  Process sim(simArgs);
  const auto port = sim.ReadLine(10);
  ASSERT_TRUE(port.has_value()) << sim.Err();
  Process cli({UPSVIXA_CLI_PATH, "monitor", "--port", *port, "--baud", "9600", "--type", "auto",
               "--cycles", std::to_string(c.cycles), "--timeout", "40", "--lang", "en"});
  const auto rc = cli.Wait(60);
  ASSERT_TRUE(rc.has_value()) << "monitor did not end";
  ASSERT_EQ(*rc, 0) << cli.Err();
  const std::string out = cli.Out();
  for (const auto& text : c.expected) EXPECT_NE(out.find(text), std::string::npos) << text;
  for (const auto& text : c.unexpected) EXPECT_EQ(out.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ModulesCli,
    ::testing::Values(
        PageCase{"ModularWithAlarm",
                 {"--modular"},
                 2,
                 {"  SupplySrc    By UPS  | BypOvLd      No | BypVoltFail    No",
                  "[UnitStatus] module status (modular, 4 modules)", "U_1  U_2  U_3  U_4",
                  "  Fan Fail                 V    V    X    V", "  alarms: U_3: Fan Fail",
                  "[UnitStatus] module data (module 1)", "Fan Running Time (hour)  ",
                  "modules to poll: 1, 2, 3, 4; polled: 1",
                  "Module commands: modules 1, 2, 3, 4, All (chosen 1)"},
                 {"Manual Shutdown", "Reserved"}},
        PageCase{"CabinetFixedForm",
                 {"--type", "2"},
                 1,
                 {"[UnitStatus] module status (cabinet units)",
                  "U_1  U_2  U_3  U_4  U_5  U_6  U_7  U_8  U_9  U_10",
                  "  Rectifier Fail        V    ?    ?    ?    ?    ?    ?    ?    ?    ?",
                  "  alarms: -", "Module commands: modules 1 (chosen 1)"},
                 {"module data (module"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vixa::test
