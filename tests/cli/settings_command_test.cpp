// upsvixa-cli settings in process, on the simulated UPS in virtual time: the JSON object and the
// text pages for every type, the type settled before the read counts, and the refusals.
#include "cli/settings_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"
#include "monitor_harness.h"
#include "text_report_check.h"
#include "texts/local_text.h"
#include "texts/settings_texts.h"

namespace vixa::test {
namespace {

// The JSON object of one control, "{...}" up to its closing brace (no control text holds one).
std::string JsonControl(const std::string& json, const std::string& name) {
  // The key is searched with its quotes and the following ":{", so a control whose name merely
  // starts or ends with `name` does not match. A missing control gives an empty string, and the
  // callers' finds on it then fail the expectation instead of crashing.
  const auto pos = json.find("\"" + name + "\":{");
  if (pos == std::string::npos) return {};
  // `pos` is at the opening quote, and two quotes plus the colon make the 3 that lands `start` on
  // '{'. For example, "Edit21" (6 chars) found at 10 gives `start` 19.
  const auto start = pos + name.size() + 3;
  // The length runs from '{' through the first '}' inclusive, so the closing brace is kept. That
  // is what lets a test match "\"ItemIndex\":0}" as the last field of an object.
  return json.substr(start, json.find('}', start) - start + 1);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search restarts one character past each hit, so overlapping hits all count: "aa" in "aaa"
  // gives 2.
  for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// The non-empty lines of the section titled `title`.
std::vector<std::string> RowsOf(const std::string& report, const std::string& title) {
  std::vector<std::string> out;
  std::istringstream in(report);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // Any line opening with '[' is a section header.
    if (!line.empty() && line[0] == '[') {
      // The next header after the wanted section ends the scan, so only the first section with
      // that title is collected.
      if (inside) break;
      // The header must be exactly "[title]". A title never found leaves the result empty, which
      // is how an absent section is shown.
      inside = line == "[" + title + "]";
      continue;
    }
    if (inside && !line.empty()) out.push_back(line);
  }
  return out;
}

// The current and new values of the row captioned `caption` (values hold no blanks).
std::optional<std::vector<std::string>> Row(const std::vector<std::string>& section,
                                            const std::string& caption) {
  for (const auto& line : section) {
    // The caption must be followed by two blanks, or end the line, so "Output" does not match a "
    // Output Voltage  230" row. Sub-rows are found by passing a caption that already starts with
    // two blanks, which makes their indent four.
    if (line.rfind("  " + caption + "  ", 0) == 0 || line == "  " + caption)
      return Words(line.substr(caption.size() + 2));
  }
  // std::nullopt means no row carries that caption. This is distinct from a row with no values.
  return std::nullopt;
}

// The default held baud equals the --baud 9600 that every test passes.
sim::SimUpsConfig Config(int typeCode, int heldBaud = 9600) {
  sim::SimUpsConfig c;
  c.typeCode = typeCode;
  c.heldBaud = heldBaud;
  return c;
}

// ---- JSON ----------------------------------------------------------------------------------

struct JsonCase {
  // The simulator's type code is not the reported UpsType: code 1 reports 0 and code 9 reports 6,
  // as the table below fixes.
  int typeCode;
  std::vector<std::string> args;
  int upsType;
  long cabinetKva;  // register 321 as the pages show it
  // Whether ComboBox18 must be visible. Only type code 8 hides it.
  bool ratedInputShown;
};

TEST(SettingsCommandJson, OneObjectWithTheImageAndEveryControlForEachType) {
  // The "auto" rows must settle on the same UpsType a given --type would, because the first key is
  // checked against `upsType`.
  const JsonCase cases[] = {
      {1, {"--type", "0", "--proto", "ascii"}, 0, 30, true},
      {2, {"--type", "1", "--proto", "rtu"}, 1, 30, true},
      {3, {"--type", "auto", "--proto", "ascii"}, 2, 40, true},
      {4, {"--type", "3", "--proto", "rtu"}, 3, 30, true},
      {5, {"--type", "4", "--proto", "ascii"}, 4, 30, true},
      {6, {"--type", "auto", "--proto", "rtu"}, 5, 20, true},
      {9, {"--type", "6", "--proto", "ascii"}, 6, 20, true},
      {7, {"--type", "auto", "--proto", "ascii"}, 7, 10, true},
      {8, {"--type", "8", "--proto", "rtu"}, 8, 3, false},
  };
  // The expected number of "ItemIndex" keys is the same for every type. Hidden controls are
  // therefore still written to the object, only with Visible false.
  const std::size_t controls = std::size(ctl::kSettingsPagesControls) + 1 + 128;
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type code " << c.typeCode);
    InProcessCli cli(Config(c.typeCode));
    std::vector<std::string> args = {"--baud", "9600", "--format", "json", "--timeout", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult r = cli.Settings(args);
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::string& out = r.out;
    // The whole object comes out as a single line.
    EXPECT_EQ(Count(out, "\n"), 1u);
    // UpsType must be the very first key of the object.
    EXPECT_EQ(out.rfind("{\"UpsType\":" + std::to_string(c.upsType) + ",", 0), 0u) << out.substr(0, 40);
    const auto image = JsonArray(out, "SettingImage");
    // Index = register - 301, so 180 entries cover registers 301..480. For example, register 321
    // is index 20.
    ASSERT_EQ(image.size(), 180u);
    EXPECT_EQ(image[321 - 301], c.cabinetKva);
    EXPECT_EQ(image[427 - 301], 0x5349);  // "SI" of the model text
    EXPECT_EQ(image[340 - 301], 0);       // no block reads 336..360
    EXPECT_EQ(Count(out, "\"ItemIndex\":"), controls);
    // The model text caption must be the first field of that control's object for every type.
    EXPECT_EQ(JsonControl(out, ctl::EditUPSTypeOld).rfind("{\"Caption\":\"SIM-30K\",", 0), 0u);
    const std::string input = JsonControl(out, ctl::ComboBox18);
    EXPECT_NE(input.find(c.ratedInputShown ? "\"Visible\":true" : "\"Visible\":false"),
              std::string::npos)
        << input;
    // The cabinet entry shows register 321 as its plain number.
    const std::string cabinet = JsonControl(out, ctl::Edit21);
    EXPECT_NE(cabinet.find("\"Caption\":\"" + std::to_string(c.cabinetKva) + "\""),
              std::string::npos)
        << cabinet;
    // Trigger bit 2 of register 363 (0x800C) is set, bit 0 is not.
    EXPECT_NE(JsonControl(out, "CheckBoxSCode34").find("\"Checked\":true"), std::string::npos);
    EXPECT_NE(JsonControl(out, "CheckBoxSCode32").find("\"Checked\":false"), std::string::npos);
    // The system code group lists no items of its own.
    EXPECT_NE(JsonControl(out, ctl::GroupBoxSCode).find("\"Items\":[]"), std::string::npos);
    const std::string batt = JsonControl(out, ctl::ComboBoxBattType);
    EXPECT_NE(batt.find("\"ItemIndex\":0}"), std::string::npos) << batt;  // lead-acid
  }
}

TEST(SettingsCommandJson, TextsWithQuotesAndBackslashesStayValidJson) {
  InProcessCli cli(Config(1));
  // Model text: A"B\C followed by spaces.
  cli.ups.SetSetting(427, 0x4122);
  cli.ups.SetSetting(428, 0x425C);
  cli.ups.SetSetting(429, 0x4320);
  cli.ups.SetSetting(430, 0x2020);
  const CliResult r = cli.Settings({"--baud", "9600", "--type", "0", "--format", "json"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The quote and backslash must come out escaped. The caption ends right after C, so the trailing
  // spaces are not in it.
  EXPECT_NE(r.out.find("\"EditUPSTypeOld\":{\"Caption\":\"A\\\"B\\\\C\","), std::string::npos);
}

// ---- text ----------------------------------------------------------------------------------

struct TextCase {
  const char* lang;
  int langIndex;
  // Section titles as they read in that language. They are fed to RowsOf.
  const char* rated;
  const char* battery;
};

TEST(SettingsCommandText, RowsAsThePagesShowThemInEachLanguage) {
  const TextCase cases[] = {{"en", kLangEn, "Rated Settings", "Battery Settings"},
                            {"cn", kLangCn, "额定设置", "电池设置"},
                            {"cht", kLangCht, "額定設置", "電池設置"}};
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.lang);
    InProcessCli cli(Config(1));
    const CliResult r = cli.Settings({"--baud", "9600", "--type", "0", "--lang", c.lang});
    ASSERT_EQ(r.rc, 0) << r.err;
    const auto rated = RowsOf(r.out, c.rated);
    // Type code 1 shows eight rows on the rated page.
    ASSERT_EQ(rated.size(), 8u) << r.out;
    // The caption is taken from the same table the program prints from, in the language under
    // test. The cabinet row must then come first.
    const std::string cabinet = FindSettingRowCaption(ctl::ComboBox16)->Str(c.langIndex);
    EXPECT_EQ(rated[0].rfind("  " + cabinet + " ", 0), 0u) << rated[0];
    // Current and new value both show 30, the cabinet kVA of type code 1.
    EXPECT_EQ(Row(rated, cabinet), (std::vector<std::string>{"30", "30"}));
    const auto battery = RowsOf(r.out, c.battery);
    const std::string blocks = FindSettingRowCaption(ctl::ComboBoxBattNum)->Str(c.langIndex);
    EXPECT_EQ(Row(battery, blocks), (std::vector<std::string>{"40", "40"}));
  }
}

TEST(SettingsCommandText, HiddenRowsAreLeftOutAndShownRowsStackInSlotOrder) {
  InProcessCli cli(Config(8));  // UpsType 8
  const CliResult r = cli.Settings({"--baud", "9600", "--type", "8", "--lang", "en"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto rated = RowsOf(r.out, "Rated Settings");
  // Type 8 keeps only two of the rated rows.
  ASSERT_EQ(rated.size(), 2u) << r.out;
  EXPECT_EQ(Row(rated, "Output Voltage"), (std::vector<std::string>{"230", "230"}));
  EXPECT_EQ(Row(rated, "Output Frequency"), (std::vector<std::string>{"50", "50"}));
  // Hidden rows leave no gap, so the first shown row stacks to the top.
  EXPECT_EQ(rated[0].rfind("  Output Voltage", 0), 0u);
  EXPECT_TRUE(RowsOf(r.out, "Dry Contacts").empty()) << "no dry contacts on type 8";
  const auto battery = RowsOf(r.out, "Battery Settings");
  EXPECT_EQ(Row(battery, "Battery Blocks"), std::nullopt);  // no block-count row on type 8
  EXPECT_EQ(Row(battery, "Battery Type"), std::nullopt);
  EXPECT_EQ(Row(battery, "PM Charge Current Percent Limit(A)"),
            (std::vector<std::string>{"1.0", "1.0"}));
  EXPECT_EQ(Row(battery, "Boost Voltage/Cell(V)"), (std::vector<std::string>{"2.30", "2.30"}));
}

TEST(SettingsCommandText, SystemCodeBitsShowAsTheyAreSet) {
  InProcessCli cli(Config(1));
  // Only bit 1 of register 329 is set.
  cli.ups.SetSetting(329, 0x0002);
  const CliResult r = cli.Settings({"--baud", "9600", "--type", "0", "--lang", "en"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const auto code1 = RowsOf(r.out, "System Code 1");
  ASSERT_FALSE(code1.empty()) << r.out;
  // The header row shows the register's whole value.
  EXPECT_EQ(Row(code1, "System Code 1"), (std::vector<std::string>{"2"}));
  // The row labelled (1) is checked, and the one labelled (0) is not.
  EXPECT_EQ(Row(code1, "  Out 3/1(1)"), (std::vector<std::string>{"[x]"}));
  EXPECT_EQ(Row(code1, "  Derate(0)"), (std::vector<std::string>{"[", "]"}));  // "[ ]"
}

// ---- when the read counts, and the refusals ----------------------------------------------

TEST(SettingsCommandRun, AReadWithAGivenUpBlockIsAskedForAgain) {
  InProcessCli cli(Config(1));
  cli.ups.FailNextReplies(361, 2);  // the first read gives block 2 up
  const CliResult r = cli.Settings({"--baud", "9600", "--type", "0", "--format", "json"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // The simulator's 0x800C appears at register 363. The block given up on the first try was
  // therefore asked for again and landed in the image.
  EXPECT_EQ(JsonArray(r.out, "SettingImage")[363 - 301], 0x800C);
}

struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  int rc;
  const char* errPart;
};

// Usage refusals exit with 2. Failures at run time exit with 1.
TEST(SettingsCommandRun, Refusals) {
  const RefusalCase cases[] = {
      {"cycles belongs to monitor", {"--cycles", "2"}, 2, "--cycles"},
      {"bad format", {"--format", "xml"}, 2, "--format"},
      {"bad type", {"--type", "9"}, 2, "--type"},
      {"address refused by the connect", {"--addr", "0"}, 2, ""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    InProcessCli cli(Config(1));
    const CliResult r = cli.Settings(c.args);
    EXPECT_EQ(r.rc, c.rc);
    // An empty `errPart` matches any error text, so the address case checks only the exit code and
    // the empty output.
    EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  InProcessCli cli(Config(1));
  // Run takes the arguments exactly as given, so no --port is passed here.
  const CliResult noPort = cli.Run({"settings", "--type", "0"});
  EXPECT_EQ(noPort.rc, 2);
  EXPECT_NE(noPort.err.find("settings needs --port"), std::string::npos) << noPort.err;
}

TEST(SettingsCommandRun, NoCompleteReadWithinTheTimeOutFails) {
  struct Case {
    const char* name;
    bool silent;
    bool noSettings;
  };
  // One case gets no replies at all; the other answers everything but the settings read.
  for (const Case& c : {Case{"silent unit", true, false}, Case{"no settings function", false, true}}) {
    SCOPED_TRACE(c.name);
    InProcessCli cli(Config(1));
    if (c.silent) cli.ups.SetFailMode(sim::FailMode::Silent);
    if (c.noSettings) cli.ups.SetUnanswered(kFuncReadSettings);
    const CliResult r = cli.Settings({"--baud", "9600", "--type", "0", "--timeout", "5"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find("no complete settings read within the time-out"), std::string::npos)
        << r.err;
    // The virtual clock must reach the full 5 s time-out, so the command does not give up before
    // it.
    EXPECT_GE(cli.port.NowMs(), 5000);
  }
}

TEST(SettingsCommandRun, PortThatCannotBeOpenedFails) {
  InProcessCli cli(Config(1));
  // The port fails to open as if in use. This is a run-time failure (exit 1), not a refusal.
  cli.port.SetOpenFailure(sim::SimPort::OpenFailure::InUse);
  const CliResult r = cli.Settings({"--baud", "9600", "--type", "0"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
}  // namespace vixa::test
