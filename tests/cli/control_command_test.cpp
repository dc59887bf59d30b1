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
#include "support/scratch_dir.h"
#include "texts/branding.h"
#include "texts/caption_texts.h"
#include "texts/module_texts.h"

namespace vixa::test {
namespace {

constexpr const char* kServiceCode = "svc-4417";

class CommandCli : public ::testing::Test {
 protected:
  void SetUp() override {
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
  }

  // `terminal`: what a user types on the terminal the command asks on; null: no terminal.
  CliResult Run(std::vector<std::string> args, bool withPassword = true,
                std::istream* terminal = nullptr) {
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
    r.rc = cli::RunCommand(o, io, out, err, terminal);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  std::string Audit() const {
    std::ifstream in(dir_ / kSettingsAuditFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  vixa::test::ScratchDir scratch_{"vixa_cmdcli"};
  const std::filesystem::path dir_ = scratch_.Path();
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
      {"4", ModActionNames[8].Str(kLangEn), 0x0408},
  };
  for (const auto& c : cases) {
    cli_->ups.ClearLogs();
    // Invertor OFF and Reset All History Data ask first; --yes answers.
    const CliResult r =
        Run({"ButtonModOnOffDone", "--module", c.module, "--action", c.action, "--yes"});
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
  const CliResult r = Run({"SpeedButtonAllClr", "--password", "nope", "--yes"}, false);
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("wrong password"), std::string::npos) << r.err;
  EXPECT_TRUE(cli_->ups.Commands().empty());
  EXPECT_EQ(r.err.find("nope"), std::string::npos);  // the code is not repeated
}

TEST_F(CommandCli, PasswordFromTheEnvironment) {
  ASSERT_EQ(::setenv("UPSVIXA_PASSWORD", kServiceCode, 1), 0);
  const CliResult r = Run({"SpeedButtonHisClr", "--yes"}, false);
  EXPECT_EQ(r.rc, 0) << r.err;
  ASSERT_EQ(cli_->ups.Commands().size(), 1u);
}

TEST_F(CommandCli, SilentUpsFailsTheConnectWithExit1) {
  cli_->ups.SetFailMode(sim::FailMode::Silent);
  const CliResult r = Run({"SpeedButtonFaultClr", "--timeout", "5"});
  EXPECT_EQ(r.rc, 1) << r.err;
}

// The two toggles named with their state send that state whatever the caption shows, and the
// plain manual bypass toggle follows the UPS's status: in manual bypass it sends 0 (leave), else
// 0x00FF. The report names the state sent.
TEST_F(CommandCli, TogglesSendTheStateNamedOrTheOneTheStatusCallsFor) {
  const struct {
    const char* name;
    std::uint16_t reg;
    std::uint16_t value;
    const char* says;
  } steps[] = {
      {"ManualBypassOn", kRegManualBypass, 0x00FF, "(Manual Transfer to Bypass)"},
      {"SpeedButtonTxByp", kRegManualBypass, 0, "(Esc Manual Bypass)"},  // in manual bypass
      {"SpeedButtonTxByp", kRegManualBypass, 0x00FF, "(Manual Transfer to Bypass)"},
      {"ManualBypassOff", kRegManualBypass, 0, "(Esc Manual Bypass)"},
      {"ManualBypassOff", kRegManualBypass, 0, "(Esc Manual Bypass)"},  // already out: still 0
      {"MuteOn", kRegMute, 0x00FF, "(Mute)"},
      {"MuteOff", kRegMute, 0, "(ESC Mute)"},
      {"MuteOff", kRegMute, 0, "(ESC Mute)"},
  };
  for (const auto& step : steps) {
    cli_->ups.ClearLogs();
    const CliResult r = Run({step.name});
    ASSERT_EQ(r.rc, 0) << step.name << ": " << r.err;
    ASSERT_EQ(cli_->ups.Commands().size(), 1u) << step.name;
    EXPECT_EQ(cli_->ups.Commands()[0].reg, step.reg) << step.name;
    EXPECT_EQ(cli_->ups.Commands()[0].value, step.value) << step.name;
    EXPECT_NE(r.out.find(std::string(step.name) + ": register " + std::to_string(step.reg) +
                         " value " + std::to_string(step.value) + " " + step.says + " echoed"),
              std::string::npos)
        << r.out;
    EXPECT_NE(Audit().find("," + std::to_string(step.reg) + "," + step.name + ",," +
                           std::to_string(step.value) + ",,Echoed"),
              std::string::npos)
        << Audit();
  }
}

// The module command takes what the page's module list offers: the present modules, "all" only
// with two or more, and for "all" only the reset actions. Anything else is refused with the list
// and sends nothing.
TEST_F(CommandCli, ModuleCommandTakesOnlyWhatTheModuleListOffers) {
  const std::string on = ModActionNames[3].Str(kLangEn);   // Invertor ON
  const std::string fan = ModActionNames[4].Str(kLangEn);  // Reset Fan Running Timer
  const struct {
    std::uint32_t mask;
    std::string module, action;
    int rc;
    std::string says;  // on stderr for a refusal
    std::uint16_t value;
  } cases[] = {
      {0xF, "5", on, 2, "--module 5: no such module present (the page offers: 1, 2, 3, 4, All)", 0},
      {0xF, "30", on, 2, "no such module present", 0},
      {0xF, "all", on, 2, "--action Invertor ON: not offered for module all", 0},
      {0xF, "2", on, 0, "", 0x0203},
      {0xF, "all", fan, 0, "", 0x7F04},
      {0x1, "all", fan, 2,
       "--module all: all needs two or more modules present (the page offers: 1)", 0},
      {0x1, "2", on, 2, "no such module present", 0},
      {0x1, "1", on, 0, "", 0x0103},
      {0x5, "3", fan, 0, "", 0x0304},
      {0x5, "2", fan, 2, "no such module present (the page offers: 1, 3, All)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mask) + " module " + c.module + " " + c.action);
    sim::SimUpsConfig config;
    config.typeCode = 1;
    config.heldBaud = 9600;
    config.moduleMask = c.mask;
    cli_ = std::make_unique<InProcessCli>(config);
    const CliResult r = Run({"ButtonModOnOffDone", "--module", c.module, "--action", c.action});
    EXPECT_EQ(r.rc, c.rc) << r.err;
    if (c.rc != 0) {
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_TRUE(cli_->ups.Commands().empty());
      continue;
    }
    ASSERT_EQ(cli_->ups.Commands().size(), 1u);
    EXPECT_EQ(cli_->ups.Commands()[0].value, c.value);
  }
}

// "Clear All", "Clear History" and a module's "Rectifier OFF", "Invertor OFF" and "Reset All
// History Data" ask once on the terminal, naming the command and the module; y sends, anything
// else sends nothing. Without a terminal they are refused naming --yes, before the port is
// opened; --yes sends without asking. Other commands never ask.
TEST_F(CommandCli, CommandsThatCannotBeTakenBackAskFirst) {
  struct Case {
    std::vector<std::string> args;
    std::string question;  // empty: the command does not ask
    std::uint16_t reg, value;
  };
  const std::string off = ModActionNames[0].Str(kLangEn);
  const Case cases[] = {
      {{"SpeedButtonHisClr"},
       "Clear the UPS's history log? This cannot be undone.",
       kRegRecordClear,
       0x00FF},
      {{"SpeedButtonAllClr"}, "Clear all of the UPS's records", kRegRecordClear, 0xFFFF},
      {{"ButtonModOnOffDone", "--module", "3", "--action", off},
       "Switch off the rectifier of module 3?",
       kRegModuleCmd,
       0x0300},
      {{"ButtonModOnOffDone", "--module", "2", "--action", ModActionNames[2].Str(kLangCn)},
       "Switch off the invertor of module 2?",
       kRegModuleCmd,
       0x0202},
      {{"ButtonModOnOffDone", "--module", "all", "--action", ModActionNames[9].Str(kLangEn)},
       "Clear all history data of all modules? This cannot be undone.",
       kRegModuleCmd,
       0x7F7F},
      {{"SpeedButtonFaultClr"}, "", kRegFaultClear, 0x00FF},
      {{"SpeedButtonBattClr"}, "", kRegRecordClear, 0xFF00},
      {{"ButtonModOnOffDone", "--module", "1", "--action", ModActionNames[1].Str(kLangEn)},
       "",
       kRegModuleCmd,
       0x0101},
  };
  auto with = [](std::vector<std::string> args, const std::string& more) {
    args.push_back(more);
    return args;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 4 ? " " + c.args[2] + " " + c.args[4] : ""));
    const bool asks = !c.question.empty();
    // No terminal and no --yes.
    cli_->ups.ClearLogs();
    CliResult r = Run(c.args);
    if (asks) {
      EXPECT_EQ(r.rc, 2) << r.err;
      EXPECT_NE(r.err.find("--yes"), std::string::npos) << r.err;
      EXPECT_TRUE(cli_->ups.Commands().empty());
    } else {
      EXPECT_EQ(r.rc, 0) << r.err;
      EXPECT_EQ(cli_->ups.Commands().size(), 1u);
      continue;
    }
    // The terminal declines: the question was asked, nothing sent.
    for (const char* typed : {"n\n", "\n", "yes please\n", ""}) {
      cli_->ups.ClearLogs();
      std::istringstream terminal(typed);
      r = Run(c.args, true, &terminal);
      EXPECT_EQ(r.rc, 2) << typed << r.err;
      EXPECT_NE(r.err.find(c.question), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("nothing sent"), std::string::npos) << r.err;
      EXPECT_TRUE(cli_->ups.Commands().empty()) << typed;
    }
    // The terminal says y (asked); --yes without a terminal (not asked).
    std::istringstream yes("y\n");
    const std::pair<std::vector<std::string>, std::istream*> answered[] = {
        {c.args, &yes}, {with(c.args, "--yes"), nullptr}};
    for (const auto& [args, terminal] : answered) {
      cli_->ups.ClearLogs();
      r = Run(args, true, terminal);
      EXPECT_EQ(r.rc, 0) << r.err;
      EXPECT_EQ(r.err.find(c.question) != std::string::npos, terminal != nullptr) << r.err;
      ASSERT_EQ(cli_->ups.Commands().size(), 1u);
      EXPECT_EQ(cli_->ups.Commands()[0].reg, c.reg);
      EXPECT_EQ(cli_->ups.Commands()[0].value, c.value);
    }
  }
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
      {"--list", "--yes"},
      {"MuteHalfway", "--port", "p"},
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
    // The toggles with their state named, captioned with the state they send.
    const std::pair<const char*, std::string_view> toggles[] = {
        {"MuteOn", TwoStateText(TwoState::Mute, lang, 0)},
        {"MuteOff", TwoStateText(TwoState::Mute, lang, 1)},
        {"ManualBypassOn", TwoStateText(TwoState::ManualBypass, lang, 0)},
        {"ManualBypassOff", TwoStateText(TwoState::ManualBypass, lang, 1)}};
    for (const auto& [name, caption] : toggles)
      EXPECT_NE(out.str().find(std::string(name) + "\t" + std::string(caption) + "\n"),
                std::string::npos)
          << name << "\n"
          << out.str();
  }
}

}  // namespace
}  // namespace vixa::test
