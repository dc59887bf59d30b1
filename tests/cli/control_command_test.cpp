// upsvixa-cli command in process, on the simulated UPS in virtual time: the command sent and
// echoed, the module command from texts of any language, the clicks that send nothing, a wrong
// access code, a UPS that does not answer the command, the argument checks and the audit line.
#include "cli/control_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "monitor_harness.h"
#include "settings/settings_audit.h"
#include "shell/app_settings.h"
#include "shell/control_commands.h"
#include "texts/branding.h"
#include "texts/module_texts.h"

namespace vixa::test {
namespace {

constexpr const char* kServiceCode = "svc-4417";

class CommandCli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vixa_cmdcli_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    ini_ = (dir_ / "VIXA.ini").string();
    AppSettings settings(ini_, kStartCustomerIndex);
    ASSERT_TRUE(settings.SetUniversalServicePassword(kServiceCode));
    ::unsetenv("UPSVIXA_PASSWORD");
    sim::SimUpsConfig c;
    c.typeCode = 1;
    c.heldBaud = 9600;
    c.moduleMask = 0xF;
    cli_ = std::make_unique<InProcessCli>(c);
  }
  void TearDown() override {
    ::unsetenv("UPSVIXA_PASSWORD");
    std::filesystem::remove_all(dir_);
  }

  CliResult Run(std::vector<std::string> args, bool withPassword = true) {
    const std::vector<std::string> base = {"--port", sim::SimPort::kDefaultName, "--baud", "9600",
                                           "--type", "0", "--lang", "en", "--timeout", "60"};
    args.insert(args.begin(), base.begin(), base.end());  // options given later win
    if (withPassword) args.insert(args.end(), {"--password", kServiceCode});
    CliResult r;
    std::string error;
    const auto opts = cli::ParseCommandOptions(args, error);
    if (!opts) {
      r.rc = cli::kExitUsage;
      r.err = error;
      return r;
    }
    cli::CommandOptions o = *opts;
    o.monitor.settingsFile = ini_;
    std::ostringstream out, err;
    const cli::MonitorIo io{cli_->port, cli_->clock,
                            [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; }};
    r.rc = cli::RunCommand(o, io, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::string Audit() const {
    std::ifstream in(dir_ / kSettingsAuditFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path dir_;
  std::string ini_;
  std::unique_ptr<InProcessCli> cli_;
};

TEST_F(CommandCli, EchoedCommandExits0AndIsAudited) {
  const CliResult r = Run({"SpeedButtonFaultClr"});
  EXPECT_EQ(r.rc, 0) << r.err;
  ASSERT_EQ(cli_->ups.Commands().size(), 1u);
  EXPECT_EQ(cli_->ups.Commands()[0].reg, kRegFaultClear);
  EXPECT_EQ(cli_->ups.Commands()[0].value, 0x00FF);
  const std::string audit = Audit();
  EXPECT_EQ(audit.rfind(AuditHeader(), 0), 0u) << audit;
  EXPECT_NE(audit.find(",351,SpeedButtonFaultClr,,255,,Echoed\r\n"), std::string::npos) << audit;
}

TEST_F(CommandCli, ModuleCommandTakesActionNamesOfEveryLanguage) {
  const struct {
    std::string module;
    std::string action;
    std::uint16_t value;
  } cases[] = {
      {"3", ModActionNames[2].Str(kLangEn), 0x0302},
      {"all", ModActionNames[4].Str(kLangCn), 0x7F04},
      {"all", ModActionNames[9].Str(kLangCht), 0x7F7F},
      {"12", ModActionNames[8].Str(kLangEn), 0x0C08},
  };
  for (const auto& c : cases) {
    cli_->ups.ClearLogs();
    const CliResult r =
        Run({"ButtonModOnOffDone", "--module", c.module, "--action", c.action});
    EXPECT_EQ(r.rc, 0) << c.module << " " << c.action << ": " << r.err;
    ASSERT_EQ(cli_->ups.Commands().size(), 1u) << c.action;
    EXPECT_EQ(cli_->ups.Commands()[0].reg, kRegModuleCmd);
    EXPECT_EQ(cli_->ups.Commands()[0].value, c.value) << c.action;
  }
}

TEST_F(CommandCli, NothingSentOrNoEchoExits3) {
  cli_->ups.SetStatus(83, 0);  // battery not connected
  CliResult r = Run({"SpeedButtonBattTest"});
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("battery is not ready"), std::string::npos) << r.err;
  EXPECT_TRUE(cli_->ups.Commands().empty());

  cli_->ups.SetUnanswered(0x68);
  r = Run({"SpeedButtonMuteOn"});
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("no echo"), std::string::npos) << r.err;
  EXPECT_NE(Audit().find(",353,SpeedButtonMuteOn,,255,,NotEchoed"), std::string::npos)
      << Audit();
}

TEST_F(CommandCli, ClearButtonsOfType8AreDisabledAndSendNothing) {
  sim::SimUpsConfig c;
  c.typeCode = sim::CodeForUpsType(8);
  c.heldBaud = 9600;
  cli_ = std::make_unique<InProcessCli>(c);
  CliResult r = Run({"SpeedButtonFaultClr", "--type", "8"});
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("disabled"), std::string::npos) << r.err;
  EXPECT_TRUE(cli_->ups.Commands().empty());
  // Type 8 has no module commands.
  r = Run({"ButtonModOnOffDone", "--type", "8", "--module", "1", "--action", "Invertor ON"});
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_TRUE(cli_->ups.Commands().empty());
  r = Run({"SpeedButtonMuteOn", "--type", "8"});  // not a clear button
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(cli_->ups.Commands().size(), 1u);
}

TEST_F(CommandCli, WrongPasswordSendsNothingAndExits2) {
  const CliResult r = Run({"SpeedButtonAllClr", "--password", "nope"}, false);
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("wrong password"), std::string::npos) << r.err;
  EXPECT_TRUE(cli_->ups.Commands().empty());
  EXPECT_EQ(r.err.find("nope"), std::string::npos);  // the code is not repeated
}

