// upsvixa-cli settings --set in process, on the simulated UPS in virtual time: a value written
// and read back, a register the UPS keeps to itself, the access code from the option or the
// environment, and the refusals that send nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/controls/settings_controls.h"
#include "monitor_harness.h"
#include "settings/settings_audit.h"
#include "shell/app_settings.h"
#include "support/scratch_dir.h"
#include "texts/branding.h"
#include "texts/hint_texts.h"

namespace vixa::test {
namespace {

constexpr const char* kServiceCode = "svc-7731";

// A folder standing in for the program's folder: VIXA.ini with a service password, and the
// audit file the program keeps beside it.
class SettingsSetCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_ = (dir_ / "VIXA.ini").string();
    AppSettings settings(ini_, kStartCustomerIndex);
    ASSERT_TRUE(settings.SetUniversalServicePassword(kServiceCode));
    ::unsetenv("UPSVIXA_PASSWORD");
  }
  void TearDown() override {
    ::unsetenv("UPSVIXA_PASSWORD");
  }

  // A type 0 UPS whose output voltage sits at its rated voltage, so the system page's range
  // check passes for values near it.
  std::unique_ptr<InProcessCli> Cli() {
    sim::SimUpsConfig c;
    c.typeCode = 1;
    c.heldBaud = 9600;
    auto cli = std::make_unique<InProcessCli>(c);
    cli->ups.SetSetting(304, cli->ups.Setting(327));
    cli->settingsFile = ini_;
    return cli;
  }
  // A new output voltage within the rated voltage +- 10 V that differs from the one held.
  static int NewOutputVoltage(const sim::SimUps& ups) { return ups.Setting(327) - 5; }

