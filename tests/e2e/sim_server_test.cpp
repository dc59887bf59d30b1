// The upsvixa-sim program end to end: started as a process, reached over its pseudo-terminal
// through the real serial layer, stopped by its process id.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link/codec.h"
#include "platform/termios_port.h"
#include "sim_values.h"

extern char** environ;

namespace vixa {
namespace {

using Clock = std::chrono::steady_clock;

// One running upsvixa-sim. The first line of its standard output is the slave path it serves:
// the constructor waits for it (the readiness signal). The destructor stops the process by pid.
class SimProcess {
 public:
  explicit SimProcess(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    args.insert(args.begin(), UPSVIXA_SIM_PATH);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, UPSVIXA_SIM_PATH, &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
    if (pid_ > 0) path_ = ReadLine(std::chrono::seconds(10));
  }
  ~SimProcess() {
    Stop();
    if (out_ >= 0) ::close(out_);
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  const std::string& Path() const { return path_; }
  bool Ready() const { return pid_ > 0 && !path_.empty(); }

  // Sends SIGTERM to the process and reaps it; returns its wait status, or -1.
  int Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = -1;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return status;
  }

 private:
  std::string ReadLine(Clock::duration timeout) {
    std::string line;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      pollfd pfd{out_, POLLIN, 0};
      if (::poll(&pfd, 1, 100) <= 0) continue;
      char c;
      const ssize_t n = ::read(out_, &c, 1);
      if (n <= 0) break;
      if (c == '\n') return line;
      line += c;
    }
    return {};
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string path_;
};

// Reads from `port` until `expected` bytes came or `timeout` passed (then what came).
Bytes Receive(platform::TermiosPort& port, std::size_t expected,
              Clock::duration timeout = std::chrono::seconds(3)) {
  Bytes got;
  const auto deadline = Clock::now() + timeout;
  while (got.size() < expected && Clock::now() < deadline) {
    pollfd pfd{port.Handle(), POLLIN, 0};
    ::poll(&pfd, 1, 20);
    port.Pump();
    const Bytes part = port.Read(expected - got.size());
    got.insert(got.end(), part.begin(), part.end());
  }
  return got;
}

Bytes Exchange(platform::TermiosPort& port, const Bytes& request, std::size_t expected,
               Clock::duration timeout = std::chrono::seconds(3)) {
  port.Purge();
  port.Write(request);
  return Receive(port, expected, timeout);
}

constexpr Framing kFramings[] = {Framing::Ascii, Framing::Rtu};

TEST(SimServerE2E, AnswersDataBlockInBothFramings) {
  SimProcess sim({});
  ASSERT_TRUE(sim.Ready());
  platform::TermiosPort port;
  ASSERT_TRUE(port.Open(sim.Path(), 9600));
  for (Framing f : kFramings) {
    SCOPED_TRACE(f == Framing::Rtu ? "RTU" : "ASCII");
    const Bytes rx = Exchange(port, BuildReadRequest(1, kFuncReadData, 1, 80, f),
                              ReadResponseLength(80, f));
    const BlockReply r = ParseReadResponse(rx, 1, kFuncReadData, 80, f);
    ASSERT_EQ(r.status, RxStatus::Accepted);
    for (const auto& rv : sim::kDeterministicData) EXPECT_EQ(r.words[rv.reg - 1], rv.value);
    EXPECT_EQ(r.words[77], 1);  // type code
  }
  port.Close();
  EXPECT_EQ(sim.Stop(), 0);  // clean exit on SIGTERM
}

TEST(SimServerE2E, ResynchronisesAfterLineNoise) {
  SimProcess sim({});
  ASSERT_TRUE(sim.Ready());
  platform::TermiosPort port;
  ASSERT_TRUE(port.Open(sim.Path(), 9600));
  // Noise that starts an RTU frame of unknown length, then the line goes quiet for longer than
  // the simulator's frame gap: the next request must be taken on its own.
  port.Write(Bytes{0x01, 0x99, 0x42});
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const Bytes rx = Exchange(port, BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Rtu),
                            ReadResponseLength(80, Framing::Rtu));
  EXPECT_EQ(ParseReadResponse(rx, 1, kFuncReadData, 80, Framing::Rtu).status,
            RxStatus::Accepted);
}

TEST(SimServerE2E, HeldRateAddressTypeAndModules) {
  SimProcess sim({"--baud", "14400", "--addr", "5", "--type", "9", "--modular"});
  ASSERT_TRUE(sim.Ready());
  platform::TermiosPort port;
  ASSERT_TRUE(port.Open(sim.Path(), 9600));
  const Bytes data = BuildReadRequest(5, kFuncReadData, 1, 80, Framing::Rtu);
  const std::size_t length = ReadResponseLength(80, Framing::Rtu);

  // At the wrong rate the line carries noise: too short to be taken for a reply.
  Bytes rx = Exchange(port, data, length, std::chrono::milliseconds(300));
  EXPECT_FALSE(rx.empty());
  EXPECT_LT(rx.size(), length);
  EXPECT_EQ(ParseReadResponse(rx, 5, kFuncReadData, 80, Framing::Rtu).status, RxStatus::BadFrame);

  // At the held rate (not a classic termios rate) it answers.
  port.SetBaud(14400);
  rx = Exchange(port, data, length);
  BlockReply r = ParseReadResponse(rx, 5, kFuncReadData, 80, Framing::Rtu);
  ASSERT_EQ(r.status, RxStatus::Accepted);
  EXPECT_EQ(r.words[77], 9);

  // Another address gets nothing.
  rx = Exchange(port, BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Ascii),
                ReadResponseLength(80, Framing::Ascii), std::chrono::milliseconds(300));
  EXPECT_TRUE(rx.empty());

