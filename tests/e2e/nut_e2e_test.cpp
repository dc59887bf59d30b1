// upsvixa-cli serve --nut-listen against the simulated UPS on a pseudo-terminal, read with
// Debian's own NUT clients: upsc for the variables (mains failure, low battery, stale data while
// the UPS does not answer) and upsmon as a primary in a test configuration that runs a notify
// command and a shutdown command of the test instead of shutting anything down.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "cli/nut_server.h"
#include "cli/socket_client.h"
#include "e2e/process.h"
#include "shell/app_settings.h"
#include "support/scratch_dir.h"

namespace vixa::test {
namespace {

constexpr const char* kUpsc = "/usr/bin/upsc";
constexpr const char* kUpsmon = "/lib/nut/upsmon";

class NutE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    cli_ = dir_ / "upsvixa-cli";
    std::filesystem::copy_file(UPSVIXA_CLI_PATH, cli_);
    AppSettings ini((dir_ / "VIXA.ini").string(), 4);
    ASSERT_TRUE(cli::StoreNutUser(ini, "monuser", "pw-for-test"));
  }

  // Starts the simulated UPS and serve; the port serve listens on comes from its log.
  void Start(std::vector<std::string> simArgs = {"--ups-type", "5"}) {
    sim_ = std::make_unique<SimProgram>(simArgs);
    ASSERT_FALSE(sim_->port.empty());
    serve_ = std::make_unique<Process>(std::vector<std::string>{
        cli_.string(), "serve", "--port", sim_->port, "--nut-listen", "127.0.0.1:0"});
    ASSERT_TRUE(WaitErr("link up", 20)) << serve_->Err();
    std::smatch m;
    const std::string err = serve_->Err();
    ASSERT_TRUE(std::regex_search(err, m, std::regex("\\(port ([0-9]+),"))) << err;
    port_ = m[1];
  }
  bool WaitErr(const std::string& text, double seconds) {
    const auto end = Deadline(seconds);
    while (serve_->Err().find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= end) return false;
      serve_->ReadLine(0.1);
    }
    return true;
  }
  static std::chrono::steady_clock::time_point Deadline(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  }
  // upsc's output (stdout, else stderr) for one variable or all of them.
  std::string Upsc(const std::string& var = "") {
    std::vector<std::string> argv = {kUpsc, "vixa@127.0.0.1:" + port_};
    if (!var.empty()) argv.push_back(var);
    Process p(argv);
    p.Wait(10);
    return p.Out().empty() ? p.Err() : p.Out();
  }
  // Asks upsc until `pred` holds on its answer.
  template <typename Pred>
  std::string UpscUntil(const std::string& var, Pred pred, double seconds = 20) {
    const auto end = Deadline(seconds);
    std::string got;
    do {
      got = Upsc(var);
      if (pred(got)) return got;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < end);
    return got;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool WaitFile(const std::string& name, const std::string& text, double seconds) {
    const auto end = Deadline(seconds);
    while (Read(name).find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (serve_) serve_->ReadLine(0.01);
    }
    return true;
  }

  vixa::test::ScratchDir scratch_{"vixa_nut"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::filesystem::path cli_;
  std::unique_ptr<SimProgram> sim_;
  std::unique_ptr<Process> serve_;
  std::string port_;
};

bool Has(const std::string& text, const std::string& what) {
  return text.find(what) != std::string::npos;
}

TEST_F(NutE2e, UpscReadsTheVariablesAndFollowsMainsFailureAndLowBattery) {
  Start();
  const std::string all = UpscUntil("", [](const std::string& s) { return Has(s, "ups.status"); });
  for (const char* var : {"ups.status: OL", "input.voltage:", "output.voltage:",
                          "output.frequency:", "battery.charge:", "battery.runtime:",
                          "battery.voltage:", "ups.load:", "ups.temperature:", "device.model:",
                          "ups.firmware:"}) {
    EXPECT_TRUE(Has(all, var)) << var << "\n" << all;
  }
  // Values of a whole acquisition cycle from the start, never the cleared images.
  EXPECT_NE(Upsc("input.voltage"), "0.0\n");
  EXPECT_NE(Upsc("output.frequency"), "0.00\n");
  ASSERT_TRUE(sim_->proc.Signal(SIGUSR1));  // mains failure
  EXPECT_EQ(UpscUntil("ups.status", [](const std::string& s) { return Has(s, "OB"); }),
            "OB DISCHRG\n");
  ASSERT_TRUE(sim_->proc.Signal(SIGUSR2));  // and the battery low
  EXPECT_EQ(UpscUntil("ups.status", [](const std::string& s) { return Has(s, "LB"); }),
            "OB LB DISCHRG\n");
  EXPECT_EQ(Upsc("input.voltage"), "0.0\n");
  ASSERT_TRUE(sim_->proc.Signal(SIGUSR1));  // mains back
  EXPECT_TRUE(Has(UpscUntil("ups.status", [](const std::string& s) { return Has(s, "OL"); }),
                  "OL"));
}

// A wrong password is logged on serve's stderr with the user and the address, never itself, and
// upsc keeps its answers while a client floods the port with empty lines.
TEST_F(NutE2e, FailedLoginsAreLoggedAndAFloodDoesNotStopOtherClients) {
  Start();
  vixa::testing::TcpClient guess(std::stoi(port_));
  ASSERT_TRUE(guess.Connected());
  guess.Send("USERNAME monuser\nPASSWORD not-the-pw\nLOGIN vixa\n");
  EXPECT_TRUE(WaitErr("NUT: refused LOGIN of user \"monuser\" from 127.0.0.1 (1 failure(s)", 5))
      << serve_->Err();
  EXPECT_FALSE(Has(serve_->Err(), "not-the-pw"));

  vixa::testing::TcpClient flood(std::stoi(port_));
  ASSERT_TRUE(flood.Connected());
  std::string rest(1024 * 1024, '\n');
  const auto end = Deadline(0.5);
  while (!rest.empty() && std::chrono::steady_clock::now() < end) {
    rest.erase(0, flood.Send(rest));
    flood.Drain();
  }
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_TRUE(Has(Upsc("ups.status"), "OL"));
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1500));
  EXPECT_FALSE(flood.Closed());
}