  std::string Audit() const {
    std::ifstream in(dir_ / kSettingsAuditFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::string> Base() {
    return {"--baud", "9600", "--type", "0", "--lang", "en", "--timeout", "60"};
  }
  static std::vector<std::string> With(std::vector<std::string> args,
                                       const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
  static int Writes304(const sim::SimUps& ups, int value) {
    int n = 0;
    for (const auto& w : ups.Writes()) n += w.reg == 304 && w.value == value;
    return n;
  }

  vixa::test::ScratchDir scratch_{"vixa_setcli"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string ini_;
};

TEST_F(SettingsSetCommand, ValueIsWrittenReadBackAndShown) {
  auto cli = Cli();
  const int v = NewOutputVoltage(cli->ups);
  ASSERT_NE(cli->ups.Setting(304), v);
  const CliResult r = cli->Settings(With(
      Base(), {"--password", kServiceCode, "--set", std::string(ctl::EditOutV) + "=" + std::to_string(v)}));
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(cli->ups.Setting(304), v);
  EXPECT_EQ(Writes304(cli->ups, v), 1);
  // Only the changed register was written.
  for (const auto& w : cli->ups.Writes()) EXPECT_EQ(w.reg, 304);
  // The pages printed after the write show the value read back.
  EXPECT_NE(r.out.find(std::to_string(v)), std::string::npos);
  EXPECT_EQ(r.err.find(kServiceCode), std::string::npos);
  EXPECT_EQ(r.out.find(kServiceCode), std::string::npos);
  const std::string audit = Audit();
  EXPECT_NE(audit.find("written"), std::string::npos) << audit;
  EXPECT_EQ(audit.find(kServiceCode), std::string::npos);
}

TEST_F(SettingsSetCommand, RegisterThatDoesNotTakeGivesExit3AndItsLines) {
  auto cli = Cli();
  const int before = cli->ups.Setting(304);
  const int v = NewOutputVoltage(cli->ups);
  cli->ups.SetRefusedWrite(304);
  const CliResult r = cli->Settings(With(
      Base(), {"--password", kServiceCode, "--set", std::string(ctl::EditOutV) + "=" + std::to_string(v)}));
  ASSERT_EQ(r.rc, 3) << r.err;
  EXPECT_EQ(cli->ups.Setting(304), before);
  const std::string line = "register 304: requested " + std::to_string(v) + ", read back " +
                           std::to_string(before) + " (not taken)";
  EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
  EXPECT_FALSE(r.out.empty());  // the pages are printed all the same
  const std::string audit = Audit();
  const auto pos = audit.find("not taken");
  ASSERT_NE(pos, std::string::npos) << audit;
  const std::string auditLine =
      audit.substr(audit.rfind('\n', pos) + 1, audit.find('\n', pos) - audit.rfind('\n', pos));
  EXPECT_NE(auditLine.find("304"), std::string::npos) << auditLine;
  EXPECT_NE(auditLine.find(std::to_string(v)), std::string::npos) << auditLine;
}

TEST_F(SettingsSetCommand, AccessCodeFromTheEnvironmentOrTheOptionWhichWins) {
  struct Case {
    const char* env;        // nullptr: not set
    const char* option;     // nullptr: no --password
    int rc;
  };
  const Case cases[] = {
      {kServiceCode, nullptr, 0},
      {"not-the-code", kServiceCode, 0},
      {kServiceCode, "not-the-code", 2},
      {nullptr, "not-the-code", 2},
      {nullptr, nullptr, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "env " << (c.env ? c.env : "-") << " option "
                                      << (c.option ? c.option : "-"));
    if (c.env) {
      ::setenv("UPSVIXA_PASSWORD", c.env, 1);
    } else {
      ::unsetenv("UPSVIXA_PASSWORD");
    }
    auto cli = Cli();
    const int v = NewOutputVoltage(cli->ups);
    std::vector<std::string> args =
        With(Base(), {"--set", std::string(ctl::EditOutV) + "=" + std::to_string(v)});
    if (c.option) args = With(args, {"--password", c.option});
    const CliResult r = cli->Settings(args);
    EXPECT_EQ(r.rc, c.rc) << r.err;
    EXPECT_EQ(Writes304(cli->ups, v), c.rc == 0 ? 1 : 0);
    if (c.rc != 0) {
      EXPECT_TRUE(cli->ups.Writes().empty());
    }
    for (const char* code : {c.env, c.option}) {
      if (code) {
        EXPECT_EQ(r.err.find(code), std::string::npos) << r.err;
      }
    }
  }
}

// Values on two pages: each page's Set is clicked in page order, and the read that ends the
// first batch does not wipe the value asked for on the second page.
TEST_F(SettingsSetCommand, ValuesOnTwoPagesAreBothWritten) {
  auto cli = Cli();
  const int v = NewOutputVoltage(cli->ups);
  const int boostHours = cli->ups.Setting(318) == 10 ? 11 : 10;
  const CliResult r = cli->Settings(With(
      Base(), {"--password", kServiceCode, "--set",
               std::string(ctl::EditOutV) + "=" + std::to_string(v), "--set",
               std::string(ctl::EditBoostLmt) + "=" + std::to_string(boostHours)}));
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(cli->ups.Setting(304), v);
  EXPECT_EQ(cli->ups.Setting(318), boostHours);
}

// The battery type goes in first and its lists follow it, so a lithium cell count given before
// the type in the same call is taken and written with it.
TEST_F(SettingsSetCommand, LithiumCountIsTakenInTheCallThatChoosesLithium) {
  auto cli = Cli();
  ASSERT_EQ(cli->ups.Setting(386) & 0x7, 0);  // lead-acid
  const CliResult r = cli->Settings(
      With(Base(), {"--password", kServiceCode, "--set", std::string(ctl::ComboBoxBattNum) + "=150",
                    "--set", std::string(ctl::ComboBoxBattType) + "=Lithium"}));
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(cli->ups.Setting(386) & 0x7, 1);
  EXPECT_EQ(cli->ups.Setting(311), 150);
}

TEST_F(SettingsSetCommand, RefusalsSendNothing) {
  struct Case {
    std::vector<std::string> sets;
    const char* password;
    std::string message;
  };
  const std::string outV = std::string(ctl::EditOutV) + "=";
  const Case cases[] = {
      {{"EditNoSuchThing=1"}, kServiceCode, "EditNoSuchThing: not a new-value control"},
      {{outV + "21x"}, kServiceCode, "EditOutV"},
      {{outV + "225"}, "not-the-code", "wrong password"},
      // The system page's own range check: a frequency window of 9.9 Hz (0.1..5.0 taken).
      {{std::string(ctl::EditFreq1) + "=9.9"}, kServiceCode, HintText[12].Str(1)},
      // A good value on the system page and one the battery page refuses (boost time 1..48 h):
      // every page is checked before the first write, so the system page sends nothing either.
      {{outV + "225", std::string(ctl::EditBoostLmt) + "=49"}, kServiceCode, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sets[0]);
    auto cli = Cli();
    std::vector<std::string> args = With(Base(), {"--password", c.password});
    for (const auto& s : c.sets) args = With(args, {"--set", s});
    const CliResult r = cli->Settings(args);
    EXPECT_EQ(r.rc, 2) << r.err;
    EXPECT_TRUE(cli->ups.Writes().empty());
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / kSettingsAuditFileName));
  }
}

}  // namespace
}  // namespace vixa::test
