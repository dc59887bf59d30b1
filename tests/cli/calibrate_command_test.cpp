// upsvixa-cli calibrate in process, on the simulated UPS in virtual time: the reference values
// reach their registers as exact words, a value the page refuses or a disabled row sends
// nothing, a wrong access code keeps the page closed, a write the UPS does not echo gives 3,
// and each write is recorded in the audit file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "monitor_harness.h"
#include "settings/settings_audit.h"
#include "shell/app_settings.h"
#include "support/scratch_dir.h"
#include "texts/branding.h"

namespace vixa::test {
namespace {

constexpr const char* kServiceCode = "svc-4410";

class CalibrateCommand : public ::testing::Test {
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
  // A type 1 UPS (code 2) granting unit 2 for calibration, with supply on the cabinet.
  std::unique_ptr<InProcessCli> Cli(int unitBits = 0x0002) {
    sim::SimUpsConfig c;
    c.typeCode = 2;
    c.heldBaud = 9600;
    auto cli = std::make_unique<InProcessCli>(c);
    cli->ups.SetData(71, static_cast<std::uint16_t>(unitBits));
    cli->ups.SetStatus(81, 1);
    cli->settingsFile = ini_;
    return cli;
  }
  static std::vector<std::string> Args(std::vector<std::string> more) {
    std::vector<std::string> a = {"--baud", "9600", "--type",    "1",
                                  "--lang", "en",   "--timeout", "60"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  static std::vector<std::pair<int, int>> Writes(const sim::SimUps& ups) {
    std::vector<std::pair<int, int>> out;
    for (const auto& w : ups.Writes()) out.emplace_back(w.reg, w.value);
    return out;
  }
  std::string Audit() const {
    std::ifstream in(dir_ / kSettingsAuditFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  vixa::test::ScratchDir scratch_{"vixa_calcli"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string ini_;
};

TEST_F(CalibrateCommand, EachReferenceValueReachesItsRegisterInOrder) {
  auto cli = Cli();
  const CliResult r =
      cli->Calibrate(Args({"--password", kServiceCode, "--set", "EditModMsrInvVoltA=230.5", "--set",
                           "EditModMsrInvDCVoltB=-2.5", "--set", "EditCabOpVoltB=219.9"}));
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(Writes(cli->ups),
            (std::vector<std::pair<int, int>>{{336, 2305}, {343, 0xFF06}, {402, 2199}}));
  EXPECT_NE(r.out.find("EditModMsrInvVoltA register 336 value 2305 echoed"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("EditModMsrInvDCVoltB register 343 value 65286 echoed"), std::string::npos)
      << r.out;
  const std::string audit = Audit();
  // Each calibration register is named by its row's caption as the page shows it.
  for (const char* named : {",336,INV Volt A,", ",343,INV DC Volt B,", ",402,Output Volt B,"})
    EXPECT_NE(audit.find(named), std::string::npos) << named << "\n" << audit;
  EXPECT_EQ(audit.find("Register "), std::string::npos) << audit;
  // Echoed references are taken: they are never read back, and that is no failure to report.
  EXPECT_EQ(r.err.find("did not take"), std::string::npos) << r.err;
  EXPECT_EQ(audit.find("not taken"), std::string::npos) << audit;
  EXPECT_EQ(audit.find(kServiceCode), std::string::npos);
  EXPECT_EQ(r.out.find(kServiceCode), std::string::npos);
  EXPECT_EQ(r.err.find(kServiceCode), std::string::npos);
}

TEST_F(CalibrateCommand, TheSameValueTwiceIsWrittenTwice) {
  auto cli = Cli();
  ::setenv("UPSVIXA_PASSWORD", kServiceCode, 1);
  const CliResult r = cli->Calibrate(
      Args({"--set", "EditModMsrBypValA=228.0", "--set", "EditModMsrBypValA=228.0"}));
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(Writes(cli->ups), (std::vector<std::pair<int, int>>{{339, 2280}, {339, 2280}}));
}

TEST_F(CalibrateCommand, RefusalsSendNothing) {
  const struct {
    std::vector<std::string> args;
    int unitBits;
    const char* message;
  } cases[] = {
      {{"--password", kServiceCode, "--set", "EditModMsrInvVoltA=99.9"},
       2,
       "Check the value, please!"},
      {{"--password", kServiceCode, "--set", "EditModMsrInvVoltA=230", "--set",
        "EditModMsrInvDCVoltA=-3.01"},
       2,
       "Check the value, please!"},
      {{"--password", kServiceCode, "--set", "EditMstrBattPos=."}, 2, "No data or wrong data!"},
      {{"--password", kServiceCode, "--set", "EditMstrBattPos=2x0"},
       2,
       "does not take this as typed"},
      {{"--password", kServiceCode, "--set", "EditOutV=230"}, 2, "not a measured-value entry"},
      // The entry holds 5 characters: 230.55 would be cut to 230.5.
      {{"--password", kServiceCode, "--set", "EditModMsrInvVoltA=230.55"},
       2,
       "at most 5 characters"},
      {{"--password", kServiceCode, "--set", "EditModMsrInvVoltA=-230"}, 2, "at most 5 characters"},
      {{"--password", "wrong", "--set", "EditModMsrInvVoltA=230"}, 2, "wrong password"},
      // A reference of 0 is taken by the page but never sent; one in the call stops all of it.
      {{"--password", kServiceCode, "--set", "EditModMsrInvDCVoltA=0.00"},
       2,
       "EditModMsrInvDCVoltA=0.00: a reference of 0 is never sent"},
      {{"--password", kServiceCode, "--set", "EditModMsrInvVoltA=230", "--set",
        "EditOutTranfAuxV1New=0"},
       2,
       "EditOutTranfAuxV1New=0: a reference of 0 is never sent"},
      // No unit granted: the row's button is disabled.
      {{"--password", kServiceCode, "--set", "EditModMsrInvVoltA=230"}, 0, "Conditions not OK!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto cli = Cli(c.unitBits);
    const CliResult r = cli->Calibrate(Args(c.args));
    EXPECT_EQ(r.rc, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(cli->ups.Writes().empty());
  }
}

TEST_F(CalibrateCommand, AWriteWithoutEchoGivesThree) {
  auto cli = Cli();
  cli->ups.SetUnechoedWrite(337);
  const CliResult r =
      cli->Calibrate(Args({"--password", kServiceCode, "--set", "EditModMsrInvVoltB=231.0", "--set",
                           "EditModMsrInvVoltC=232.0"}));
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("EditModMsrInvVoltB register 337 value 2310 not echoed"), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("EditModMsrInvVoltC register 338 value 2320 echoed"), std::string::npos)
      << r.out;
  EXPECT_NE(Audit().find("337"), std::string::npos);
}

TEST_F(CalibrateCommand, CommandLineNeedsAValue) {
  auto cli = Cli();
  const CliResult r = cli->Calibrate(Args({"--password", kServiceCode}));
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("calibrate needs --set"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vixa::test