TEST_F(CommandCli, PasswordFromTheEnvironment) {
  ASSERT_EQ(::setenv("UPSVIXA_PASSWORD", kServiceCode, 1), 0);
  const CliResult r = Run({"SpeedButtonHisClr"}, false);
  EXPECT_EQ(r.rc, 0) << r.err;
  ASSERT_EQ(cli_->ups.Commands().size(), 1u);
}

TEST_F(CommandCli, SilentUpsFailsTheConnectWithExit1) {
  cli_->ups.SetFailMode(sim::FailMode::Silent);
  const CliResult r = Run({"SpeedButtonFaultClr", "--timeout", "5"});
  EXPECT_EQ(r.rc, 1) << r.err;
}

TEST(CommandCliArgs, BadArgumentsAreRefused) {
  ::setenv("UPSVIXA_PASSWORD", "x", 1);
  const std::vector<std::vector<std::string>> bad = {
      {"SpeedButtonNone", "--port", "p"},
      {"--port", "p"},
      {"SpeedButtonFaultClr"},
      {"SpeedButtonFaultClr", "--port", "p", "--module", "3"},
      {"ButtonModOnOffDone", "--port", "p", "--module", "3"},
      {"ButtonModOnOffDone", "--port", "p", "--module", "31", "--action", "Invertor ON"},
      {"ButtonModOnOffDone", "--port", "p", "--module", "x", "--action", "Invertor ON"},
      {"ButtonModOnOffDone", "--port", "p", "--module", "3", "--action", "Jump"},
      {"SpeedButtonFaultClr", "--port", "p", "--cycles", "2"},
      {"--list", "--port", "p"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(cli::ParseCommandOptions(args, error).has_value()) << args[0] << " " << args.size();
    EXPECT_FALSE(error.empty());
  }
  ::unsetenv("UPSVIXA_PASSWORD");
  std::string error;
  EXPECT_FALSE(cli::ParseCommandOptions({"SpeedButtonFaultClr", "--port", "p"}, error));
  EXPECT_NE(error.find("UPSVIXA_PASSWORD"), std::string::npos);
}

TEST(CommandCliArgs, ListGivesEveryNameWithItsCaptionInTheLanguage) {
  for (const auto& [lang, flag] : {std::pair{kLangEn, "en"}, std::pair{kLangCn, "cn"}}) {
    std::string error;
    const auto o = cli::ParseCommandOptions({"--list", "--lang", flag}, error);
    ASSERT_TRUE(o.has_value()) << error;
    std::ostringstream out;
    EXPECT_EQ(cli::ListCommands(*o, out), 0);
    std::size_t lines = 0;
    for (const CtrlButton& b : CtrlButtons()) {
      EXPECT_NE(out.str().find(std::string(b.button) + "\t" + b.caption.Str(lang) + "\n"),
                std::string::npos)
          << b.button;
      ++lines;
    }
    EXPECT_EQ(lines, 14u);
  }
}

}  // namespace
}  // namespace vixa::test
