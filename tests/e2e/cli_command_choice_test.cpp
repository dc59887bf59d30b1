// upsvixa-cli against the simulated UPS program over a pseudo-terminal, through the real serial
// layer and the program's own VIXA.ini and audit file: a rated setting written with --set; the
// manual bypass entered and left by name; a
// command that cannot be taken back refused without a terminal unless --yes is given.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "process.h"
#include "settings/settings_audit.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"

namespace vixa::test {
namespace {

// The program keeps VIXA.ini and SettingsAudit.csv in its own folder; its user password (the
// default one without a file) goes through the environment.
class CliWithSim : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(audit_);
    AppSettings settings(SettingsFilePathBeside(UPSVIXA_CLI_PATH), kStartCustomerIndex);
    PasswordStore passwords(settings);
    passwords.LoadAtStartUp();
    ASSERT_EQ(::setenv("UPSVIXA_PASSWORD", passwords.UserPassword().c_str(), 1), 0);
  }
  void TearDown() override {
    ::unsetenv("UPSVIXA_PASSWORD");
    std::filesystem::remove(audit_);
  }

  struct End {
    int rc = -1;
    std::string out, err;
  };
  // Runs upsvixa-cli ARGS --port <the simulator's> with no terminal on its standard input.
  End Cli(const SimProgram& sim, std::vector<std::string> args) {
    args.insert(args.begin(), UPSVIXA_CLI_PATH);
    args.insert(args.end(), {"--port", sim.port, "--baud", "38400", "--type", "0", "--lang", "en",
                             "--timeout", "40"});
    Process cli(args, "/dev/null");
    const auto rc = cli.Wait(60);
    EXPECT_TRUE(rc.has_value()) << args[1] << " did not end";
    return {rc.value_or(-1), cli.Out(), cli.Err()};
  }
  std::string Audit() const {
    std::ifstream in(audit_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  const std::filesystem::path audit_ =
      std::filesystem::path(UPSVIXA_CLI_PATH).parent_path() / kSettingsAuditFileName;
};

// The rated rows stand on the rated page itself; setting one used to abort the program.
TEST_F(CliWithSim, RatedSettingIsWritten) {
  SimProgram sim({"--type", "1", "--baud", "38400"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  const End r = Cli(sim, {"settings", "--set", "EditUseCabCap=31"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("[Rated Settings]"), std::string::npos) << r.out;
  EXPECT_NE(Audit().find("written"), std::string::npos) << Audit();
}

// On, then off, by name: each run starts with the page's caption fresh, and still the second
// one leaves the bypass.
TEST_F(CliWithSim, ManualBypassOnThenOffSendsTheRightValues) {
  SimProgram sim({"--type", "1", "--baud", "38400"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  const struct {
    const char* name;
    const char* value;
    const char* state;
  } steps[] = {{"ManualBypassOn", "255", "Manual Transfer to Bypass"},
               {"ManualBypassOff", "0", "Esc Manual Bypass"}};
  for (const auto& step : steps) {
    const End r = Cli(sim, {"command", step.name});
    EXPECT_EQ(r.rc, 0) << step.name << ": " << r.err;
    EXPECT_NE(r.out.find(std::string(step.name) + ": register 354 value " + step.value + " (" +
                         step.state + ") echoed"),
              std::string::npos)
        << r.out;
    EXPECT_NE(Audit().find(std::string(",354,") + step.name + ",," + step.value + ",,Echoed"),
              std::string::npos)
        << Audit();
  }
}

// Without a terminal to ask on, "Clear History" is refused with exit 2 naming --yes and nothing
// is sent; with --yes it is sent.
TEST_F(CliWithSim, ClearHistoryWithoutTerminalNeedsYes) {
  SimProgram sim({"--type", "1", "--baud", "38400"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  End r = Cli(sim, {"command", "SpeedButtonHisClr"});
  EXPECT_EQ(r.rc, 2) << r.err;
  EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
  EXPECT_EQ(Audit().find("SpeedButtonHisClr"), std::string::npos) << Audit();
  r = Cli(sim, {"command", "SpeedButtonHisClr", "--yes"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(Audit().find(",352,SpeedButtonHisClr,,255,,Echoed"), std::string::npos) << Audit();
}

}  // namespace
}  // namespace vixa::test
