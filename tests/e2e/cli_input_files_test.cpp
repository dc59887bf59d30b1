// Files the commands read, whatever lies under the name: every command that reads a file given
// on its command line (flash application and kernel, logo picture, maintenance-code analysis
// text) refuses a directory, a FIFO, a device and a file over its cap unread, ends with its
// documented exit code and the reason within a few seconds. VIXA.ini that is no regular file or
// is over 1 MB is said once on stderr and the defaults apply.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "firmware/dsp_programmer.h"
#include "firmware/logo_upload.h"
#include "cli/history_command.h"
#include "platform/ini_file.h"
#include "process.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "support/scratch_dir.h"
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

void PutFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A sparse file one byte over `cap`.
void PutOversize(const fs::path& p, std::size_t cap) {
  std::ofstream(p).close();
  fs::resize_file(p, cap + 1);
}

enum class Kind { Directory, Fifo, Device, Oversize };
constexpr Kind kKinds[] = {Kind::Directory, Kind::Fifo, Kind::Device, Kind::Oversize};

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Directory: return "directory";
    case Kind::Fifo: return "FIFO";
    case Kind::Device: return "/dev/zero";
    case Kind::Oversize: return "over the cap";
  }
  return "";
}

// Puts a thing of kind `k` under `p`.
void Make(Kind k, const fs::path& p, std::size_t cap) {
  fs::remove_all(p);
  switch (k) {
    case Kind::Directory: fs::create_directories(p); break;
    case Kind::Fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); break;
    case Kind::Device: fs::create_symlink("/dev/zero", p); break;
    case Kind::Oversize: PutOversize(p, cap); break;
  }
}

class CliInputFiles : public ::testing::Test {
 protected:

  struct End {
    int rc = -1;
    std::string err;
  };
  static End Run(const std::vector<std::string>& argv) {
    Process p(argv, "/dev/null");
    End e;
    e.rc = p.Wait(10).value_or(-1);  // a blocked or endless read is a failure, not a hang
    e.err = p.Err();
    return e;
  }
  ScratchDir scratch_{"cli_input"};
  const fs::path dir_ = scratch_.Path();
};

TEST_F(CliInputFiles, EveryCommandRefusesEveryKindOfNameUnreadWithItsExitCode) {
  const std::string password = UserPassword();
  // A regular application file and kernel, for the cases that put the odd thing elsewhere.
  PutFile(dir_ / "app.bin", std::string(64, '\x11'));
  PutFile(dir_ / KernelFileName(0, 0), std::string(64, '\x22'));
  struct Command {
    const char* name;
    std::size_t cap;
    std::string capText;
    fs::path target;  // where the odd thing is put
    std::vector<std::string> argv;
    int rc;
    std::string messageBeforeReason;
  };
  const fs::path kernel = dir_ / KernelFileName(0, 0);
  const Command commands[] = {
      {"flash application", kFlashFileMaxBytes, "larger than 4 MB", dir_ / "odd.bin",
       {UPSVIXA_CLI_PATH, "flash", "--port", "/dev/null", "--file", (dir_ / "odd.bin").string(),
        "--kernel-dir", dir_.string(), "--password", password},
       2, (dir_ / "odd.bin").string() + ": the application file cannot be used: "},
      {"flash kernel", kFlashFileMaxBytes, "larger than 4 MB", kernel,
       {UPSVIXA_CLI_PATH, "flash", "--port", "/dev/null", "--file", (dir_ / "app.bin").string(),
        "--kernel-dir", dir_.string(), "--password", password},
       2, kernel.string() + ": no usable flash kernel file ("},
      {"logo", kLogoFileMaxBytes, "larger than 256 KB", dir_ / "odd.logo",
       {UPSVIXA_CLI_PATH, "logo", "--port", "/dev/null", "--file", (dir_ / "odd.logo").string(),
        "--password", password},
       2, (dir_ / "odd.logo").string() + ": cannot be read: "},
      {"scode --analyse", cli::kSCodeAnalyseMaxBytes, "larger than 4 MB", dir_ / "odd.csv",
       {UPSVIXA_CLI_PATH, "scode", "--analyse", (dir_ / "odd.csv").string()},
       1, "upsvixa-cli: cannot open " + (dir_ / "odd.csv").string() + ": "},
  };
  for (const Command& c : commands) {
    for (Kind k : kKinds) {
      SCOPED_TRACE(std::string(c.name) + ", " + KindName(k));
      Make(k, c.target, c.cap);
      const End e = Run(c.argv);
      EXPECT_EQ(e.rc, c.rc) << e.err;
      const std::string reason = k == Kind::Oversize ? c.capText : "not a regular file";
      EXPECT_NE(e.err.find(c.messageBeforeReason + reason), std::string::npos) << e.err;
    }
    // Back to a regular file for the next command.
    fs::remove_all(c.target);
    if (c.target == kernel) PutFile(kernel, std::string(64, '\x22'));
  }
}