TEST_F(NutE2e, UpscGetsDataStaleWhileTheUpsDoesNotAnswer) {
  Start();
  ASSERT_TRUE(Has(UpscUntil("ups.status", [](const std::string& s) { return Has(s, "OL"); }),
                  "OL"));
  ASSERT_TRUE(sim_->proc.Signal(SIGSTOP));
  const std::string stale =
      UpscUntil("ups.status", [](const std::string& s) { return Has(s, "stale"); }, 30);
  EXPECT_TRUE(Has(stale, "Data stale")) << stale;
  ASSERT_TRUE(sim_->proc.Signal(SIGCONT));
  EXPECT_EQ(UpscUntil("ups.status", [](const std::string& s) { return Has(s, "OL"); }, 30),
            "OL\n");
}

// An upsmon in a test configuration of its own in dir_/`name`: `mode` primary or secondary; the
// notify command and the shutdown command write to notify.log and shutdown.log there.
std::unique_ptr<Process> StartUpsmon(const std::filesystem::path& base, const std::string& name,
                                     const std::string& port, const std::string& mode) {
  const std::filesystem::path dir = base / name;
  std::filesystem::create_directories(dir);
  const std::string d = dir.string();
  std::ofstream(dir / "notify.sh") << "#!/bin/sh\necho \"$NOTIFYTYPE $*\" >> '" << d
                                   << "/notify.log'\n";
  std::ofstream(dir / "shutdown.sh") << "#!/bin/sh\necho shutdown >> '" << d
                                     << "/shutdown.log'\n";
  std::filesystem::permissions(dir / "notify.sh", std::filesystem::perms::owner_all);
  std::filesystem::permissions(dir / "shutdown.sh", std::filesystem::perms::owner_all);
  {
    std::ofstream conf(dir / "upsmon.conf");
    conf << "MONITOR vixa@127.0.0.1:" << port << " 1 monuser pw-for-test " << mode << "\n"
         << "MINSUPPLIES 1\n"
         << "SHUTDOWNCMD \"" << d << "/shutdown.sh\"\n"
         << "NOTIFYCMD " << d << "/notify.sh\n"
         << "POLLFREQ 1\nPOLLFREQALERT 1\nHOSTSYNC 5\nDEADTIME 4\nFINALDELAY 0\n"
         << "POWERDOWNFLAG " << d << "/killpower\n"
         << "RUN_AS_USER root\n";
    for (const char* type : {"ONLINE", "ONBATT", "LOWBATT", "FSD", "COMMOK", "COMMBAD",
                             "SHUTDOWN", "NOCOMM"})
      conf << "NOTIFYFLAG " << type << " EXEC\n";
  }
  std::filesystem::permissions(dir / "upsmon.conf", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write);
  ::setenv("NUT_CONFPATH", d.c_str(), 1);
  ::setenv("NUT_STATEPATH", d.c_str(), 1);
  ::setenv("NUT_ALTPIDPATH", d.c_str(), 1);
  // upsmon keeps its process-id file in /run/nut whatever the environment says, and a second
  // instance that finds the first one's file refuses to start (as it would beside an upsmon of
  // the machine). Each one runs in a mount namespace of its own with its folder over /run/nut.
  auto p = std::make_unique<Process>(std::vector<std::string>{
      "/usr/bin/unshare", "-m", "/bin/sh", "-c",
      "mount --bind \"$1\" /run/nut && exec \"$2\" -F -p", "sh", d, kUpsmon});
  ::unsetenv("NUT_CONFPATH");
  ::unsetenv("NUT_STATEPATH");
  ::unsetenv("NUT_ALTPIDPATH");
  return p;
}

