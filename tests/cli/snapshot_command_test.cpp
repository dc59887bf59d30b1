// upsvixa-cli snapshot restore in process on the simulated UPS in virtual time: only the settings
// this type's pages can edit and that differ are written, after the list and the confirmation;
// another type, a file that does not open, a wrong access code or a declined confirmation write
// nothing; a register that does not take gives exit 3.
#include "cli/snapshot_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "datafiles/crafted_workbook.h"
#include "datafiles/snapshot_workbook.h"
#include "monitor_harness.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"
#include "texts/local_text.h"

namespace vixa::test {
namespace {

class SnapshotRestoreCli : public ::testing::Test {
 protected:
  SnapshotRestoreCli() : port(ups), clock(port) {
    ups.SetSetting(311, 32);
    ups.SetSetting(312, 100);
    file = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_restore.xlsx";
    AppSettings settings("", kStartCustomerIndex);
    PasswordStore passwords(settings);
    passwords.LoadAtStartUp();
    password = passwords.UserPassword();
  }
  ~SnapshotRestoreCli() override { std::remove(file.c_str()); }

  // A workbook of this UPS as it stands, with `changes` applied to its settings.
  void WriteBook(const std::vector<std::pair<int, std::uint16_t>>& changes, int typeCode = 0) {
    SnapshotData snap;
    snap.DataImage[78] = static_cast<std::uint16_t>(typeCode ? typeCode : ups.TypeCode());
    for (int reg = 301; reg <= 480; ++reg) snap.SettingImage[reg] = ups.Setting(reg);
    for (const auto& [reg, value] : changes) snap.SettingImage[reg] = value;
    std::string error;
    ASSERT_TRUE(SaveSnapshotWorkbook(snap, kLangEn, file, &error)) << error;
  }