// scode --analyse names the line that is longer than any record's line.
TEST_F(CliInputFiles, AnAnalysisLineOverTheCapIsRefusedWithItsNumber) {
  const fs::path text = dir_ / "long.csv";
  PutFile(text, "\"01 SCode 05# 2015-03-04 09:05:07\"\r\n\"S0: 0120-0000-0000-0084\"\r\n" +
                    std::string(3 * 1024 * 1024, 'x') + "\r\n");
  const End e = Run({UPSVIXA_CLI_PATH, "scode", "--analyse", text.string()});
  EXPECT_EQ(e.rc, 1);
  EXPECT_EQ(e.err, "upsvixa-cli: " + text.string() +
                       ": line 3 is longer than 256 bytes; a record's lines are far shorter\n");
}

// VIXA.ini beside a copy of the program: no regular file, or over 1 MB. The command says so once
// on stderr and runs on the defaults (the user password is the default one, so a wrong one is
// refused as usual); the file is left as it was.
TEST_F(CliInputFiles, ASettingsFileThatIsNoRegularFileOrTooLargeIsSaidOnceAndLeftAlone) {
  const fs::path cli = dir_ / "upsvixa-cli";
  std::error_code ec;
  fs::create_hard_link(UPSVIXA_CLI_PATH, cli, ec);
  if (ec) fs::copy_file(UPSVIXA_CLI_PATH, cli);
  const fs::path ini = dir_ / "VIXA.ini";
  for (Kind k : kKinds) {
    SCOPED_TRACE(KindName(k));
    Make(k, ini, platform::kIniFileMaxBytes);
    const End e = Run({cli.string(), "flash", "--port", "/dev/null", "--file",
                       (dir_ / "none.bin").string(), "--password", "not-the-password"});
    EXPECT_EQ(e.rc, 2) << e.err;
    const std::string notice =
        "upsvixa-cli: " + ini.string() +
        (k == Kind::Oversize ? " is larger than 1 MB" : " is not a regular file") +
        "; the default settings are used and nothing is saved to it\n";
    EXPECT_EQ(e.err, notice + "wrong password: the programming page stays closed\n");
    if (k == Kind::Oversize) {
      EXPECT_EQ(fs::file_size(ini), platform::kIniFileMaxBytes + 1);
    }
    if (k == Kind::Fifo) {
      EXPECT_TRUE(fs::is_fifo(ini));
    }
  }
  // A regular file within the cap gives no notice.
  fs::remove_all(ini);
  PutFile(ini, "[LanguageSet]\r\nLanguage=EN\r\n");
  const End e = Run({cli.string(), "flash", "--port", "/dev/null", "--file",
                     (dir_ / "none.bin").string(), "--password", "not-the-password"});
  EXPECT_EQ(e.err, "wrong password: the programming page stays closed\n");
}

}  // namespace
}  // namespace vixa::test
