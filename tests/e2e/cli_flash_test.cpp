// upsvixa-cli flash against the simulated C2000 target on a pseudo-terminal, through the real
// programming link: every DSP type and erase option programs to "Pass!", every failure of the
// target ends with its exit code and reason.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boot_table.h"
#include "firmware/dsp_programmer.h"
#include "process.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"

namespace vixa::test {
namespace {

namespace fs = std::filesystem;

// Opens the file in binary mode so no byte is translated, and replaces any file already at `p`. An
// empty vector leaves a zero-length file, which the empty-application case relies on.
void WriteFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Loads the password store from the settings file the CLI finds beside its own executable, so the
// value handed to `--password` is the one the program under test accepts.
std::string UserPassword() {
  AppSettings settings(SettingsFilePathBeside(UPSVIXA_CLI_PATH), kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  return passwords.UserPassword();
}

class CliFlash : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the kernel and application files of separate tests and
    // of parallel runs apart.
    dir_ = fs::temp_directory_path() /
           ("cli_flash_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    // Each kernel is built from its own name, and the pass test expects that name back in the
    // "Flash API Version 1.00 (...)" line, so a kernel under the wrong file name would fail that
    // check.
    for (const char* name : {"Flash28035_All_API", "Flash28035_API", "Flash2812_API",
                             "Flash28232_API", "Flash28335_API", "Flash28062_API"})
      WriteFile(dir_ / (std::string(name) + ".bin"), sim::BuildSimKernel(name));
    auto app = sim::BuildBootTableOfSize(8192, 3);
    SwapNibbles67(app);  // stored form
    WriteFile(dir_ / "app.bin", app);
  }
  // Removes the whole directory, including files a test deleted or added, such as empty.bin.
  void TearDown() override { fs::remove_all(dir_); }

  // The rc field stays -1 when the simulator gave no port or the CLI did not exit within the wait.
  struct End {
    int rc = -1;
    std::string out, err;
  };
  // Starts a fresh simulator in C2000 mode with `simArgs` added, then runs the CLI against the
  // simulator's pseudo-terminal. The application file, the kernel directory and the user password
  // are always passed, and `cliArgs` follow them.
  End Flash(const std::vector<std::string>& simArgs, std::vector<std::string> cliArgs,
            double seconds = 60) {
    std::vector<std::string> args = {"--c2000"};
    args.insert(args.end(), simArgs.begin(), simArgs.end());
    SimProgram sim(args);
    End end;
    EXPECT_FALSE(sim.port.empty()) << sim.proc.Err();
    // Without a port the CLI is not started; the failed expectation above reports the simulator's
    // stderr.
    if (sim.port.empty()) return end;
    std::vector<std::string> argv = {UPSVIXA_CLI_PATH, "flash", "--port", sim.port,
                                     "--file", (dir_ / "app.bin").string(), "--kernel-dir",
                                     dir_.string(), "--password", UserPassword()};
    argv.insert(argv.end(), cliArgs.begin(), cliArgs.end());
    Process cli(argv);
    // An empty result means the CLI had not exited within `seconds`; it is then recorded as -1.
    const auto rc = cli.Wait(seconds);
    EXPECT_TRUE(rc.has_value()) << "flash did not end";
    end.rc = rc.value_or(-1);
    end.out = cli.Out();
    end.err = cli.Err();
    return end;
  }

  fs::path dir_;
};

// Each case pairs the options with the kernel file the CLI must load. F28035 with `--erase all`
// takes Flash28035_All_API, while `--erase program` takes Flash28035_API. The last case gives no
// `--baud`, so the CLI uses its default rate.
TEST_F(CliFlash, EveryDspTypeAndEraseOptionProgramsToPass) {
  struct Case {
    std::vector<std::string> args;
    std::string kernel;
  };
  const std::vector<Case> cases = {
      {{"--dsp", "F28035", "--erase", "all", "--baud", "115200"}, "Flash28035_All_API"},
      {{"--dsp", "F28035", "--erase", "program", "--baud", "56000"}, "Flash28035_API"},
      {{"--dsp", "F2812", "--baud", "128000"}, "Flash2812_API"},
      {{"--dsp", "F28232", "--baud", "256000"}, "Flash28232_API"},
      {{"--dsp", "F28335", "--baud", "57600"}, "Flash28335_API"},
      {{"--dsp", "F28062"}, "Flash28062_API"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kernel);
    const End e = Flash({}, c.args);
    EXPECT_EQ(e.rc, 0) << e.out << e.err;
    EXPECT_NE(e.out.find("Flash API Version 1.00 (" + c.kernel + ")"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("Program  Success!"), std::string::npos) << e.out;
    EXPECT_NE(e.err.find("Pass!"), std::string::npos) << e.err;
  }
}

TEST_F(CliFlash, KeysAndIdsReachTheTarget) {
  // The CLI gets "abcd" where the simulator holds "ABCD", so exit 0 shows that the keys are
  // matched without regard to letter case.
  const std::vector<std::string> keys = {"--keys", "1234,ABCD,abcd,0000,FFFF,5A5A,0101,7777"};
  const std::vector<std::string> ids = {"--ids", "0001,0002,0003,0004,0005,0006,0007,0008"};
  std::vector<std::string> sim = {"--keys", "1234,ABCD,ABCD,0000,FFFF,5A5A,0101,7777", "--ids",
                                  "0001,0002,0003,0004,0005,0006,0007,0008"};
  std::vector<std::string> cli = keys;
  cli.insert(cli.end(), ids.begin(), ids.end());
  EXPECT_EQ(Flash(sim, cli).rc, 0);
  // The same target refuses the default keys.
  const End e = Flash(sim, {});
  EXPECT_EQ(e.rc, 3);
  EXPECT_NE(e.err.find("Unlock failed!"), std::string::npos) << e.err;
}

TEST_F(CliFlash, EachTargetFailureEndsWithExit3AndItsReason) {
  struct Case {
    const char* mode;
    const char* reason;
  };
  // "bad-keys" and "wrong-id" share one reason. Every mode must still exit 3 and must never print
  // the success line.
  for (const Case& c : {Case{"bad-keys", "refused the keys"}, Case{"wrong-id", "refused the keys"},
                        Case{"wrong-checksum", "another checksum"},
                        Case{"flash-failure", "failed to program"},
                        Case{"stall", "did not answer after the rate switch"}}) {
    SCOPED_TRACE(c.mode);
    const End e = Flash({"--fail", c.mode}, {});
    EXPECT_EQ(e.rc, 3) << e.out << e.err;
    EXPECT_NE(e.err.find(c.reason), std::string::npos) << e.err;
    EXPECT_EQ(e.out.find("Program  Success!"), std::string::npos);
  }
}

TEST_F(CliFlash, ATargetThatNeverEchoesGivesNoResponse) {
  const End e = Flash({"--fail", "no-echo"}, {});
  EXPECT_EQ(e.rc, 3);
  // Each dot in the expected text stands for one unanswered autobaud attempt, as the output shows
  // it before "No response!".
  EXPECT_NE(e.out.find("....................No response!"), std::string::npos) << e.out;
  EXPECT_NE(e.err.find("did not answer the autobaud"), std::string::npos) << e.err;
}

TEST_F(CliFlash, ArgumentsFilesPasswordAndPortGiveTheirExitCodes) {
  // Deleting only the F2812 kernel makes `--dsp F2812` fail with exit 2, and the message names the
  // missing file.
  fs::remove(dir_ / "Flash2812_API.bin");
  End e = Flash({}, {"--dsp", "F2812"});
  EXPECT_EQ(e.rc, 2);
  EXPECT_NE(e.err.find("Flash2812_API.bin"), std::string::npos) << e.err;

  // A wrong password ends with exit 2 even with /dev/null as the port and no kernel directory.
  Process wrong({UPSVIXA_CLI_PATH, "flash", "--port", "/dev/null", "--file",
                 (dir_ / "app.bin").string(), "--password", "not-the-password"});
  EXPECT_EQ(wrong.Wait(20).value_or(-1), 2);
  EXPECT_NE(wrong.Err().find("wrong password"), std::string::npos);

  // A port path that cannot be opened gives exit 1, the only case in this test with that code.
  Process noPort({UPSVIXA_CLI_PATH, "flash", "--port", "/dev/no-such-port-upsvixa", "--file",
                  (dir_ / "app.bin").string(), "--kernel-dir", dir_.string(), "--password",
                  UserPassword()});
  EXPECT_EQ(noPort.Wait(20).value_or(-1), 1);
  EXPECT_NE(noPort.Err().find("Error opening serial port"), std::string::npos) << noPort.Err();

  WriteFile(dir_ / "empty.bin", {});
  Process empty({UPSVIXA_CLI_PATH, "flash", "--port", "/dev/null", "--file",
                 (dir_ / "empty.bin").string(), "--kernel-dir", dir_.string(), "--password",
                 UserPassword()});
  EXPECT_EQ(empty.Wait(20).value_or(-1), 2);

  // Each list is refused with exit 2. In order they give a baud rate that is not offered, an
  // unknown DSP, two keys where the other cases give eight, `--erase program` on F2812 (only
  // F28035 uses it above), and no `--port`. `bad.back()` names the failing case.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--port", "x", "--file", "y", "--baud", "12345"},
        {"--port", "x", "--file", "y", "--dsp", "F9999"},
        {"--port", "x", "--file", "y", "--keys", "FFFF,FFFF"},
        {"--port", "x", "--file", "y", "--dsp", "F2812", "--erase", "program"},
        {"--file", "y"}}) {
    std::vector<std::string> argv = {UPSVIXA_CLI_PATH, "flash", "--password", "p"};
    argv.insert(argv.end(), bad.begin(), bad.end());
    Process p(argv);
    EXPECT_EQ(p.Wait(20).value_or(-1), 2) << bad.back();
  }
}

}  // namespace
}  // namespace vixa::test
