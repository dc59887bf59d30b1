// upsvixa-cli calibrate against the simulated UPS over a pseudo-terminal, through the real
// serial layer: a reference value written and echoed gives exit 0, a UPS that leaves a
// calibration write unanswered gives exit 3 and names the write on stderr; both leave their
// lines in the audit file the program keeps beside itself. The program runs from a copy in a
// folder of its own, so no other test shares its settings or audit file.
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
#include "support/scratch_dir.h"
#include "texts/branding.h"

namespace vixa::test {
namespace {

class CliCalibrate : public ::testing::Test {
 protected:
  void SetUp() override {
    cli_ = (dir_ / "upsvixa-cli").string();
    std::filesystem::copy_file(UPSVIXA_CLI_PATH, cli_);
    audit_ = dir_ / kSettingsAuditFileName;
    // The user password as the program finds it beside itself, given through the environment.
    AppSettings settings(SettingsFilePathBeside(cli_), kStartCustomerIndex);
    PasswordStore passwords(settings);
    passwords.LoadAtStartUp();
    ASSERT_EQ(::setenv("UPSVIXA_PASSWORD", passwords.UserPassword().c_str(), 1), 0);
  }
  void TearDown() override {
    ::unsetenv("UPSVIXA_PASSWORD");
  }
  std::string Audit() const {
    std::ifstream in(audit_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  vixa::test::ScratchDir scratch_{"vixa_cale2e"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string cli_;
  std::filesystem::path audit_;
};

TEST_F(CliCalibrate, EchoedWriteGivesExit0) {
  SimProgram sim({"--type", "2", "--deterministic"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  Process cli({cli_, "calibrate", "--port", sim.port, "--type", "1", "--lang", "en", "--timeout",
               "40", "--set", "EditModMsrInvVoltA=230.5"});
  const auto rc = cli.Wait(60);
  ASSERT_TRUE(rc.has_value()) << "calibrate did not end";
  EXPECT_EQ(*rc, 0) << cli.Err();
  EXPECT_NE(cli.Out().find("EditModMsrInvVoltA register 336 value 2305 echoed"), std::string::npos)
      << cli.Out() << cli.Err();
  const std::string audit = Audit();
  EXPECT_NE(audit.find("336"), std::string::npos) << audit;
  EXPECT_NE(audit.find(sim.port), std::string::npos) << audit;
}

TEST_F(CliCalibrate, UnansweredWriteGivesExit3) {
  SimProgram sim({"--type", "2", "--deterministic", "--fail", "no-echo=337"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  Process cli({cli_, "calibrate", "--port", sim.port, "--type", "1", "--lang", "en", "--timeout",
               "40", "--set", "EditModMsrInvVoltB=231.0"});
  const auto rc = cli.Wait(60);
  ASSERT_TRUE(rc.has_value()) << "calibrate did not end";
  EXPECT_EQ(*rc, 3) << cli.Err();
  EXPECT_NE(cli.Err().find("EditModMsrInvVoltB register 337 value 2310 not echoed"),
            std::string::npos)
      << cli.Err();
  EXPECT_NE(Audit().find("337"), std::string::npos) << Audit();
}

}  // namespace
}  // namespace vixa::test
