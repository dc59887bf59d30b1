// upsvixa-cli settings --set against the simulated UPS over a pseudo-terminal, through the real
// serial layer: a register the UPS does not let take its value gives exit 3, names the register
// on stderr and leaves its line in the audit file the program keeps beside itself.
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

TEST(CliSettingsSet, RefusedRegisterGivesExit3AndItsAuditLine) {
  // The program reads VIXA.ini and writes SettingsAudit.csv in its own folder.
  const std::filesystem::path cliDir = std::filesystem::path(UPSVIXA_CLI_PATH).parent_path();
  const std::filesystem::path audit = cliDir / kSettingsAuditFileName;
  ASSERT_EQ(SettingsFilePathBeside(UPSVIXA_CLI_PATH), (cliDir / "VIXA.ini").string());
  std::filesystem::remove(audit);
  // The user password as the program finds it there (the default one without a file); given
  // through the environment so it is not on the command line.
  AppSettings settings(SettingsFilePathBeside(UPSVIXA_CLI_PATH), kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  ASSERT_EQ(::setenv("UPSVIXA_PASSWORD", passwords.UserPassword().c_str(), 1), 0);

  SimProgram sim({"--type", "1", "--setting", "327=220", "--setting", "304=220", "--fail",
                  "refuse-write=304"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  Process cli({UPSVIXA_CLI_PATH, "settings", "--port", sim.port, "--type", "0", "--lang", "en",
               "--timeout", "40", "--set", "EditOutV=225"});
  const auto rc = cli.Wait(60);
  ::unsetenv("UPSVIXA_PASSWORD");
  ASSERT_TRUE(rc.has_value()) << "settings --set did not end";
  EXPECT_EQ(*rc, 3) << cli.Err();
  EXPECT_NE(cli.Err().find("register 304: requested 225, read back 220 (not taken)"),
            std::string::npos)
      << cli.Err();
  EXPECT_NE(cli.Out().find("[System Settings]"), std::string::npos) << cli.Out();

  std::ifstream in(audit, std::ios::binary);
  ASSERT_TRUE(in.is_open()) << audit;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  std::filesystem::remove(audit);
  const auto pos = text.find("not taken");
  ASSERT_NE(pos, std::string::npos) << text;
  const auto start = text.rfind('\n', pos) + 1;
  const std::string line = text.substr(start, text.find('\n', pos) - start);
  EXPECT_NE(line.find("304"), std::string::npos) << line;
  EXPECT_NE(line.find("225"), std::string::npos) << line;
  EXPECT_NE(line.find(sim.port), std::string::npos) << line;
}

}  // namespace
}  // namespace vixa::test
