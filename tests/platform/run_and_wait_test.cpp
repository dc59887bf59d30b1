// Starting a program without a shell and watching it without blocking.
#include "platform/run_and_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/scratch_dir.h"

namespace vixa::platform {
namespace {

using State = RunAndWait::State;

// Reads the real steady clock in milliseconds, so a test can measure how long Poll calls actually
// took regardless of the notional times it passes to RunAndWait.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Polls every 10 ms until the program leaves Running, at most maxPolls times (500 by default,
// about 5 s). It returns Running if the program is still going then. Every poll receives the same
// nowMs, so the notional time given to Poll stays still and only real waiting passes.
State WaitEnd(RunAndWait& r, std::int64_t nowMs, int maxPolls = 500) {
  State st = r.Current();
  for (int i = 0; i < maxPolls && st == State::Running; ++i) {
    usleep(10000);
    st = r.Poll(nowMs);
  }
  return st;
}

// Each test gets its own scratch directory. dir_ is declared after scratch_ and so is initialised
// from the already constructed scratch directory.
class RunAndWaitTest : public ::testing::Test {
 protected:
  // Returns the whole file as a string, or an empty string if the file cannot be opened.
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  vixa::test::ScratchDir scratch_{"vixa_run"};
  const std::filesystem::path dir_ = scratch_.Path();
};

TEST_F(RunAndWaitTest, ExitCodeOfAProgramThatEnds) {
  RunAndWait r;
  ASSERT_EQ(r.Start({"/bin/sh", "-c", "exit 7"}, -1, 0), State::Running);
  EXPECT_EQ(WaitEnd(r, 0), State::Exited);
  EXPECT_EQ(r.ExitCode(), 7);
}

TEST_F(RunAndWaitTest, ArgumentsReachTheProgramUninterpreted) {
  const std::string out = (dir_ / "args").string();
  // Holds command substitution, backticks, a glob, a pipe, a background mark and a redirection.
  // Any shell interpretation would run touch and create "pwned", which the checks below look for.
  const std::string tricky = "$(touch " + (dir_ / "pwned").string() + "); `id` * ; | & > x";
  RunAndWait r;
  // test(1) compares its arguments as given.
  ASSERT_EQ(r.Start({"/usr/bin/test", tricky, "=", tricky}, -1, 0), State::Running);
  EXPECT_EQ(WaitEnd(r, 0), State::Exited);
  EXPECT_EQ(r.ExitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
  // A script writes each argument on its own line.
  const auto script = dir_ / "echo args.sh";
  // The script's own name contains a space, and it writes its arguments to the output path quoted
  // inside the script.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out
                        << "'\n";
  // owner_all makes the script executable, so Start runs it directly through its #! line.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  ASSERT_EQ(r.Start({script.string(), tricky, "two words"}, -1, 0), State::Running);
  EXPECT_EQ(WaitEnd(r, 0), State::Exited);
  EXPECT_EQ(Read("args"), tricky + "\ntwo words\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

// A program that cannot be started yields NotStarted, an exit code of 0 and a non-empty error. An
// empty argument list is refused the same way.
TEST_F(RunAndWaitTest, AMissingProgramIsNotStartedAndCountsAsZero) {
  RunAndWait r;
  EXPECT_EQ(r.Start({(dir_ / "missing").string()}, 1000, 0), State::NotStarted);
  EXPECT_EQ(r.ExitCode(), 0);
  EXPECT_FALSE(r.Error().empty());
  EXPECT_EQ(r.Start({}, 1000, 0), State::NotStarted);
}

// Start with limit 5000 and start time 1000 gives a deadline of 6000. Poll(5999) is still Running
// and Poll(6000) is TimedOut. Running all three polls in under 1000 real ms shows Poll does not
// wait.
TEST_F(RunAndWaitTest, PollNeverBlocksAndTheTimeLimitLeavesTheProgramRunning) {
  RunAndWait r;
  ASSERT_EQ(r.Start({"/bin/sleep", "30"}, 5000, 1000), State::Running);
  const auto t0 = NowMs();
  EXPECT_EQ(r.Poll(2000), State::Running);
  EXPECT_EQ(r.Poll(5999), State::Running);
  EXPECT_LT(NowMs() - t0, 1000);
  EXPECT_EQ(r.Poll(6000), State::TimedOut);
  EXPECT_EQ(r.ExitCode(), 0);
  const pid_t pid = r.Pid();
  // The program outlived its time limit. The loop below then ends only once ReapLeftPrograms has
  // reaped it, because an unreaped zombie still answers kill(pid, 0).
  EXPECT_EQ(::kill(pid, 0), 0);
  ::kill(pid, SIGKILL);
  // Reaped quietly later: no zombie remains.
  for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i) {
    usleep(10000);
    ReapLeftPrograms();
  }
  EXPECT_NE(::kill(pid, 0), 0);
}

TEST_F(RunAndWaitTest, OnlyTheStandardDescriptorsAreInherited) {
  // Without close-on-exec, and numbered high so that no descriptor of the listing takes it.
  const int low = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(low, 0);
  // F_DUPFD returns the lowest free number at or above 60, and the copy does not carry
  // close-on-exec.
  const int fd = ::fcntl(low, F_DUPFD, 60);
  ::close(low);
  ASSERT_GE(fd, 60);
  const std::string out = (dir_ / "fds").string();
  RunAndWait r;
  ASSERT_EQ(r.Start({"/bin/sh", "-c", "ls /proc/self/fd > '" + out + "'"}, -1, 0),
            State::Running);
  EXPECT_EQ(WaitEnd(r, 0), State::Exited);
  ::close(fd);
  // 0, 1, 2 and the descriptor ls itself opened for the listing.
  const std::string listed = Read("fds");
  // The number is matched with its trailing newline, so that 6 does not match inside 60.
  EXPECT_EQ(listed.find(std::to_string(fd) + "\n"), std::string::npos) << listed;
}

}  // namespace
}  // namespace vixa::platform
