// upsvixa-cli history in process on the simulated UPS in virtual time: the CSV as the Save button
// writes it, JSON lines, the exit codes, a record that stays bad, and an interrupted download.
#include "cli/history_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "monitor_harness.h"
#include "platform/gbk.h"

namespace vixa::test {
namespace {

// Runs the history command in process on a simulated UPS behind a simulated port, timed by a
// virtual clock, with an interrupt flag the command is given.
class HistoryCli : public ::testing::Test {
 protected:
  // The members are built in declaration order: the port attaches to the UPS and the clock to the
  // port, so that order must stay.
  HistoryCli() : port(ups), clock(port) {}

  // The fixed options come first, so an option given in a test overrides them; the cn run below
  // gets a GBK Chinese header even though en is prepended. A parse failure returns the usage exit
  // code without touching the port.
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--port", sim::SimPort::kDefaultName, "--type", "1", "--baud",
                               "9600", "--lang", "en"});
    CliResult r;
    std::string error;
    const auto o = cli::ParseHistoryOptions(args, error);
    if (!o) {
      r.rc = cli::kExitUsage;
      r.err = error;
      return r;
    }
    std::ostringstream out, err;
    const cli::MonitorIo io{port, clock,
                            [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; }};
    // Passing the flag lets a test cancel the download mid-run by setting it from the clock's wait
    // hook.
    r.rc = cli::RunHistory(*o, io, out, err, &interrupt);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  // The process id in the name keeps concurrent test programs from sharing a file.
  std::string TempPath(const char* name) const {
    return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts CR LF pairs only, so a bare LF is not a line: "a\r\nb\r\n" gives 2 and "a\nb" gives 0.
  static int Lines(const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++n;
    return n;
  }

  sim::SimUps ups;
  sim::SimPort port;
  VirtualClock clock;
  std::atomic<bool> interrupt{false};
};

TEST_F(HistoryCli, CsvToStdoutAndToAFile) {
  ups.SetHistory(sim::GenerateHistory(1, 40));
  CliResult r = Run({"--out", "-"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The CSV holds 1000 CR LF lines even though only 40 records exist; numbered rows stop at 40 and
  // no row 41 appears.
  EXPECT_EQ(Lines(r.out), 1000);
  EXPECT_EQ(r.out.rfind("Num.,ID,EventLog,Action,DateAndTime\r\n1,", 0), 0u);
  EXPECT_NE(r.out.find("\r\n40,"), std::string::npos);
  EXPECT_EQ(r.out.find("\r\n41,"), std::string::npos);

  const std::string path = TempPath("hist.CSV");
  r = Run({"--out", path, "--lang", "cn"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The file is written with a lower-case ".csv" extension although ".CSV" was asked for, and
  // stderr names the path actually written.
  const std::string saved = TempPath("hist.csv");
  const std::string text = ReadAll(saved);
  EXPECT_EQ(Lines(text), 1000);
  // The Chinese header is stored in GBK, so it is converted to UTF-8 before comparing.
  EXPECT_EQ(platform::GbkToUtf8(text).rfind("序号,编号,事件,动作,时间\r\n", 0), 0u);
  EXPECT_NE(r.err.find(saved), std::string::npos);
  std::remove(saved.c_str());
}

TEST_F(HistoryCli, JsonLinesOnePerRecord) {
  sim::HistoryEvent e;
  e.code = 47;
  e.action = 1;
  e.subIndex = 3;
  e.time = {2015, 3, 4, 9, 5, 7};
  // With a subIndex of 3, the record's name is expected to begin with "03#".
  ups.SetHistory({sim::EncodeHistory(1, e)});
  const CliResult r = Run({"--format", "json"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"number\":1,\"code\":47,\"name\":\"03#REC Fail\",\"action\":\"Set\","
            "\"time\":\"2015-03-04 09:05:07\"}\n");
}

TEST_F(HistoryCli, RecordThatStaysBadExits1AndKeepsTheRows) {
  ups.SetHistory(sim::GenerateHistory(1, 10));
  // The garbled record stays bad, so rows 1 to 3 are still printed and the run ends with exit 1,
  // naming record 4.
  ups.GarbleRecord(0x66, 4);
  const CliResult r = Run({"--format", "json"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("record 4"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("{\"number\":3,"), std::string::npos);
  EXPECT_EQ(r.out.find("{\"number\":4,"), std::string::npos);
}

TEST_F(HistoryCli, InterruptCancelsAndStillWrites) {
  ups.SetHistory(sim::GenerateHistory(1, 200));
  int waits = 0;
  // Each virtual wait counts once; the 400th sets the flag, so some rows come out but the 200th
  // never does.
  clock.onWait = [&] {
    // Well into the download (the connect, the settings read and a cycle come first).
    if (++waits == 400) interrupt.store(true);
  };
  const CliResult r = Run({"--format", "json"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("cancelled"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("{\"number\":1,"), std::string::npos);
  EXPECT_EQ(r.out.find("{\"number\":200,"), std::string::npos);
}

TEST_F(HistoryCli, SilentUpsFailsTheConnectWithExit1) {
  ups.SetFailMode(sim::FailMode::Silent);
  const CliResult r = Run({"--timeout", "3", "--out", "-"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(r.out.empty());
}

TEST(HistoryCliArgs, BadArgumentsAreRefused) {
  // The cases are no port, a --port without a value, an unknown format, an empty output path, a
  // stray --cycles, an extra positional argument and an unsupported language.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--port"},
      {"--port", "x", "--format", "text"},
      {"--port", "x", "--out", ""},
      {"--port", "x", "--cycles", "2"},
      {"--port", "x", "extra"},
      {"--port", "x", "--lang", "fr"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(cli::ParseHistoryOptions(args, error).has_value());
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  const auto ok = cli::ParseHistoryOptions({"--port", "x", "--format", "json", "--out", "f"}, error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_TRUE(ok->json);
  EXPECT_EQ(ok->out, "f");
}

}  // namespace
}  // namespace vixa::test

namespace vixa::test {
namespace {

TEST(SCodeAnalyseCli, PrintsOneLinePerItemOrTheMessage) {
  std::string error;
  // The SCode kind enables --analyse, and "-" makes the command read the stream it is given.
  auto o = cli::ParseHistoryOptions({"--analyse", "-", "--lang", "en"}, error, cli::RecordKind::SCode);
  ASSERT_TRUE(o.has_value()) << error;
  // A saved maintenance-code file: quoted lines, CR LF, empty rows as "".
  std::istringstream in(
      "\"01 SCode 05# 2015-03-04 09:05:07\"\r\n\"S0: 0120-0000-0000-0084\"\r\n\"\"\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunSCodeAnalyse(*o, in, out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("S0\tOutput Power Source\tNone\nS0\tRectifier Status\tSoft Start\n", 0), 0u);
  EXPECT_NE(text.find("\nA5\tReserved\t?\n"), std::string::npos);
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  // The quoted record above yields 128 item lines in all.
  EXPECT_EQ(lines, 128);

  // A group line with no record header before it is refused with exit 1 and the fixed message, and
  // nothing goes to stdout.
  std::istringstream bad("A0: 800C-0000-1F40-00FF\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(cli::RunSCodeAnalyse(*o, bad, out2, err2), 1);
  EXPECT_EQ(err2.str(), "A0input format not correct or exist too many\n");
  EXPECT_TRUE(out2.str().empty());

  // With --analyse, neither --port, --out nor an empty input path is accepted.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--analyse", "-", "--port", "x"},
        std::vector<std::string>{"--analyse", "-", "--out", "f"},
        std::vector<std::string>{"--analyse", ""}}) {
    EXPECT_FALSE(cli::ParseHistoryOptions(args, error, cli::RecordKind::SCode).has_value());
  }
  // Without the SCode kind, --analyse is not an option at all.
  EXPECT_FALSE(cli::ParseHistoryOptions({"--analyse", "-"}, error).has_value());
}

// Endless input, as /dev/zero or a stream that never ends would give.
class EndlessBuf : public std::streambuf {
 protected:
  // Refills the get area with 4096 zero bytes on every call and returns the character '\0' rather
  // than EOF, so the stream never ends.
  int_type underflow() override {
    static char zeros[4096] = {};
    setg(zeros, zeros, zeros + sizeof zeros);
    return 0;
  }
};

// Mended: the analysis input is read in pieces up to its 4 MB cap and each line is checked
// against the 256-byte line cap before anything is kept (a 200 MB line, or /dev/zero on standard
// input, were read whole). Each refusal ends with exit 1 and says why, naming the line.
TEST(SCodeAnalyseCli, InputOverItsCapsIsRefusedWithTheLineOrTheSize) {
  std::string error;
  auto o = cli::ParseHistoryOptions({"--analyse", "-", "--lang", "en"}, error, cli::RecordKind::SCode);
  ASSERT_TRUE(o.has_value()) << error;
  const std::string record = "\"01 SCode 05# 2015-03-04 09:05:07\"\r\n\"S0: 0120-0000-0000-0084\"\r\n";
  std::string manyLines;
  while (manyLines.size() <= cli::kSCodeAnalyseMaxBytes) manyLines += record;
  const struct {
    const char* name;
    std::string input;
    bool endless;
    const char* message;
  } cases[] = {
      {"257-byte third line", record + std::string(257, 'S') + "\r\n", false,
       "upsvixa-cli: -: line 3 is longer than 256 bytes; a record's lines are far shorter\n"},
      {"one 1 MB line", std::string(1024 * 1024, '0'), false,
       "upsvixa-cli: -: line 1 is longer than 256 bytes; a record's lines are far shorter\n"},
      {"over 4 MB of short lines", manyLines, false, "upsvixa-cli: -: larger than 4 MB\n"},
      {"endless", "", true, "upsvixa-cli: -: larger than 4 MB\n"},
  };
  ::alarm(20);  // endless reading ends the test program
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream text(c.input);
    EndlessBuf zeros;
    std::istream endless(&zeros);
    std::ostringstream out, err;
    // The endless case reads the zero-filled stream; every other case reads its fixed text.
    EXPECT_EQ(cli::RunSCodeAnalyse(*o, c.endless ? endless : text, out, err), 1);
    EXPECT_EQ(err.str(), c.message);
    EXPECT_TRUE(out.str().empty());
  }
  ::alarm(0);
  // A line of exactly 256 bytes is taken (it holds no group, so the record stays incomplete).
  std::istringstream edge(record + std::string(256, ' ') + "\r\n");
  std::ostringstream out, err;
  // A line of exactly 256 bytes sits at the cap and is accepted, so the run exits 0.
  EXPECT_EQ(cli::RunSCodeAnalyse(*o, edge, out, err), 0) << err.str();
}

}  // namespace
}  // namespace vixa::test
