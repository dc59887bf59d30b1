// upsvixa-cli logo against the simulated UPS over a pseudo-terminal: the preparation command, the
// hand-over of the line, every block acknowledged, and monitoring back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "process.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"

namespace vixa::test {
namespace {

namespace fs = std::filesystem;

std::string UserPassword() {
  AppSettings settings(SettingsFilePathBeside(UPSVIXA_CLI_PATH), kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  return passwords.UserPassword();
}

// Writes a text picture of `bytes` entries, each "0xNN," with NN the hex of (i * 13) & 0xFF, and
// returns its path. For example i = 0, 1, 20 give "0x00,", "0x0D,", "0x04,". The five characters
// and the NUL fit in the 8-byte buffer.
std::string Picture(const fs::path& dir, const char* name, std::size_t bytes) {
  std::string t;
  for (std::size_t i = 0; i < bytes; ++i) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%02X,", static_cast<unsigned>(i * 13 & 0xFF));
    t += b;
  }
  std::ofstream(dir / name) << t;
  return (dir / name).string();
}

class CliLogo : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name make the folder unique, so parallel runs and separate tests
    // never share pictures.
    dir_ = fs::temp_directory_path() /
           ("cli_logo_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct End {
    int rc = -1;
    std::string out, err;
  };
  // Starts the simulator with `simArgs`. It returns rc -1 with no output when no port appeared.
  // Otherwise it runs logo as type 0 in English with the user password and waits up to 120 s,
  // where a time-out also gives -1.
  End Upload(const std::vector<std::string>& simArgs, const std::string& file) {
    SimProgram sim(simArgs);
    End e;
    EXPECT_FALSE(sim.port.empty()) << sim.proc.Err();
    if (sim.port.empty()) return e;
    Process cli({UPSVIXA_CLI_PATH, "logo", "--port", sim.port, "--type", "0", "--lang", "en",
                 "--timeout", "30", "--file", file, "--password", UserPassword()});
    e.rc = cli.Wait(120).value_or(-1);
    e.out = cli.Out();
    e.err = cli.Err();
    return e;
  }
  fs::path dir_;
};

TEST_F(CliLogo, EveryBlockIsAcknowledged) {
  const End e = Upload({"--type", "1"}, Picture(dir_, "p.logo", 600));
  EXPECT_EQ(e.rc, 0) << e.err;
  // The acknowledged count checked is 605, five more than the 600 picture bytes written above.
  EXPECT_NE(e.out.find("605 bytes acknowledged"), std::string::npos) << e.out;
  EXPECT_NE(e.err.find("Upgrade logo ok, please restart UPS"), std::string::npos) << e.err;
}

TEST_F(CliLogo, AnUnknownDisplayEndsWithExit3) {
  const End e = Upload({"--type", "1", "--logo-display", "3"}, Picture(dir_, "p.logo", 20));
  EXPECT_EQ(e.rc, 3) << e.err;
  EXPECT_NE(e.err.find("Unidentified DSP"), std::string::npos) << e.err;
}

// 9596 entries is one more than the 9595 the message names. The port does not exist, so exit 2
// with that message shows the size is checked before the port is opened.
TEST_F(CliLogo, APictureTooLargeIsRefusedBeforeAnythingIsSent) {
  Process cli({UPSVIXA_CLI_PATH, "logo", "--port", "/dev/no-such-port-upsvixa", "--file",
               Picture(dir_, "big.logo", 9596), "--password", UserPassword()});
  EXPECT_EQ(cli.Wait(30).value_or(-1), 2);
  EXPECT_NE(cli.Err().find("more than 9595"), std::string::npos) << cli.Err();
}

}  // namespace
}  // namespace vixa::test
