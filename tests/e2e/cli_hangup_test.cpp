// Lines that go away and UPSes that stop answering, against the simulated UPS over a
// pseudo-terminal: `--fail hangup-after=N@FUNC` closes the UPS's side of the line after N bytes
// of replies counted from the first request of FUNC, `--fail silent-after=N@FUNC` stops the
// replies there. Downloads end at once with "link lost" and the rows they got; a write echoed
// before the line went away is in the audit record; an echo without a read back is not
// "written"; every command ends within its --timeout.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datafiles/snapshot_workbook.h"
#include "link/codec.h"
#include "process.h"
#include "settings/settings_audit.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/branding.h"
#include "texts/local_text.h"

namespace vixa::test {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

struct Ran {
  int rc = -1;  // -1: still running when the wait ended (then killed)
  double seconds = 0;
  std::string out;
  std::string err;
};

Ran RunCli(std::vector<std::string> args, double waitSeconds) {
  args.insert(args.begin(), UPSVIXA_CLI_PATH);
  const auto start = std::chrono::steady_clock::now();
  Process cli(args);
  Ran r;
  r.rc = cli.Wait(waitSeconds).value_or(-1);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.out = cli.Out();
  r.err = cli.Err();
  return r;
}

// The audit record the program keeps beside itself, removed before and after each use.
class AuditFile {
 public:
  AuditFile()
      : path_((std::filesystem::path(UPSVIXA_CLI_PATH).parent_path() / kSettingsAuditFileName)
                  .string()) {
    std::filesystem::remove(path_);
  }
  ~AuditFile() { std::filesystem::remove(path_); }
  // The line of register `reg`, or empty.
  std::string LineOf(int reg) const {
    const std::string text = ReadAll(path_);
    const std::string key = "," + std::to_string(reg) + ",";
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
      const std::string line = text.substr(start, at - start);
      // Time,Port,Address,UpsType,Register,...: the register is the fifth field.
      std::size_t field = 0;
      for (int i = 0; i < 4 && field != std::string::npos; ++i) field = line.find(',', field + 1);
      if (field != std::string::npos && line.compare(field, key.size(), key) == 0) return line;
    }
    return {};
  }

 private:
  std::string path_;
};

// The user password the program finds beside itself, for the settings pages' panels.
std::string UserPassword() {
  AppSettings settings(SettingsFilePathBeside(UPSVIXA_CLI_PATH), kStartCustomerIndex);
  PasswordStore passwords(settings);
  passwords.LoadAtStartUp();
  return passwords.UserPassword();
}

int HexFunction(std::uint8_t f) { return f; }

