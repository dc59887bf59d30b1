// upsvixa-cli command against the simulated UPS over a pseudo-terminal, through the real serial
// layer: a UPS that answers the polling but never the command gives exit 3, says so on stderr and
// leaves a not-echoed line in the audit file beside the program; the same command to a UPS that
// answers gives exit 0.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "process.h"
#include "settings/settings_audit.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"

namespace vixa::test {
namespace {

struct RunEnd {
  int rc = -1;
  std::string err;
  std::string audit;
};

RunEnd RunMute(const std::vector<std::string>& simArgs) {
  const std::filesystem::path cliDir = std::filesystem::path(UPSVIXA_CLI_PATH).parent_path();
  const std::filesystem::path audit = cliDir / kSettingsAuditFileName;
  std::filesystem::remove(audit);
  AppSettings settings(SettingsFilePathBeside(UPSVIXA_CLI_PATH), kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  EXPECT_EQ(::setenv("UPSVIXA_PASSWORD", passwords.UserPassword().c_str(), 1), 0);
  RunEnd end;
  SimProgram sim(simArgs);
  EXPECT_FALSE(sim.port.empty()) << sim.proc.Err();
  if (sim.port.empty()) return end;
  Process cli({UPSVIXA_CLI_PATH, "command", "SpeedButtonMuteOn", "--port", sim.port, "--type",
               "0", "--lang", "en", "--timeout", "40"});
  const auto rc = cli.Wait(60);
  ::unsetenv("UPSVIXA_PASSWORD");
  EXPECT_TRUE(rc.has_value()) << "command did not end";
  end.rc = rc.value_or(-1);
  end.err = cli.Err();
  std::ifstream in(audit, std::ios::binary);
  end.audit = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  std::filesystem::remove(audit);
  return end;
}

// The line hangs up as the command goes out: the UPS may have acted on it, so it is recorded
// as not echoed, with exit 3 and "link lost", rather than left out as a command never sent.
TEST(CliCommand, HangUpAfterTheCommandWentOutIsRecordedAsNotEchoed) {
  const RunEnd r = RunMute({"--type", "1", "--fail", "hangup-after=0@0x68"});
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("link lost: "), std::string::npos) << r.err;
  EXPECT_NE(r.audit.find(",353,SpeedButtonMuteOn,,255,,NotEchoed"), std::string::npos)
      << r.audit;
}

TEST(CliCommand, UpsThatNeverAnswersTheCommandGivesExit3) {
  const RunEnd r = RunMute({"--type", "1", "--unanswered", "0x68"});
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("no echo"), std::string::npos) << r.err;
  EXPECT_NE(r.audit.find(",353,SpeedButtonMuteOn,,255,,NotEchoed"), std::string::npos)
      << r.audit;
}

TEST(CliCommand, EchoedCommandGivesExit0) {
  const RunEnd r = RunMute({"--type", "1"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.audit.find(",353,SpeedButtonMuteOn,,255,,Echoed"), std::string::npos) << r.audit;
}

}  // namespace
}  // namespace vixa::test