TEST_F(NutE2e, UpsmonPrimarySetsFsdOnLowBatteryAndASecondHostShutsDownOnIt) {
  Start();
  const auto primary = StartUpsmon(dir_, "primary", port_, "primary");
  const auto secondary = StartUpsmon(dir_, "secondary", port_, "secondary");
  // Both log in.
  const auto end = Deadline(20);
  std::string logins;
  while (std::chrono::steady_clock::now() < end) {
    Process q({kUpsc, "-c", "vixa@127.0.0.1:" + port_});
    q.Wait(5);
    logins = q.Out();
    if (std::count(logins.begin(), logins.end(), '\n') >= 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_EQ(std::count(logins.begin(), logins.end(), '\n'), 2)
      << logins << primary->Err() << secondary->Err();

  ASSERT_TRUE(sim_->proc.Signal(SIGUSR1));  // mains failure: on battery, no shutdown
  EXPECT_TRUE(WaitFile("primary/notify.log", "ONBATT", 20)) << Read("primary/notify.log");
  EXPECT_TRUE(WaitFile("secondary/notify.log", "ONBATT", 20)) << Read("secondary/notify.log");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "primary/shutdown.log"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "secondary/shutdown.log"));

  ASSERT_TRUE(sim_->proc.Signal(SIGUSR2));  // and the battery low
  // The primary sets FSD; the second host sees it and shuts down, then the primary.
  EXPECT_TRUE(WaitErr("NUT: forced shutdown set by a primary", 20)) << serve_->Err();
  EXPECT_TRUE(WaitFile("secondary/notify.log", "FSD", 20)) << Read("secondary/notify.log");
  EXPECT_TRUE(WaitFile("secondary/shutdown.log", "shutdown", 20)) << Read("secondary/notify.log");
  EXPECT_TRUE(WaitFile("primary/shutdown.log", "shutdown", 30)) << Read("primary/notify.log");
  EXPECT_TRUE(Has(Read("primary/notify.log"), "SHUTDOWN")) << Read("primary/notify.log");
  EXPECT_TRUE(Has(Upsc("ups.status"), "FSD OB LB"));
}

}  // namespace
}  // namespace vixa::test