  // The modular preset: modules 1..4, module 3 with its alarm flag.
  rx = Exchange(port, BuildReadRequest(5, kFuncReadStatus, 81, 80, Framing::Ascii),
                ReadResponseLength(80, Framing::Ascii));
  r = ParseReadResponse(rx, 5, kFuncReadStatus, 80, Framing::Ascii);
  ASSERT_EQ(r.status, RxStatus::Accepted);
  EXPECT_EQ(r.words[119 - 81], sim::kModularMask >> 16);
  EXPECT_EQ(r.words[120 - 81], sim::kModularMask & 0xFFFF);
  rx = Exchange(port, BuildReadRequest(5, kFuncReadStatus, 3071, 120, Framing::Rtu),
                ReadResponseLength(120, Framing::Rtu));
  r = ParseReadResponse(rx, 5, kFuncReadStatus, 120, Framing::Rtu);
  ASSERT_EQ(r.status, RxStatus::Accepted);
  EXPECT_EQ(r.words[4 * (sim::kModularAlarmModule - 1)], sim::kModularAlarmFlags[0]);
  rx = Exchange(port, BuildModuleDataRequest(5, 2000, 73, 4, Framing::Rtu),
                ReadResponseLength(73, Framing::Rtu));
  r = ParseReadResponse(rx, 5, kFuncModuleData, 73, Framing::Rtu);
  ASSERT_EQ(r.status, RxStatus::Accepted);
  EXPECT_EQ(r.words[0], 4);
}

TEST(SimServerE2E, FailureModesFromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    RxStatus status;
    std::size_t replyLength;  // what comes back; 0 = nothing
  };
  const std::size_t full = ReadResponseLength(80, Framing::Ascii);
  const Case cases[] = {{{"--fail", "wrong-address"}, RxStatus::Rejected, full},
                        {{"--fail", "bad-checksum"}, RxStatus::Rejected, full},
                        {{"--fail", "exception"}, RxStatus::BadFrame, 11},
                        {{"--fail", "silent"}, RxStatus::BadFrame, 0},
                        {{"--fail-block", "1:1"}, RxStatus::Rejected, full},
                        {{"--fail-block", "81:1"}, RxStatus::Accepted, full},
                        {{"--unanswered", "0x03"}, RxStatus::BadFrame, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    SimProcess sim(c.args);
    ASSERT_TRUE(sim.Ready());
    platform::TermiosPort port;
    ASSERT_TRUE(port.Open(sim.Path(), 9600));
    const bool silent = c.replyLength == 0;
    const Bytes rx = Exchange(port, BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Ascii),
                              silent ? full : c.replyLength,
                              std::chrono::milliseconds(silent ? 300 : 3000));
    EXPECT_EQ(rx.size(), c.replyLength);
    EXPECT_EQ(ParseReadResponse(rx, 1, kFuncReadData, 80, Framing::Ascii).status, c.status);
  }
}

// --fail silent-after / hangup-after: the bytes are counted from the reply to the first request
// of the named function (earlier replies are whole), the reply that reaches the count is cut
// there; then the UPS says nothing more, or closes its side of the line and exits 0.
TEST(SimServerE2E, LineFailuresCountFromTheFirstRequestOfTheirFunction) {
  const Bytes settings = BuildReadRequest(1, kFuncReadSettings, 301, 35, Framing::Ascii);
  const std::size_t settingsLength = ReadResponseLength(35, Framing::Ascii);
  const Bytes data = BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Ascii);
  const std::size_t dataLength = ReadResponseLength(80, Framing::Ascii);
  for (const bool hangUp : {false, true}) {
    SCOPED_TRACE(hangUp ? "hangup-after" : "silent-after");
    SimProcess sim({"--fail", std::string(hangUp ? "hangup-after" : "silent-after") + "=100@3"});
    ASSERT_TRUE(sim.Ready());
    platform::TermiosPort port;
    ASSERT_TRUE(port.Open(sim.Path(), 9600));
    EXPECT_EQ(Exchange(port, settings, settingsLength).size(), settingsLength);
    EXPECT_EQ(Exchange(port, settings, settingsLength).size(), settingsLength);
    // The first data request starts the count: 100 bytes of its reply, then the failure.
    port.Purge();
    port.Write(data);
    Bytes got;
    bool failed = false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(hangUp ? 3000 : 500);
    while (Clock::now() < deadline && !failed) {
      pollfd pfd{port.Handle(), POLLIN, 0};
      ::poll(&pfd, 1, 20);
      failed = port.Pump().failed;
      try {
        const Bytes part = port.Read(dataLength);
        got.insert(got.end(), part.begin(), part.end());
      } catch (const PortError&) {
        failed = true;
      }
    }
    EXPECT_EQ(got.size(), 100u);
    EXPECT_EQ(failed, hangUp) << "only the hang-up closes the line";
    if (hangUp) {
      EXPECT_THROW(port.Write(settings), PortError);
      const int status = sim.Stop();
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      EXPECT_TRUE(Exchange(port, settings, settingsLength, std::chrono::milliseconds(300)).empty());
    }
  }
}

TEST(SimServerE2E, HelpAndBadOptions) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  const Case cases[] = {{{"--help"}, 0}, {{"--addr", "0"}, 2}, {{"--type", "10"}, 2},
                        {{"--fail", "sometimes"}, 2}, {{"--fail-block", "81"}, 2},
                        {{"--unanswered", "0"}, 2}, {{"--bogus"}, 2},
                        {{"--fail", "hangup-after=x"}, 2}, {{"--fail", "silent-after=5@0"}, 2},
                        {{"--fail", "hangup-after=-1"}, 2}};
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), UPSVIXA_SIM_PATH);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, UPSVIXA_SIM_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << c.args[0];
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.args[0];
  }
}

}  // namespace
}  // namespace vixa
