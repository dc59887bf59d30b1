// upsvixa-cli history against the simulated UPS over a pseudo-terminal, through the real serial
// layer, in both framings; and a UPS whose copy of one record is damaged: the download ends with
// the message, exit 1, and the records before it are written.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "process.h"

namespace vixa::test {
namespace {

// A missing or unreadable file leaves the stream failed and gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts CRLF terminators, so a final line without CRLF is not counted.
int CsvLines(const std::string& text) {
  int n = 0;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++n;
  return n;
}

struct RunEnd {
  int rc = -1;
  std::string err;
  std::string file;
};

// Runs one download against a fresh simulator, then reads the output file and deletes it. The path
// holds the pid and the framing, so the two framings never share a file.
RunEnd RunRecords(const char* command, const std::vector<std::string>& simArgs,
                  const char* proto) {
  RunEnd end;
  SimProgram sim(simArgs);
  EXPECT_FALSE(sim.port.empty()) << sim.proc.Err();
  if (sim.port.empty()) return end;
  const std::string out =
      ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + proto + "_hist.csv";
  Process cli({UPSVIXA_CLI_PATH, command, "--port", sim.port, "--proto", proto, "--type", "1",
               "--baud", "9600", "--lang", "en", "--timeout", "40", "--out", out});
  // The 120-second wait is well above the CLI's own 40-second `--timeout`, so a hang is reported
  // here instead of being cut short by the CLI.
  const auto rc = cli.Wait(120);
  EXPECT_TRUE(rc.has_value()) << "history did not end";
  end.rc = rc.value_or(-1);
  end.err = cli.Err();
  end.file = ReadAll(out);
  std::remove(out.c_str());
  return end;
}

TEST(CliHistory, WholeHistoryInBothFramings) {
  for (const char* proto : {"ascii", "rtu"}) {
    SCOPED_TRACE(proto);
    const RunEnd r = RunRecords("history", {"--type", "2", "--history", "25"}, proto);
    EXPECT_EQ(r.rc, 0) << r.err;
    // The file holds 1000 CRLF lines whatever the UPS stores. Here 25 records are stored, and the
    // damaged and interrupted cases also expect 1000, so only the numbering tells how many records
    // came.
    EXPECT_EQ(CsvLines(r.file), 1000);
    // `rfind` with position 0 checks that the file begins with the header and the first record.
    EXPECT_EQ(r.file.rfind("Num.,ID,EventLog,Action,DateAndTime\r\n1,", 0), 0u);
    EXPECT_NE(r.file.find("\r\n25,"), std::string::npos);
    EXPECT_EQ(r.file.find("\r\n26,"), std::string::npos);
  }
}

TEST(CliHistory, DamagedRecordEndsTheDownloadWithTheMessage) {
  // The simulator damages record 6. The checks below expect records 1 to 5 in the file and nothing
  // from 6 on.
  const RunEnd r = RunRecords("history",
                              {"--type", "2", "--history", "12", "--fail", "garble-history=6"},
                              "rtu");
  EXPECT_EQ(r.rc, 1) << r.err;
  EXPECT_NE(r.err.find("History download stopped"), std::string::npos) << r.err;
  EXPECT_NE(r.file.find("\r\n5,"), std::string::npos);
  EXPECT_EQ(r.file.find("\r\n6,"), std::string::npos);
  EXPECT_EQ(CsvLines(r.file), 1000);
}

// Ctrl-C cancels the download as the Cancel button does; what arrived is still written.
TEST(CliHistory, InterruptCancelsAndWritesWhatArrived) {
  SimProgram sim({"--type", "2", "--history", "900"});
  ASSERT_FALSE(sim.port.empty()) << sim.proc.Err();
  const std::string out = ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_int.csv";
  Process cli({UPSVIXA_CLI_PATH, "history", "--port", sim.port, "--type", "1", "--baud", "9600",
               "--lang", "en", "--timeout", "40", "--out", out});
  // Well into the connect or the download (900 records take about two minutes).
  ::poll(nullptr, 0, 5000);
  // SIGINT goes to the CLI about five seconds in. With 900 records taking about two minutes,
  // record 900 cannot have arrived.
  cli.Signal(SIGINT);
  const auto rc = cli.Wait(60);
  ASSERT_TRUE(rc.has_value()) << "history did not end";
  EXPECT_EQ(*rc, 1) << cli.Err();
  EXPECT_NE(cli.Err().find("download cancelled"), std::string::npos) << cli.Err();
  const std::string file = ReadAll(out);
  EXPECT_EQ(CsvLines(file), 1000);
  EXPECT_EQ(file.find("\r\n900,"), std::string::npos);
  std::remove(out.c_str());
}

TEST(CliSCode, MaintenanceCodesInBothFramings) {
  for (const char* proto : {"ascii", "rtu"}) {
    SCOPED_TRACE(proto);
    const RunEnd r = RunRecords("scode", {"--type", "2", "--scodes", "4"}, proto);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(CsvLines(r.file), 1000);
    // Maintenance-code records start with a quoted "NN SCode" line. Four are stored, so "05 SCode"
    // must be absent, and "A5: " is a line inside a record.
    EXPECT_EQ(r.file.rfind("\"01 SCode ", 0), 0u);
    EXPECT_NE(r.file.find("\r\n\"04 SCode "), std::string::npos);
    EXPECT_NE(r.file.find("\r\n\"A5: "), std::string::npos);
    EXPECT_EQ(r.file.find("\r\n\"05 SCode "), std::string::npos);
  }
  // Damaging the third maintenance code stops the download with exit 1, while the second record is
  // still written.
  const RunEnd bad = RunRecords("scode", {"--type", "2", "--scodes", "4", "--fail", "garble-scode=3"},
                                "ascii");
  EXPECT_EQ(bad.rc, 1) << bad.err;
  EXPECT_NE(bad.err.find("SCode download stopped"), std::string::npos) << bad.err;
  EXPECT_NE(bad.file.find("\r\n\"02 SCode "), std::string::npos);
}

}  // namespace
}  // namespace vixa::test
