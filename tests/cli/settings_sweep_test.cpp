// settings --set of every new-value control of the settings pages (every row's entry, the clock
// pickers and the code bit boxes), one control per run, on the simulated UPS of each UPS type
// 0..8 in virtual time, once with a value the pages would take and once with one they would not:
// no run throws or fails; each control is either written (exit 0, or 3 with the registers the
// UPS did not take on stderr) or refused with a message (exit 2).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/controls/settings_controls.h"
#include "monitor_harness.h"
#include "settings/settings_map.h"
#include "shell/app_settings.h"
#include "shell/main_form.h"
#include "support/scratch_dir.h"
#include "texts/branding.h"

namespace vixa::test {
namespace {

constexpr const char* kServiceCode = "svc-5150";

// Every control `settings --set` may name: the rows' entries (the clock row by both pickers)
// and the bit boxes of the code registers.
std::vector<std::string> SweptControls() {
  std::vector<std::string> names;
  for (const SettingRow& row : SettingRows)
    if (row.shown != Shown::Bits) names.emplace_back(row.control);
  names.emplace_back(ctl::DateTimePickerTimeNew);
  for (const BitBoxes* boxes : {&SysCode1Boxes, &SysCode2Boxes, &CfgCodeBoxes})
    for (std::string_view box : *boxes) names.emplace_back(box);
  return names;
}

bool IsBox(const std::string& name) {
  for (const BitBoxes* boxes : {&SysCode1Boxes, &SysCode2Boxes, &CfgCodeBoxes})
    for (std::string_view box : *boxes)
      if (box == name) return true;
  return false;
}

// A value a user could give the control as the pages show it after a read: another item of a
// list, the other state of a box, an edit's text with its last character changed.
std::string ValueFor(const UiModel& ui, const std::string& name) {
  if (name == ctl::DateTimePickerDataNew) return "2030-07-04";
  if (name == ctl::DateTimePickerTimeNew) return "13:05:09";
  const Control& c = ui.Get(name);
  if (IsBox(name)) return c.checked ? "0" : "1";
  if (name.starts_with("ComboBox")) {
    if (c.items.empty()) return "-";
    const std::size_t next = static_cast<std::size_t>(c.itemIndex + 1) % c.items.size();
    return c.items[next];
  }
  std::string text = c.caption;
  if (text.empty()) return "1";
  char& last = text.back();
  if (last >= '0' && last <= '9') {
    last = static_cast<char>('0' + (last - '0' + 1) % 10);
  } else {
    last = last == 'A' ? 'B' : 'A';
  }
  return text;
}

// The pages of a connected form after its first complete settings read.
UiModel PagesAfterRead(InProcessCli& cli, const cli::MonitorOptions& options) {
  MainForm form(&cli.port);
  cli::MonitorIo io{cli.port, cli.clock,
                    [] { return std::vector<std::string>{sim::SimPort::kDefaultName}; }};
  std::ostringstream err;
  EXPECT_EQ(cli::ConnectForm(form, options, io, err), cli::kExitOk) << err.str();
  bool read = false;
  form.onSettingsShown = [&] {
    read =
        read || (!form.Link().AutoDetectPending() && form.Link().SettingsRead().BlocksTaken() == 3);
  };
  EXPECT_TRUE(cli::RunTicks(
      form, io, 60, [&] { return read; }, err))
      << err.str();
  return form.Ui();
}

class SettingsSweep : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ini_ = (dir_ / "VIXA.ini").string();
    AppSettings settings(ini_, kStartCustomerIndex);
    ASSERT_TRUE(settings.SetUniversalServicePassword(kServiceCode));
    ::unsetenv("UPSVIXA_PASSWORD");
  }

  vixa::test::ScratchDir scratch_{"vixa_sweep"};
  const std::filesystem::path dir_ = scratch_.Path();
  std::string ini_;
};

TEST_P(SettingsSweep, EveryControlIsWrittenOrRefusedWithAMessage) {
  const int type = GetParam();
  sim::SimUpsConfig config;
  config.typeCode = sim::CodeForUpsType(type);
  config.heldBaud = 9600;
  config.moduleMask = 0x3;
  InProcessCli cli(config);
  cli.settingsFile = ini_;
  const std::vector<std::string> base = {
      "--baud", "9600",      "--type", std::to_string(type), "--lang",
      "en",     "--timeout", "60",     "--password",         kServiceCode};
  std::string error;
  std::vector<std::string> args = {"settings", "--port", sim::SimPort::kDefaultName};
  args.insert(args.end(), base.begin(), base.end() - 2);
  const auto parsed = cli::ParseCommandLine(args, error);
  ASSERT_TRUE(parsed) << error;
  const UiModel pages = PagesAfterRead(cli, parsed->monitor);

  int written = 0, refused = 0;
  for (const std::string& name : SweptControls()) {
    // A value the pages would take, and one no entry of them takes as it is.
    for (const std::string& value : {ValueFor(pages, name), std::string("~9.9.9~")}) {
      std::vector<std::string> run = base;
      run.insert(run.end(), {"--set", name + "=" + value});
      CliResult r;
      try {
        r = cli.Settings(run);
      } catch (const std::exception& e) {
        ADD_FAILURE() << name << "=" << value << " threw: " << e.what();
        continue;
      }
      switch (r.rc) {
        case cli::kExitOk:
          ++written;
          break;
        case cli::kExitNotTaken:
          ++written;
          EXPECT_NE(r.err.find("register "), std::string::npos) << name << ": " << r.err;
          break;
        case cli::kExitUsage:
          ++refused;
          EXPECT_FALSE(r.err.empty()) << name << "=" << value << " refused without a message";
          break;
        default:
          ADD_FAILURE() << name << "=" << value << " ended with " << r.rc << ": " << r.err;
      }
    }
  }
  // Every type has rows of its own that take a new value.
  EXPECT_GT(written, 10) << "written " << written << ", refused " << refused;
  RecordProperty("written", written);
  RecordProperty("refused", refused);
}

INSTANTIATE_TEST_SUITE_P(UpsTypes, SettingsSweep, ::testing::Range(0, 9));

}  // namespace
}  // namespace vixa::test