  CliResult Run(std::vector<std::string> extra, const std::string& answer = "") {
    std::vector<std::string> args = {"restore", file, "--port", sim::SimPort::kDefaultName,
                                     "--type", "auto", "--baud", "9600", "--lang", "en",
                                     "--password", password};
    args.insert(args.end(), extra.begin(), extra.end());
    CliResult r;
    std::string error;
    const auto o = cli::ParseSnapshotOptions(args, error);
    if (!o) {
      r.rc = cli::kExitUsage;
      r.err = error;
      return r;
    }
    std::istringstream in(answer);
    std::ostringstream out, err;
    const cli::MonitorIo io{port, clock,
                            [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; }};
    r.rc = cli::RunSnapshotRestore(*o, io, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }

  std::set<int> WrittenRegisters() const {
    std::set<int> regs;
    for (const auto& w : ups.Writes()) regs.insert(w.reg);
    return regs;
  }

  sim::SimUps ups;
  sim::SimPort port;
  VirtualClock clock;
  std::string file;
  std::string password;
};

// The clock, the serial number, the lock, a command and calibration registers differ in the file
// too, but only the editable settings are written.
const std::vector<std::pair<int, std::uint16_t>> kChanges = {
    {311, 40}, {312, 150}, {308, 4321}, {309, 765}, {371, 1},  {355, 1},
    {424, 0x1234}, {425, 0x0101}, {336, 999}, {401, 999}, {351, 7}};

TEST_F(SnapshotRestoreCli, SameTypeWritesOnlyEditableSettingsThatDiffer) {
  WriteBook(kChanges);
  const CliResult r = Run({"--yes"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(WrittenRegisters(), (std::set<int>{311, 312}));
  EXPECT_EQ(ups.Setting(311), 40);
  EXPECT_EQ(ups.Setting(312), 150);
  EXPECT_NE(ups.Setting(308), 4321);
  EXPECT_NE(r.out.find("\n311\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t32\t40\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\n308\t"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("2 settings written"), std::string::npos) << r.err;
}

TEST_F(SnapshotRestoreCli, ConfirmationOnTheTerminal) {
  WriteBook({{311, 40}});
  CliResult r = Run({}, "n\n");
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("[y/N]"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("declined"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\n311\t"), std::string::npos) << r.out;
  EXPECT_TRUE(ups.Writes().empty());
  r = Run({}, "");  // end of input declines
  EXPECT_EQ(r.rc, 2);
  EXPECT_TRUE(ups.Writes().empty());
  r = Run({}, "y\n");
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(WrittenRegisters(), (std::set<int>{311}));
}

TEST_F(SnapshotRestoreCli, NothingWrittenWhenTheRestoreMayNotRun) {
  const struct {
    const char* what;
    int typeCode;        // type code in the file (0: the UPS's)
    bool bookWritten;    // false: no file at all
    const char* pass;    // nullptr: the right one
    const char* inErr;
  } cases[] = {
      {"another UPS type", 5, true, nullptr, "ups type error"},
      {"file missing", 0, false, nullptr, "Cannot open the file: no such file"},
      {"wrong password", 0, true, "nope", "wrong password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(file.c_str());
    if (c.bookWritten) WriteBook({{311, 40}}, c.typeCode);
    if (c.pass) password = c.pass;
    const CliResult r = Run({"--yes"});
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    EXPECT_TRUE(ups.Writes().empty());
    EXPECT_EQ(ups.Setting(311), 32);
  }
}

// A crafted workbook that would expand to gigabytes is refused with the reason; nothing written.
TEST_F(SnapshotRestoreCli, CraftedWorkbookIsRefusedWithTheReason) {
  WriteFile(file, SharedStringBomb());
  const CliResult r = Run({"--yes"});
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("Cannot open the file: the cells hold more than 16 MB of text\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(ups.Writes().empty());
}

// snapshot show refuses a crafted workbook and names that are not regular files at once, with
// the reason, exit 2.
TEST(SnapshotShowCli, CraftedAndIrregularFilesAreRefusedWithTheReason) {
  const std::string dir = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_show";
  ::mkdir(dir.c_str(), 0700);
  WriteFile(dir + "/bomb.xlsx", SharedStringBomb());
  ::mkdir((dir + "/folder.xlsx").c_str(), 0700);
  ::mkdir((dir + "/folder.csv").c_str(), 0700);
  ASSERT_EQ(::mkfifo((dir + "/pipe.xlsx").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", (dir + "/zero.xlsx").c_str()), 0);
  const std::pair<const char*, const char*> cases[] = {
      {"bomb.xlsx", "the cells hold more than 16 MB of text"},
      {"folder.xlsx", "not a regular file"},
      {"folder.csv", "not a regular file"},
      {"pipe.xlsx", "not a regular file"},
      {"zero.xlsx", "not a regular file"},
  };
  for (const auto& [name, reason] : cases) {
    SCOPED_TRACE(name);
    std::string error;
    const auto o =
        cli::ParseSnapshotOptions({"show", dir + "/" + name, "--lang", "en"}, error);
    ASSERT_TRUE(o) << error;
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunSnapshotShow(*o, out, err), 2);
    EXPECT_NE(err.str().find(std::string("Cannot open the file: ") + reason + "\n"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(out.str().empty());
  }
  for (const char* name : {"bomb.xlsx", "pipe.xlsx", "zero.xlsx"}) {
    std::remove((dir + "/" + name).c_str());
  }
  ::rmdir((dir + "/folder.xlsx").c_str());
  ::rmdir((dir + "/folder.csv").c_str());
  ::rmdir(dir.c_str());
}

TEST_F(SnapshotRestoreCli, SameSettingsWriteNothing) {
  WriteBook({{308, 1}, {424, 0x0101}});  // only registers a restore never writes differ
  const CliResult r = Run({"--yes"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.err.find("nothing written"), std::string::npos) << r.err;
  EXPECT_TRUE(ups.Writes().empty());
}

TEST_F(SnapshotRestoreCli, RegisterThatDoesNotTakeGivesExit3) {
  ups.SetRefusedWrite(312);
  WriteBook({{311, 40}, {312, 150}});
  const CliResult r = Run({"--yes"});
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("register 312: requested 150, read back 100"), std::string::npos) << r.err;
  EXPECT_EQ(ups.Setting(311), 40);
}

TEST(SnapshotRestoreOptions, Arguments) {
  std::string error;
  EXPECT_FALSE(cli::ParseSnapshotOptions({"restore", "a.csv", "--port", "x"}, error));
  EXPECT_NE(error.find(".xlsx"), std::string::npos);
  EXPECT_FALSE(cli::ParseSnapshotOptions({"restore", "a.xlsx"}, error));
  EXPECT_NE(error.find("--port"), std::string::npos);
  const auto o = cli::ParseSnapshotOptions({"restore", "a.xlsx", "--port", "x", "--yes"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->yes);
  EXPECT_FALSE(cli::ParseSnapshotOptions({"show", "a.xlsx", "--yes"}, error));
}

}  // namespace
}  // namespace vixa::test