// A hang-up in the middle of a download ends it at once: "link lost" on stderr, exit 1, the
// records that arrived written as for any download that did not finish (the snapshot, which
// needs the whole history, is not saved).
TEST(CliHangUp, DownloadEndsWithLinkLostAndTheRowsSoFar) {
  const std::size_t historyReply = HislogResponseLength(Framing::Ascii);
  const std::size_t scodeReply = SCodeResponseLength(Framing::Ascii);
  const struct {
    const char* command;
    int function;
    std::size_t cutAt;  // bytes of replies from the first record request on
  } cases[] = {
      {"history", HexFunction(kFuncHislog), historyReply * 4 + historyReply / 2},
      {"scode", HexFunction(kFuncSCode), scodeReply * 2 + scodeReply / 2},
      {"snapshot", HexFunction(kFuncHislog), historyReply * 4 + historyReply / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    SimProgram sim({"--type", "2", "--history", "300", "--scodes", "100", "--fail",
                    "hangup-after=" + std::to_string(c.cutAt) + "@" + std::to_string(c.function)});
    ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
    const std::string file = TempPath(std::string(c.command) + "_cut.csv");
    std::vector<std::string> args = {c.command};
    if (std::string(c.command) == "snapshot") args.insert(args.end(), {"save", file, "--with-history"});
    args.insert(args.end(), {"--port", sim.port, "--type", "1", "--baud", "9600", "--lang", "en",
                             "--timeout", "10"});
    if (std::string(c.command) != "snapshot") args.insert(args.end(), {"--out", file});
    // The downloads before the cut take a few seconds; a run that sleeps on is stopped here.
    const Ran r = RunCli(args, 20);
    ASSERT_NE(r.rc, -1) << "did not end after the hang-up: " << r.err;
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_NE(r.err.find("link lost"), std::string::npos) << r.err;
    const std::string text = ReadAll(file);
    std::remove(file.c_str());
    if (std::string(c.command) == "history") {
      EXPECT_NE(text.find("\r\n4,"), std::string::npos) << "the first four records are kept";
      EXPECT_EQ(text.find("\r\n6,"), std::string::npos);
    } else if (std::string(c.command) == "scode") {
      EXPECT_NE(r.err.find("maintenance codes saved to"), std::string::npos) << r.err;
      EXPECT_FALSE(text.empty());
    } else {
      EXPECT_NE(r.err.find("nothing saved"), std::string::npos) << r.err;
      EXPECT_TRUE(text.empty());
    }
  }
}

// A line that hangs up before the first cycle ends the wait at once, and the message says the
// link was lost rather than blaming the time-out.
TEST(CliHangUp, HangUpBeforeTheFirstCycleSaysLinkLost) {
  for (const char* command : {"history", "scode"}) {
    SCOPED_TRACE(command);
    SimProgram sim({"--type", "2", "--fail", "hangup-after=0"});
    ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
    const Ran r = RunCli({command, "--port", sim.port, "--type", "1", "--baud", "9600", "--lang",
                          "en", "--timeout", "10", "--out", "-"},
                         15);
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_LT(r.seconds, 5) << r.err;
    EXPECT_NE(r.err.find("link lost: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no acquisition cycle: link lost"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("within the time-out"), std::string::npos) << r.err;
  }
}

// The line hangs up right after the UPS echoed a write (settings --set, and a restore): the UPS
// stored the value, so the audit record holds the register as "echoed, read back lost", stderr
// names it, and the command exits 3. The pages after it are not written, and say so.
TEST(CliHangUp, WriteEchoedBeforeTheHangUpIsInTheAudit) {
  const std::string password = UserPassword();
  ASSERT_EQ(::setenv("UPSVIXA_PASSWORD", password.c_str(), 1), 0);
  {
    SCOPED_TRACE("settings --set");
    AuditFile audit;
    SimProgram sim({"--type", "1", "--fail",
                    "hangup-after=" + std::to_string(WriteOneResponseLength(Framing::Ascii)) +
                        "@" + std::to_string(HexFunction(kFuncWriteOne))});
    ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
    const Ran r = RunCli({"settings", "--port", sim.port, "--type", "0", "--lang", "en",
                          "--timeout", "10", "--set", "EditOutV=225", "--set",
                          "EditBattAhNew=100"},
                         15);
    EXPECT_EQ(r.rc, 3) << r.err;
    EXPECT_NE(r.err.find("link lost: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing sent for the pages after ButtonSeverSend: link lost"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(audit.LineOf(312).empty()) << audit.LineOf(312);
    EXPECT_NE(r.err.find("register 304: requested 225, read back unknown (echoed, read back lost)"),
              std::string::npos)
        << r.err;
    const std::string line = audit.LineOf(304);
    EXPECT_NE(line.find(",225,,\"echoed, read back lost\""), std::string::npos) << line;
  }
  {
    SCOPED_TRACE("snapshot restore");
    const std::string book = TempPath("hangup_restore.xlsx");
    {
      SimProgram sim({"--type", "3", "--setting", "311=32", "--setting", "312=100"});
      ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
      const Ran saved = RunCli({"snapshot", "save", book, "--port", sim.port, "--baud", "9600",
                                "--lang", "en", "--timeout", "10"},
                               15);
      ASSERT_EQ(saved.rc, 0) << saved.err;
    }
    SnapshotData snap;
    ASSERT_TRUE(LoadSnapshotWorkbook(book, snap).ok);
    snap.SettingImage[311] = 40;
    ASSERT_TRUE(SaveSnapshotWorkbook(snap, kLangEn, book, nullptr));
    AuditFile audit;
    SimProgram sim({"--type", "3", "--setting", "311=32", "--setting", "312=100", "--fail",
                    "hangup-after=" + std::to_string(WriteOneResponseLength(Framing::Ascii)) +
                        "@" + std::to_string(HexFunction(kFuncWriteOne))});
    ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
    const Ran r = RunCli({"snapshot", "restore", book, "--yes", "--port", sim.port, "--baud",
                          "9600", "--lang", "en", "--timeout", "10"},
                         15);
    std::remove(book.c_str());
    EXPECT_EQ(r.rc, 3) << r.err;
    EXPECT_NE(r.err.find("link lost"), std::string::npos) << r.err;
    const std::string line = audit.LineOf(311);
    EXPECT_NE(line.find(",40,,\"echoed, read back lost\""), std::string::npos) << line;
  }
  ::unsetenv("UPSVIXA_PASSWORD");
}

// A UPS that stops answering: the command ends within its --timeout (plus a small margin), the
// time-out message names the registers whose writes are not verified, each is in the audit
// record, and an echo without its read back is "echoed, not verified" with exit 3, never
// "written".
TEST(CliTimeout, WriteToAUpsThatStopsAnsweringEndsWithinTheTimeOut) {
  ASSERT_EQ(::setenv("UPSVIXA_PASSWORD", UserPassword().c_str(), 1), 0);
  const double timeout = 2;
  const struct {
    std::size_t silentAfter;  // bytes of replies from the first write on
    const char* result;
  } cases[] = {
      {0, "no echo"},                                           // the write is not answered
      {WriteOneResponseLength(Framing::Ascii), "echoed, not verified"},  // echo, no read back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    AuditFile audit;
    SimProgram sim({"--type", "1", "--fail",
                    "silent-after=" + std::to_string(c.silentAfter) + "@" +
                        std::to_string(HexFunction(kFuncWriteOne))});
    ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
    const Ran r = RunCli({"settings", "--port", sim.port, "--type", "0", "--lang", "en",
                          "--timeout", "2", "--set", "EditOutV=225"},
                         15);
    EXPECT_EQ(r.rc, 3) << r.err;
    EXPECT_LE(r.seconds, timeout + 0.5) << r.err;
    EXPECT_NE(r.err.find("did not end within the time-out; writes not verified: register 304 "
                         "(Output Voltage Adjust)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("register 304: requested 225, read back unknown (" +
                         std::string(c.result) + ")"),
              std::string::npos)
        << r.err;
    const std::string line = audit.LineOf(304);
    EXPECT_NE(line.find(",225,,"), std::string::npos) << line;
    EXPECT_NE(line.find(c.result), std::string::npos) << line;
    EXPECT_EQ(line.find("written"), std::string::npos) << line;
  }
  ::unsetenv("UPSVIXA_PASSWORD");
}

// A download whose UPS stops answering ends once the time-out passes without a record, with the
// rows it got.
TEST(CliTimeout, DownloadEndsWhenNoRecordComesWithinTheTimeOut) {
  const std::size_t reply = HislogResponseLength(Framing::Ascii);
  SimProgram sim({"--type", "2", "--history", "300", "--fail",
                  "silent-after=" + std::to_string(reply * 5) + "@" +
                      std::to_string(HexFunction(kFuncHislog))});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  const std::string file = TempPath("stalled.csv");
  const Ran r = RunCli({"history", "--port", sim.port, "--type", "1", "--baud", "9600", "--lang",
                        "en", "--timeout", "4", "--out", file},
                       15);
  const std::string text = ReadAll(file);
  std::remove(file.c_str());
  EXPECT_EQ(r.rc, 1) << r.err;
  EXPECT_NE(r.err.find("download ended: no record within the time-out"), std::string::npos)
      << r.err;
  EXPECT_NE(text.find("\r\n5,"), std::string::npos);
  EXPECT_EQ(text.find("\r\n6,"), std::string::npos);
}

}  // namespace
}  // namespace vixa::test
