// What escapes a command ends the program with one line on stderr and exit 1: caught around the
// command, and, for a throw nothing can catch (a thread, a function that may not throw), by the
// terminate handler instead of an abort.
#include "cli/guarded_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <thread>

#include "cli/monitor.h"

namespace vixa::cli {
namespace {

TEST(GuardedRun, ExitCodesPassAndWhatEscapesIsOneLineAndExit1) {
  const struct {
    std::function<int()> command;
    int rc;
    std::string err;
  } cases[] = {
      {[] { return kExitNotTaken; }, kExitNotTaken, ""},
      {[]() -> int { throw std::logic_error("undeclared control \"TabSheet9\""); }, kExitFailed,
       "upsvixa-cli: internal error: undeclared control \"TabSheet9\"\n"},
      {[]() -> int { throw 42; }, kExitFailed, "upsvixa-cli: internal error: unknown error\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(RunGuarded(c.command, err), c.rc);
    EXPECT_EQ(err.str(), c.err);
  }
}

void ThrowsInAThread() {
  InstallTerminateHandler();
  std::thread([] { throw std::runtime_error("lost in a thread"); }).join();
}

void Throw() { throw std::runtime_error("out of a noexcept function"); }
void (*volatile g_throw)() = Throw;  // called through a pointer the compiler cannot follow

void ThrowsWhereNothingMayThrow() noexcept {
  InstallTerminateHandler();
  g_throw();
}

TEST(GuardedRunDeathTest, WhatNothingCanCatchStillEndsWithOneLineAndExit1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ThrowsInAThread(), ::testing::ExitedWithCode(kExitFailed),
              "^upsvixa-cli: internal error: lost in a thread\n$");
  EXPECT_EXIT(ThrowsWhereNothingMayThrow(), ::testing::ExitedWithCode(kExitFailed),
              "^upsvixa-cli: internal error: out of a noexcept function\n$");
}

}  // namespace
}  // namespace vixa::cli
