// upsvixa-cli serve over a pseudo-terminal against the simulated UPS, with a mock login manager
// on a private bus: a mains failure powers the host off through the login manager (--shutdown
// only), a refusal is reported and the service goes on, SIGTERM and SIGINT end it cleanly. The
// program runs from a copy in a scratch folder so that its VIXA.ini is the test's.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/login_mock.h"
#include "e2e/process.h"
#include "support/scratch_dir.h"

namespace vixa::test {
namespace {

class ServeE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    cli_ = dir_ / "upsvixa-cli";
    std::filesystem::copy_file(UPSVIXA_CLI_PATH, cli_);
  }

  void Ini(const std::string& shutEvents) {
    std::ofstream(dir_ / "VIXA.ini") << "[ShutEvents]\r\n" << shutEvents;
  }
  // Reads stderr until `text` shows or `seconds` pass.
  static bool WaitErr(Process& p, const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (p.Err().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= end) return false;
      p.ReadLine(0.1);
    }
    return true;
  }
  static bool WaitCalls(const LoginManagerMock& m, int n, double seconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (m.PowerOffCalls() < n) {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  // serve's metrics, scraped once: each sample (name with its labels) to its value; empty when
  // the scrape failed.
  static std::map<std::string, double> Scrape(const Process& serve) {
    std::smatch m;
    const std::string err = serve.Err();
    if (!std::regex_search(err, m, std::regex("/metrics on .* \\(port ([0-9]+)\\)"))) return {};
    Process get({"/usr/bin/python3", "-c",
                 "import sys, urllib.request\n"
                 "sys.stdout.write(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())",
                 "http://127.0.0.1:" + std::string(m[1]) + "/metrics"});
    if (get.Wait(15) != 0) return {};
    std::map<std::string, double> out;
    std::istringstream in(get.Out());
    std::string line;
    while (std::getline(in, line)) {
      const auto space = line.rfind(' ');
      if (line.empty() || line[0] == '#' || space == std::string::npos) continue;
      out[line.substr(0, space)] = std::stod(line.substr(space + 1));
    }
    return out;
  }
  // Waits (up to `seconds`) until serve has taken in the mains failure (its metrics say on
  // battery) and then for an answer of its loop asked a whole shutdown-timer period and more
  // after that: the loop that answers has run the shutdown timer since the failure, so any
  // power-off the failure starts has been asked for by then.
  static bool WaitPastTheMainsFailure(Process& serve, double seconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    std::optional<std::chrono::steady_clock::time_point> seen;
    while (std::chrono::steady_clock::now() < end) {
      serve.ReadLine(0.2);  // keeps its messages flowing and paces the scrapes
      const auto asked = std::chrono::steady_clock::now();
      const auto m = Scrape(serve);
      const auto ob = m.find("upsvixa_ups_status{flag=\"OB\"}");
      if (ob == m.end() || ob->second != 1) continue;
      if (!seen) {
        seen = asked;
      } else if (asked - *seen >= std::chrono::milliseconds(2500)) {
        return true;
      }
    }
    return false;
  }

  vixa::test::ScratchDir scratch_{"vixa_serve"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::filesystem::path cli_;
};

TEST_F(ServeE2e, MainsFailurePowersTheHostOffThroughTheLoginManager) {
  LoginManagerMock login;
  ASSERT_TRUE(login.Ready());
  Ini("SEUtilityFailShutDelay=0\r\nCheckBoxUtilityFailUpsShutDelay=1\r\n"
      "SEUtilityFailUpsShutDelay=30\r\n");
  SimProgram sim({"--ups-type", "5", "--mains-fail-after", "3"});
  ASSERT_FALSE(sim.port.empty());
  Process serve({cli_.string(), "serve", "--port", sim.port, "--shutdown", "--lang", "en"});
  ASSERT_TRUE(WaitErr(serve, "link up", 20)) << serve.Err();
  EXPECT_EQ(login.PowerOffCalls(), 0) << "no power-off while the mains is there";
  ASSERT_TRUE(WaitCalls(login, 1, 20)) << serve.Err();
  EXPECT_TRUE(WaitErr(serve, "Power-off requested", 5)) << serve.Err();
  // The UPS-off command went out with the extra seconds just before the power-off.
  EXPECT_NE(serve.Err().find("UPS switches off after (seconds): 30"), std::string::npos)
      << serve.Err();
  EXPECT_NE(login.Log().find("PowerOff False"), std::string::npos) << login.Log();
  // Still serving; SIGTERM ends it cleanly.
  ASSERT_TRUE(serve.Signal(SIGTERM));
  EXPECT_EQ(serve.Wait(10), 0) << serve.Err();
  EXPECT_NE(serve.Err().find("stopped"), std::string::npos);
  EXPECT_EQ(login.PowerOffCalls(), 1) << "the power-off is asked once";
}

TEST_F(ServeE2e, WithoutShutdownAMainsFailureLeavesTheHostAlone) {
  LoginManagerMock login;
  ASSERT_TRUE(login.Ready());
  Ini("SEUtilityFailShutDelay=0\r\n");
  SimProgram sim({"--ups-type", "5", "--mains-fail"});
  ASSERT_FALSE(sim.port.empty());
  Process serve({cli_.string(), "serve", "--port", sim.port, "--lang", "en", "--metrics-listen",
                 "127.0.0.1:0"});
  ASSERT_TRUE(WaitErr(serve, "link up", 20)) << serve.Err();
  ASSERT_TRUE(WaitPastTheMainsFailure(serve, 30)) << serve.Err();
  EXPECT_EQ(login.PowerOffCalls(), 0);
  ASSERT_TRUE(serve.Signal(SIGINT));
  EXPECT_EQ(serve.Wait(10), 0) << serve.Err();
}

TEST_F(ServeE2e, ARefusedPowerOffIsReportedAndServingGoesOn) {
  LoginManagerMock login(true);
  ASSERT_TRUE(login.Ready());
  Ini("SEUtilityFailShutDelay=0\r\n");
  SimProgram sim({"--ups-type", "7", "--mains-fail"});
  ASSERT_FALSE(sim.port.empty());
  Process serve({cli_.string(), "serve", "--port", sim.port, "--shutdown", "--lang", "en",
                 "--metrics-listen", "127.0.0.1:0"});
  ASSERT_TRUE(WaitErr(serve, "The power-off request was refused: ", 30)) << serve.Err();
  EXPECT_NE(serve.Err().find("org.freedesktop.DBus.Error.AccessDenied"), std::string::npos);
  // Its loop still answers after further shutdown-timer periods.
  EXPECT_TRUE(WaitPastTheMainsFailure(serve, 30)) << serve.Err();
  EXPECT_EQ(serve.Wait(0.2), std::nullopt) << "still running after the refusal";
}

// The login manager says it will not allow the power-off: the UPS is not told to switch off,
// no power-off is requested, the answer is logged and serving goes on.
TEST_F(ServeE2e, APowerOffTheLoginManagerWillNotAllowLeavesTheUpsOn) {
  LoginManagerMock login(false, "no");
  ASSERT_TRUE(login.Ready());
  Ini("SEUtilityFailShutDelay=0\r\nCheckBoxUtilityFailUpsShutDelay=1\r\n"
      "SEUtilityFailUpsShutDelay=30\r\n");
  SimProgram sim({"--ups-type", "5", "--mains-fail"});
  ASSERT_FALSE(sim.port.empty());
  Process serve({cli_.string(), "serve", "--port", sim.port, "--shutdown", "--lang", "en"});
  ASSERT_TRUE(WaitErr(serve,
                      "The login manager will not allow the power-off; the UPS was not "
                      "told to switch off: no\n",
                      30))
      << serve.Err();
  EXPECT_EQ(serve.Err().find("UPS switches off after"), std::string::npos) << serve.Err();
  EXPECT_EQ(login.PowerOffCalls(), 0) << login.Log();
  EXPECT_EQ(login.CanPowerOffCalls(), 1) << login.Log();
  // Still serving after the refusal: SIGTERM ends it cleanly. (Signal() sends nothing once the
  // process has been reaped, where a kill() of its id would signal every process.)
  ASSERT_GT(serve.Pid(), 0);
  serve.Signal(SIGTERM);
  EXPECT_EQ(serve.Wait(10), 0) << serve.Err();
  EXPECT_NE(serve.Err().find("stopped"), std::string::npos) << serve.Err();
  EXPECT_EQ(login.PowerOffCalls(), 0);
}

TEST_F(ServeE2e, UpsTypesWithoutTheFeatureNeverPowerOff) {
  LoginManagerMock login;
  ASSERT_TRUE(login.Ready());
  Ini("SEUtilityFailShutDelay=0\r\n");
  SimProgram sim({"--ups-type", "1", "--mains-fail", "--batt-low"});
  ASSERT_FALSE(sim.port.empty());
  Process serve({cli_.string(), "serve", "--port", sim.port, "--shutdown", "--lang", "en",
                 "--metrics-listen", "127.0.0.1:0"});
  ASSERT_TRUE(WaitErr(serve, "link up", 20)) << serve.Err();
  ASSERT_TRUE(WaitPastTheMainsFailure(serve, 30)) << serve.Err();
  EXPECT_EQ(login.PowerOffCalls(), 0);
}

TEST_F(ServeE2e, UsageErrors) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"serve"}, {"serve", "--port", "/dev/null", "--cycles", "3"}}) {
    std::vector<std::string> argv = {cli_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    Process p(argv);
    EXPECT_EQ(p.Wait(10), 2) << p.Err();
  }
}

}  // namespace
}  // namespace vixa::test
