// upsvixa-cli monitor in process, on the simulated UPS in virtual time: the JSON and text
// reports, the status and module pages, the language, the refusals, and why a run ends short.
#include "cli/monitor.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "monitor_harness.h"
#include "text_report_check.h"
#include "texts/link_texts.h"
#include "texts/measure_texts.h"
#include "texts/shell_texts.h"

namespace vixa::test {
namespace {

// The fixed part of a reason text: everything before its count.
std::string Stem(const LocalText& text, int lang) {
  // Keeps the text before the "{}" placeholder: "X ({})" gives "X (". Without a placeholder, find
  // gives npos and the whole string is kept.
  const std::string s = text.Str(lang);
  return s.substr(0, s.find("{}"));
}

sim::SimUpsConfig Config(int heldBaud, int typeCode = 1, std::uint8_t address = 1) {
  sim::SimUpsConfig c;
  c.heldBaud = heldBaud;
  c.typeCode = typeCode;
  c.address = address;
  return c;
}

// ---- JSON report -------------------------------------------------------------------------------

struct JsonCase {
  const char* name;
  sim::SimUpsConfig sim;
  std::vector<std::string> cliArgs;
  int expectBaud;
  int expectType;
};

class MonitorJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(MonitorJson, PrintsImagesOfTheSimulatedUps) {
  const JsonCase& c = GetParam();
  InProcessCli cli(c.sim);
  // The fixed options come first and the case's own options are appended after them.
  std::vector<std::string> args = {"--format", "json", "--cycles", "2", "--timeout", "40"};
  args.insert(args.end(), c.cliArgs.begin(), c.cliArgs.end());
  const CliResult r = cli.Monitor(args);
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto lines = Lines(r.out);
  // ExpectJsonReport checks the two lines against the baud and UPS type each case expects.
  ExpectJsonReport(lines, 2, c.expectBaud, c.expectType);
}

// The third case gives neither baud nor type: the run must find the held 4800 and report type 6
// for type code 9. The fourth omits --baud and must find 14400 at address 17.
INSTANTIATE_TEST_SUITE_P(
    Framings, MonitorJson,
    ::testing::Values(
        JsonCase{"AsciiFixedBaud", Config(9600), {"--proto", "ascii", "--baud", "9600", "--type", "0"}, 9600, 0},
        JsonCase{"RtuFixedBaud", Config(19200), {"--proto", "rtu", "--baud", "19200", "--type", "0"}, 19200, 0},
        JsonCase{"AsciiAutoBaudAutoType", Config(4800, 9), {"--proto", "ascii"}, 4800, 6},
        JsonCase{"RtuAutoBaud14400", Config(14400, 1, 17), {"--proto", "rtu", "--addr", "17", "--type", "0"}, 14400, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- status and module pages ---------------------------------------------------------------------

struct PageCase {
  const char* name;
  bool modular;
  int typeCode;
  // Runs per page case.
  int cycles;                         // the module flags arrive from the second cycle on
  std::vector<std::string> expected;  // lines (or parts of lines) the report must hold
  std::vector<std::string> unexpected;
};

class MonitorPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(MonitorPages, PrintsTheStatusAndModulePages) {
  const PageCase& c = GetParam();
  sim::SimUpsConfig config = Config(0, c.typeCode);
  // Only modular cases get the module mask and the alarm flags on one module, which the expected
  // "U_3: Fan Fail" line shows.
  if (c.modular) config.moduleMask = sim::kModularMask;
  InProcessCli cli(config);
  if (c.modular) cli.ups.SetModuleFlags(sim::kModularAlarmModule, sim::kModularAlarmFlags);
  const CliResult r = cli.Monitor({"--baud", "9600", "--type", "auto", "--cycles",
                                   std::to_string(c.cycles), "--timeout", "40", "--lang", "en"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // Matches are searched in the whole of stdout, so an expected entry may be part of a line, and
  // an unexpected one must appear nowhere.
  for (const auto& text : c.expected) EXPECT_NE(r.out.find(text), std::string::npos) << text;
  for (const auto& text : c.unexpected) EXPECT_EQ(r.out.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MonitorPages,
    ::testing::Values(
        PageCase{"ModularWithAlarm",
                 true,
                 1,
                 2,
                 {"  SupplySrc    By UPS  | BypOvLd      No | BypVoltFail    No",
                  "[UnitStatus] module status (modular, 4 modules)", "U_1  U_2  U_3  U_4",
                  "  Fan Fail                 V    V    X    V", "  alarms: U_3: Fan Fail",
                  "[UnitStatus] module data (module 1)", "Fan Running Time (hour)  ",
                  "modules to poll: 1, 2, 3, 4; polled: 1",
                  "Module commands: modules 1, 2, 3, 4, All (chosen 1)"},
                 {"Manual Shutdown", "Reserved"}},
        PageCase{"CabinetFixedForm",
                 false,
                 2,
                 1,
                 {"[UnitStatus] module status (cabinet units)",
                  "U_1  U_2  U_3  U_4  U_5  U_6  U_7  U_8  U_9  U_10",
                  "  Rectifier Fail        V    ?    ?    ?    ?    ?    ?    ?    ?    ?",
                  "  alarms: -", "Module commands: modules 1 (chosen 1)"},
                 {"module data (module"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- text report -------------------------------------------------------------------------------

struct LangCase {
  const char* flag;
  int lang;
};

class MonitorText : public ::testing::TestWithParam<LangCase> {};

TEST_P(MonitorText, PrintsTheHomeLabelsAndTheFourGridsInTheChosenLanguage) {
  const LangCase& c = GetParam();
  InProcessCli cli(Config(9600));
  const CliResult r = cli.Monitor({"--baud", "9600", "--type", "1", "--cycles", "1", "--timeout",
                                   "30", "--format", "text", "--lang", c.flag});
  ASSERT_EQ(r.rc, 0) << r.err;
  // ExpectMeasurePages checks the home labels and the four grids in the language the flag chose.
  ExpectMeasurePages(r.out, c.lang);
}

INSTANTIATE_TEST_SUITE_P(Languages, MonitorText,
                         ::testing::Values(LangCase{"cn", kLangCn}, LangCase{"en", kLangEn},
                                           LangCase{"cht", kLangCht}),
                         [](const auto& info) { return std::string(info.param.flag); });

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  // The old value is saved before the change; a null value unsets the variable. `name_` keeps the
  // pointer, so the name must outlive the object, as the string literals used here do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts the saved value back, or unsets the variable if it was absent at construction.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A type 0 unit whose output is single-phase ("Out 3/1(1)", bit 1 of system code 1): the bypass
// and output grids take the single form after the settings read, each value beside its label.
TEST(MonitorTextLayout, SystemCodesReadAtConnectLayTheGridsOut) {
  struct Case {
    std::uint16_t sys1, sys2;
    bool bypassOutSingle, mainsSingle;
  };
  // sys1 goes to setting 329 and sets the bypass and output form; sys2 goes to setting 330 and
  // sets the mains form.
  const Case cases[] = {{0x0000, 0x0000, false, false},
                        {0x0002, 0x0000, true, false},
                        {0x0000, 0x0002, false, true},
                        {0x0002, 0x0002, true, true}};
  const int L = kLangEn;
  const auto& rows = MeasureRowLabels;
  // Squeezed page names: page 1 is the bypass grid, 2 the mains grid and 3 the output grid.
  auto page = [&](int k) { return Squeezed(PageNames[static_cast<std::size_t>(k)].Str(L)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "codes " << c.sys1 << "/" << c.sys2);
    InProcessCli cli(Config(9600));
    cli.ups.SetSetting(329, c.sys1);
    cli.ups.SetSetting(330, c.sys2);
    const CliResult r = cli.Monitor({"--baud", "9600", "--type", "0", "--cycles", "1",
                                     "--format", "text", "--lang", "en"});
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto bypass = Section(r.out, page(1));
    const auto mains = Section(r.out, page(2));
    const auto output = Section(r.out, page(3));
    // The single form has one line fewer in each grid: bypass 4 against 5, output 8 against 9,
    // mains 4 against 5.
    ASSERT_EQ(bypass.size(), c.bypassOutSingle ? 4u : 5u) << r.out;
    ASSERT_EQ(output.size(), c.bypassOutSingle ? 8u : 9u) << r.out;
    ASSERT_EQ(mains.size(), c.mainsSingle ? 4u : 5u) << r.out;
    // The single form keeps the first phase value only: {"230.2", "229.8", "230.5"} becomes
    // {"230.2"}.
    auto values = [](std::vector<std::string> three, bool single) {
      if (single) three.resize(1);
      return three;
    };
    // In three-phase form the grid opens with a phase header line, whose first word is "A". In
    // single form it opens with the first row's label.
    EXPECT_EQ(Words(bypass[0])[0], c.bypassOutSingle ? rows.bypass[0].Str(L) : "A");
    EXPECT_EQ(RowValues(bypass, rows.bypass[0].Str(L)),
              values({"230.2", "229.8", "230.5"}, c.bypassOutSingle));
    EXPECT_EQ(RowValues(bypass, rows.bypass[2].Str(L)),
              values({"50.00", "50.00", "50.00"}, c.bypassOutSingle));
    EXPECT_EQ(RowValues(output, rows.output[7].Str(L)),
              values({"40.0", "39.0", "41.0"}, c.bypassOutSingle));
    EXPECT_EQ(RowValues(mains, rows.mains[1].Str(L)),
              values({"16.6", "16.3", "16.9"}, c.mainsSingle));
  }
}

TEST(MonitorTextLanguage, WithoutLangItFollowsTheLanguageTheWindowWouldPick) {
  // The settings file is looked for beside the running program.
  const auto ini = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "VIXA.ini";
  if (std::filesystem::exists(ini)) GTEST_SKIP() << ini << " holds a chosen language";
  const struct {
    const char* locale;
    int lang;
  } cases[] = {{"zh_CN.UTF-8", kLangCn}, {"C", kLangEn}};
  for (const auto& c : cases) {
    // LC_ALL and LC_MESSAGES are unset so that LANG alone picks the language. The three
    // destructors restore all of them at the end of each pass.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", c.locale);
    InProcessCli cli(Config(38400));
    const CliResult r =
        cli.Monitor({"--baud", "38400", "--type", "1", "--cycles", "1", "--format", "text"});
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::string title = "[" + Squeezed(PageNames[1].Str(c.lang)) + "]";
    EXPECT_NE(r.out.find(title), std::string::npos) << c.locale << "\n" << r.out;
  }
}

// ---- refusals ----------------------------------------------------------------------------------

TEST(MonitorRefusals, BadArgumentsWrongAddressAndMissingPort) {
  {
    InProcessCli cli;
    // 1234 is not an accepted baud, so parsing fails with the usage code.
    EXPECT_EQ(cli.Monitor({"--baud", "1234"}).rc, cli::kExitUsage);
  }
  {
    InProcessCli cli;
    const CliResult r = cli.Monitor({"--addr", "255", "--lang", "en"});
    EXPECT_EQ(r.rc, cli::kExitUsage);
    EXPECT_NE(r.err.find("Wrong address!"), std::string::npos) << r.err;
  }
  {
    InProcessCli cli;
    // Parsing succeeds here, so opening the missing port fails at run time with kExitFailed rather
    // than the usage code.
    const CliResult r = cli.Run({"monitor", "--port", "/dev/ttyNOSUCHPORT", "--lang", "en"});
    EXPECT_EQ(r.rc, cli::kExitFailed);
    EXPECT_NE(r.err.find("Serial port does not exist or has been occupied by other applications!"),
              std::string::npos)
        << r.err;
  }
}

TEST(MonitorTypeDetection, KnownCodeIsResolvedUnknownCodeEndsTheConnection) {
  {
    InProcessCli cli(Config(9600, 1));
    // Without --type, type code 1 is detected and reported as UpsType 0.
    const CliResult r = cli.Monitor({"--baud", "9600", "--cycles", "1", "--format", "json"});
    EXPECT_EQ(r.rc, cli::kExitOk) << r.err;
    EXPECT_NE(r.out.find("\"UpsType\":0,"), std::string::npos);
  }
  {
    InProcessCli cli(Config(9600, 1));
    // An unknown type code ends the run before any report is printed, and the port is closed
    // again.
    cli.ups.SetTypeCode(10);
    const CliResult r =
        cli.Monitor({"--baud", "9600", "--cycles", "1", "--format", "json", "--lang", "en"});
    EXPECT_EQ(r.rc, cli::kExitFailed);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(SelectUpsTypeText.Str(kLangEn)), std::string::npos) << r.err;
    EXPECT_FALSE(cli.port.IsOpen());
  }
}

// ---- why a run ends short ------------------------------------------------------------------------

struct FailCase {
  const char* name;
  sim::FailMode mode;
  const LocalText* reason;
};

TEST(MonitorEndsShort, SaysWhyFromTheLinksCountsInTheChosenLanguage) {
  // Each failure mode is tried in all three languages, twelve runs in all.
  const FailCase cases[] = {
      {"silent", sim::FailMode::Silent, &LinkNoReplyText},
      {"wrong-address", sim::FailMode::WrongAddress, &LinkWrongAddressText},
      {"bad-checksum", sim::FailMode::BadChecksum, &LinkBadChecksumText},
      {"exception", sim::FailMode::ExceptionReply, &LinkExceptionText},
  };
  const LangCase langs[] = {{"cn", kLangCn}, {"en", kLangEn}, {"cht", kLangCht}};
  for (const FailCase& c : cases) {
    for (const LangCase& l : langs) {
      SCOPED_TRACE(std::string(c.name) + " " + l.flag);
      sim::SimUpsConfig config = Config(38400);
      config.fail = c.mode;
      InProcessCli cli(config);
      const CliResult r = cli.Monitor(
          {"--baud", "38400", "--timeout", "2", "--format", "json", "--lang", l.flag});
      EXPECT_EQ(r.rc, cli::kExitFailed);
      EXPECT_TRUE(r.out.empty()) << r.out;
      const auto lines = Lines(r.err);
      ASSERT_EQ(lines.size(), 2u) << r.err;
      EXPECT_EQ(lines[0], "no acquisition cycle completed within the time-out");
      // rfind with position 0 returning 0 is a starts-with test.
      EXPECT_EQ(lines[1].rfind(Stem(*c.reason, l.lang), 0), 0u) << lines[1];
      // In 2 s at 38400 bit/s the link asks many times; every request failed the same way.
      EXPECT_EQ(lines[1].find(Stem(*c.reason, l.lang) + "0"), std::string::npos) << lines[1];
    }
  }
}

// The message counts the cycles: those printed with the link up, and those that ran without it.
TEST(MonitorEndsShort, LinkLossIsReportedWhenItHappensAndTheCyclesAreCounted) {
  struct Case {
    int goodCycles;  // cycles the UPS answers before it falls silent
    std::vector<std::string> err;
  } cases[] = {
      {2,
       {"Link lost after 2 good cycles",
        "only 2 of 5 acquisition cycles completed within the time-out (3 more ran with the link "
        "down)",
        "Link lost after 2 good cycles; No reply from the UPS ("}},
      {0,
       {"no acquisition cycle with the link up within the time-out (",
        "No reply from the UPS ("}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goodCycles);
    InProcessCli cli(Config(9600));
    // The UPS falls silent once it has answered the settings blocks and the chosen number of
    // cycles of three blocks.
    cli.clock.onWait = [&] {
      // The mode is checked first so the switch to Silent happens only once.
      if (cli.ups.Fail() == sim::FailMode::Normal &&
          cli.ups.RequestsSeen() >= static_cast<std::size_t>(3 + c.goodCycles * 3))
        cli.ups.SetFailMode(sim::FailMode::Silent);
    };
    const CliResult r = cli.Monitor(
        {"--baud", "9600", "--type", "1", "--cycles", "5", "--timeout", "20", "--format", "json",
         "--lang", "en"});
    EXPECT_EQ(r.rc, cli::kExitFailed);
    // One JSON line is printed for each cycle answered before the silence.
    EXPECT_EQ(Lines(r.out).size(), static_cast<std::size_t>(c.goodCycles)) << r.out;
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), c.err.size()) << r.err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Each stderr line must start with its expected prefix, since the lines end in counts.
      EXPECT_EQ(lines[i].rfind(c.err[i], 0), 0u) << lines[i];
    }
  }
}

}  // namespace
}  // namespace vixa::test
