// The Set buttons of the settings pages on the simulated UPS in virtual time: which 0x10 writes
// reach the unit (one register each, as the unit logs them from the frames), the messages that
// refuse a click, the batch result and its report after the closing read, and the audit record.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "link/comm_state.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/settings_controls.h"
#include "platform/gbk.h"
#include "settings/settings_audit.h"
#include "settings/settings_map.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "support/scratch_dir.h"
#include "texts/hint_texts.h"
#include "texts/write_texts.h"

namespace vixa::test {
namespace {

using Writes = std::vector<std::pair<int, int>>;

// One connected form on its own simulated unit; every preset is applied before Create and
// ButtonConnectClick, so the first settings read already sees it.
struct Session {
  explicit Session(int upsType, const std::function<void(sim::SimUps&)>& preset = {},
                   bool asShipped = false)
      : port(ups), form(&port) {
    ups.SetTypeCode(sim::CodeForUpsType(upsType));
    // The output voltage within the rated voltage +- 10 V, so the system page's own check
    // passes when nothing is changed.
    if (!asShipped) ups.SetSetting(304, ups.Setting(327));
    // The preset runs after the 304 adjustment, so a case can still overwrite 304.
    if (preset) preset(ups);
    form.State().LanguageIndex = 1;
    // A fixed clock keeps anything the form stamps with the time identical from run to run.
    form.nowSeconds = [] { return 1.7e9; };
    form.onSettingsShown = [this] { ++displays; };
    // Only the count is kept here; the batch result itself is fetched later through LastBatch.
    form.onWriteBatchEnded = [this](const WriteBatchResult&) { ++batches; };
    form.Create();
    UiModel& ui = form.Ui();
    // The combo's item index is upsType + 1, so type 0 selects the second item.
    ui[ctl::ComboBoxUpsType].itemIndex = upsType + 1;
    ui[ctl::ComboBox1].itemIndex = 3;  // 9600
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    form.ButtonConnectClick();
  }
  template <typename Pred>
  bool RunUntil(Pred pred) {
    // At most 6000 steps, each advancing the simulated port by 50 and pumping the form; pred is
    // checked before every step.
    for (int i = 0; i < 6000; ++i) {
      if (pred()) return true;
      port.Advance(50);
      form.PumpAndTick();
    }
    // One last check after the final step, so a condition reached on the last pump still counts.
    return pred();
  }
  // Connected, the first settings read shown, the unit's write log empty.
  void Ready() {
    ASSERT_TRUE(RunUntil([&] { return displays >= 1; }));
    // Clearing the unit's write log and the form's queued messages means a case sees only what its
    // own edit and click produce.
    ups.ClearLogs();
    form.Ui().TakeMessages();
  }
  // Clicks and waits for the batch and its read-back.
  SetClickEnd ClickAndWait(SetClickEnd (MainForm::*click)()) {
    // batches is sampled before the click, so the wait ends on the batch this click started rather
    // than on an earlier one.
    const int before = batches;
    const SetClickEnd end = (form.*click)();
    // Refused and Busy clicks return at once; only a started batch is waited for.
    if (end == SetClickEnd::Started) {
      EXPECT_TRUE(RunUntil([&] { return batches > before; }));
    }
    return end;
  }
  Writes Written() const {
    Writes out;
    // Turns the unit's log into (register, value) pairs in the order the frames arrived, which is
    // the form Case::writes is compared in.
    for (const sim::RegisterWrite& w : ups.Writes()) out.emplace_back(w.reg, w.value);
    return out;
  }
  UiModel& Ui() { return form.Ui(); }
  void Select(const char* combo, int index) {
    Control& c = Ui()[combo];
    c.itemIndex = index;
    // An index outside the items leaves the caption empty, the way a drop-down with no selection
    // looks; the dry-contact case uses -1 for this.
    c.caption = index >= 0 && index < static_cast<int>(c.items.size())
                    ? c.items[static_cast<std::size_t>(index)]
                    : std::string();
  }
  void Type(const char* edit, std::string text) { Ui()[edit].caption = std::move(text); }

  sim::SimUps ups;
  sim::SimPort port;
  MainForm form;
  int displays = 0;
  int batches = 0;
};

using Click = SetClickEnd (MainForm::*)();

struct Case {
  const char* name;
  int upsType;
  std::function<void(sim::SimUps&)> preset;
  std::function<void(Session&)> edit;
  Click click;
  Writes writes;       // in order
  // -1 marks a case whose click must start a batch; any other value is the HintText index of the
  // one message that must refuse the click.
  int hint;            // HintText of the refusing message, -1 for a batch
};

void Enable(Session& s, std::initializer_list<const char*> names, bool on) {
  for (const char* n : names) s.Ui()[n].enabled = on;
}

// Each entry builds a session of upsType with its preset, applies edit after Ready, clicks, and
// compares the unit's write log with writes in order.
const Case kCases[] = {
    {"NoChangeWritesNothingButReads", 1, {}, [](Session&) {}, &MainForm::ButtonSeverSendClick,
     {}, -1},
    {"NoChangeOnTheBatteryPage", 5, {}, [](Session&) {}, &MainForm::ButtonBattSetSendClick, {},
     -1},
    {"NoChangeOnTheRatedPage", 6, {}, [](Session&) {}, &MainForm::ButtonRateSettingSendClick,
     {}, -1},
    {"SerialNumberOfSevenDigits", 1, {},
     [](Session& s) {
       s.Ui()[ctl::Edit4].enabled = true;
       // The seven digits are expected to reach the unit as 123 in 308 and 456 in 309.
       s.Type(ctl::Edit4, "0123456");
     },
     &MainForm::ButtonSeverSendClick, {{308, 123}, {309, 456}}, -1},
    {"SerialNumberOfSixDigitsWritesNeither", 1, {},
     [](Session& s) {
       s.Ui()[ctl::Edit4].enabled = true;
       // Six digits are not refused: the click starts a batch that writes nothing and raises no
       // message.
       s.Type(ctl::Edit4, "012345");
     },
     &MainForm::ButtonSeverSendClick, {}, -1},
    {"UnitIdBelowUnitCount", 1, {},
     [](Session& s) {
       Enable(s, {ctl::ComboBoxID, ctl::ComboBoxNum}, true);
       s.Select(ctl::ComboBoxID, 3);
       // Count index 3 reads "4", so an ID at index 3 is accepted and both 302 and 303 are
       // written; the next case, with count "3", is refused with kHintCheckValue.
       s.Select(ctl::ComboBoxNum, 3);  // "4"
     },
     &MainForm::ButtonSeverSendClick, {{302, 4}, {303, 3}}, -1},
    {"UnitIdEqualToUnitCountFails", 1, {},
     [](Session& s) {
       Enable(s, {ctl::ComboBoxID, ctl::ComboBoxNum}, true);
       s.Select(ctl::ComboBoxID, 3);
       s.Select(ctl::ComboBoxNum, 2);  // "3"
     },
     &MainForm::ButtonSeverSendClick, {}, kHintCheckValue},
    {"Register375FromOneEnabledList", 1, [](sim::SimUps& u) { u.SetSetting(375, 0); },
     [](Session& s) {
       // Every control bound to 375 is disabled first, then the fan-3 list alone is enabled again;
       // the case expects exactly one write to 375.
       for (const SettingRow& r : SettingRows)
         if (r.reg == 375) s.Ui()[r.control].enabled = false;
       s.Ui()[ctl::ComboBoxFan3Level].enabled = true;
       s.Select(ctl::ComboBoxFan3Level, 1);
       s.Select(ctl::ComboBoxBypVoltUpLmt, 2);
       s.Select(ctl::ComboBoxAgingCurr, 3);
     },
     &MainForm::ButtonSeverSendClick, {{375, 0x8000 | (3 << 12) | 2}}, -1},
    {"ClockOfTheSystemPage", 1, {},
     [](Session& s) {
       Enable(s, {ctl::DateTimePickerDataNew, ctl::DateTimePickerTimeNew}, true);
       s.Type(ctl::DateTimePickerDataNew, "2030-07-04 00:00:00");
       // The date is taken from one picker and the time from the other, so 2030-07-04 and 13:05:09
       // give the three values expected for 424 to 426.
       s.Type(ctl::DateTimePickerTimeNew, "2000-01-01 13:05:09");
     },
     &MainForm::ButtonSeverSendClick, {{424, 0x0905}, {425, 0x1304}, {426, 0x0730}}, -1},
    {"TypedNumberIsCheckedNotItsLow16Bits", 5, {},
     [](Session& s) {
       s.Ui()[ctl::EditBattAhNew].enabled = true;
       // 65537 is 0x10001, whose low 16 bits are 1; the range check must refuse the whole number
       // rather than accept a truncated 1.
       s.Type(ctl::EditBattAhNew, "65537");
     },
     &MainForm::ButtonBattSetSendClick, {}, kHintCheckValue},
    {"BatteryAhInRange", 5, {},
     [](Session& s) {
       s.Ui()[ctl::EditBattAhNew].enabled = true;
       s.Type(ctl::EditBattAhNew, "200");
     },
     &MainForm::ButtonBattSetSendClick, {{312, 200}}, -1},
    {"EmptyIntegerEditIsNoData", 5, {},
     [](Session& s) {
       s.Ui()[ctl::EditBattAhNew].enabled = true;
       // An empty enabled edit refuses the click with kHintNoData and nothing is written.
       s.Type(ctl::EditBattAhNew, "");
     },
     &MainForm::ButtonBattSetSendClick, {}, kHintNoData},
    {"LeadAcidChargeLimitItem19", 5, [](sim::SimUps& u) { u.SetSetting(386, 8); },
     [](Session& s) {
       Enable(s, {ctl::ComboBoxBattType, ctl::ComboBoxBattLmtChgCurrent}, true);
       s.Select(ctl::ComboBoxBattType, 0);
       // 386 is preset to 8, so item 19 of the lead-acid charge-limit list, expected as 160, is a
       // real change.
       s.Select(ctl::ComboBoxBattLmtChgCurrent, 19);
     },
     &MainForm::ButtonBattSetSendClick, {{386, 160}}, -1},
    {"ChargeCurrentInAmperesOnType6", 6, [](sim::SimUps& u) { u.SetSetting(317, 100); },
     [](Session& s) {
       Control& c = s.Ui()[ctl::ComboBoxChg];
       c.enabled = true;
       // The items are set by hand so the case does not depend on the list the type fills in; on
       // type 6 the shown amperes are written times 100, 0.5 as 50 and 12.0 as 1200.
       c.items = {"0.5", "12.0"};
       s.Select(ctl::ComboBoxChg, 0);
     },
     &MainForm::ButtonBattSetSendClick, {{317, 50}}, -1},
    {"ChargeCurrentTwelveAmperesOnType6", 6, [](sim::SimUps& u) { u.SetSetting(317, 100); },
     [](Session& s) {
       Control& c = s.Ui()[ctl::ComboBoxChg];
       c.enabled = true;
       c.items = {"0.5", "12.0"};
       s.Select(ctl::ComboBoxChg, 1);
     },
     &MainForm::ButtonBattSetSendClick, {{317, 1200}}, -1},
    {"ChargeLimitByItemOnType2", 2, [](sim::SimUps& u) { u.SetSetting(317, 10); },
     [](Session& s) {
       Control& c = s.Ui()[ctl::ComboBoxChg];
       c.enabled = true;
       // On type 2 the selected text is written as it stands: "15" becomes 15, not 1500.
       c.items = {"10", "15"};
       s.Select(ctl::ComboBoxChg, 1);
     },
     &MainForm::ButtonBattSetSendClick, {{317, 15}}, -1},
    {"UserConfigurationExample", 1,
     [](sim::SimUps& u) {
       u.SetSetting(369, 0);
       u.SetSetting(370, 0);
     },
     [](Session& s) {
       // Only bits 0 and 5 are checked, so 369 is expected as 1 + 32 = 0x0021.
       for (int bit = 0; bit < 16; ++bit) s.Ui()[CfgCodeBoxes[bit]].checked = bit == 0 || bit == 5;
       s.Select(ctl::ComboBoxDormancyLoadLevel, 2);
       s.Select(ctl::ComboBoxRotationPrt, 1);
       s.Select(ctl::ComboBoxGenInChgCurrLevel, 0);
       s.Select(ctl::ComboBoxAmbOvTmpShutdown, 1);
     },
     &MainForm::ButtonCfgCodeSetClick, {{369, 0x0021}, {370, 0x800A}}, -1},
    {"UserConfigListWithoutSelectionKeepsItsField", 1,
     [](sim::SimUps& u) {
       u.SetSetting(369, 0);
       // 7 << 3 is 56; only the dormancy list is changed, to index 2, so 370 becomes 56 | 2 = 58
       // and the rotation field keeps its 7.
       u.SetSetting(370, 7 << 3);  // rotation field out of the list's range
     },
     [](Session& s) { s.Select(ctl::ComboBoxDormancyLoadLevel, 2); },
     &MainForm::ButtonCfgCodeSetClick, {{370, (7 << 3) | 2}}, -1},
    {"DryContactWithoutSelectionKeepsItsByte", 1,
     [](sim::SimUps& u) {
       u.SetSetting(377, 0x3C01);
       u.SetSetting(378, 0);
       u.SetSetting(379, 0);
       u.SetSetting(380, 0);
     },
     [](Session& s) {
       s.Select(ctl::ComboBoxIPDry1, 2);
       // IPDry2 is left with no selection, so its byte of 377 keeps 0x3C while IPDry1 index 2 sets
       // the low byte: 0x3C01 becomes 0x3C02.
       s.Select(ctl::ComboBoxIPDry2, -1);
     },
     &MainForm::ButtonDryContactSetClick, {{377, 0x3C02}}, -1},
    {"RatedSetKeepsTheHighBitsOfTheModeNumber", 1,
     [](sim::SimUps& u) { u.SetSetting(331, 0xFC00 | 5); },
     [](Session& s) {
       s.Ui()[ctl::EditUPSModeNew].enabled = true;
       // 331 holds 0xFC00 | 5; typing 7 may change only the low part, giving 0xFC00 | 7.
       s.Type(ctl::EditUPSModeNew, "7");
     },
     &MainForm::ButtonRateSettingSendClick, {{331, 0xFC00 | 7}}, -1},
};

// Lets gtest print a case by its name in failure output instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SetButtonTable : public ::testing::TestWithParam<Case> {};

TEST_P(SetButtonTable, WritesWhatTheCaseExpects) {
  const Case& c = GetParam();
  Session s(c.upsType, c.preset);
  s.Ready();
  c.edit(s);
  const int displaysBefore = s.displays;
  const SetClickEnd end = s.ClickAndWait(c.click);
  const std::vector<PendingMessage> messages = s.Ui().TakeMessages();
  if (c.hint >= 0) {
    EXPECT_EQ(end, SetClickEnd::Refused);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, HintText[c.hint].Str(1));
    // The predicate never holds, so this runs all 6000 steps; a frame sent late would still show
    // up in Written.
    s.RunUntil([] { return false; });  // a while: nothing is sent in the meantime
    EXPECT_TRUE(s.Written().empty());
    return;
  }
  ASSERT_EQ(end, SetClickEnd::Started) << (messages.empty() ? "" : messages.front().text);
  // The comparison is ordered, so a batch that writes the right registers in another order fails
  // as well.
  EXPECT_EQ(s.Written(), c.writes);
  EXPECT_TRUE(messages.empty()) << messages.front().text;
  // Every batch ends with a read that shows the unit's values again.
  EXPECT_GT(s.displays, displaysBefore);
  // Each written register except 424 must also stand in the form's setting image with the written
  // value, as filled by the closing read.
  for (const auto& [reg, value] : c.writes) {
    if (reg != 424) {
      EXPECT_EQ(s.form.State().img.SettingImage[reg], value) << reg;
    }
  }
  // AllTaken must hold even for an empty batch, and the count of Written entries must match the
  // number of writes the unit logged.
  const WriteBatchResult& result = s.form.Link().WriteLists().LastBatch();
  EXPECT_TRUE(result.AllTaken());
  int written = 0;
  for (const WriteOutcome& o : result.entries) written += o.result == WriteResult::Written;
  EXPECT_EQ(written, static_cast<int>(c.writes.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetButtonTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Read back as kVA on the types that report VA; the write goes back in VA.
// The simulated unit as it starts holds settings that pass every page's own checks: a Set click
// with nothing changed writes nothing and warns of nothing, for every type.
TEST(SettingsWriteForm, SimulatedUnitAsShippedTakesEverySetWithoutChanges) {
  using Click = SetClickEnd (MainForm::*)();
  // All five Set buttons are clicked in turn on the same session.
  const Click clicks[] = {&MainForm::ButtonRateSettingSendClick, &MainForm::ButtonSeverSendClick,
                          &MainForm::ButtonBattSetSendClick, &MainForm::ButtonCfgCodeSetClick,
                          &MainForm::ButtonDryContactSetClick};
  for (int type = 0; type <= 8; ++type) {
    // asShipped leaves 304 as the unit starts, unlike every other session here.
    Session s(type, {}, true);
    s.Ready();
    for (std::size_t i = 0; i < std::size(clicks); ++i) {
      s.ClickAndWait(clicks[i]);
      const auto messages = s.form.Ui().TakeMessages();
      EXPECT_TRUE(messages.empty()) << "type " << type << ", Set button " << i << ": "
                                    << (messages.empty() ? "" : messages.front().text);
      std::string written;
      for (const auto& [reg, value] : s.Written()) {
        written += " " + std::to_string(reg) + "=" + std::to_string(value);
      }
      EXPECT_TRUE(written.empty()) << "type " << type << ", Set button " << i << " wrote"
                                   << written;
      // Clearing after each button keeps one button's writes from being counted against the next.
      s.ups.ClearLogs();
    }
  }
}

TEST(SettingsWriteForm, CapacityOfVaTypesIsWrittenInVa) {
  for (int type : {5, 7, 8}) {
    Session s(type, [](sim::SimUps& u) { u.SetSetting(322, 20000); });
    s.Ready();
    // 20000 in 322 is shown as 20 on types 5, 7 and 8; typing 10 must write 10000 and read back as
    // 10.
    EXPECT_EQ(s.form.State().img.SettingImage[322], 20) << type;
    s.Ui()[ctl::EditUseCabCap].enabled = true;
    s.Type(ctl::EditUseCabCap, "10");
    ASSERT_EQ(s.ClickAndWait(&MainForm::ButtonRateSettingSendClick), SetClickEnd::Started);
    EXPECT_EQ(s.Written(), (Writes{{322, 10000}})) << type;
    EXPECT_EQ(s.form.State().img.SettingImage[322], 10) << type;
    EXPECT_TRUE(s.form.Link().WriteLists().LastBatch().AllTaken()) << type;
  }
}

// A write the unit echoes but does not keep is reported with its caption, requested and read
// back value; the other entries of the batch go on.
TEST(SettingsWriteForm, RegisterThatDoesNotTakeIsReported) {
  Session s(5);
  s.Ready();
  s.Ui()[ctl::EditBattAhNew].enabled = true;
  s.Ui()[ctl::EditBoostLmt].enabled = true;
  const std::uint16_t oldAh = s.ups.Setting(312);
  ASSERT_NE(oldAh, 200);
  s.Type(ctl::EditBattAhNew, "200");
  s.Type(ctl::EditBoostLmt, "12");
  ASSERT_EQ(s.form.ButtonBattSetSendClick(), SetClickEnd::Started);
  // The unit answers the write of 312 but puts the old value back before the read.
  ASSERT_TRUE(s.RunUntil([&] { return !s.ups.Writes().empty(); }));
  s.ups.SetSetting(312, oldAh);
  ASSERT_TRUE(s.RunUntil([&] { return s.batches == 1; }));
  const WriteBatchResult& result = s.form.Link().WriteLists().LastBatch();
  const std::vector<WriteOutcome> failed = result.Failed();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].reg, 312);
  EXPECT_EQ(failed[0].result, WriteResult::NotTaken);
  EXPECT_EQ(failed[0].requested, 200);
  EXPECT_EQ(failed[0].readBack, oldAh);
  const std::vector<PendingMessage> messages = s.Ui().TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  const std::string& text = messages[0].text;
  // rfind with position 0 returns 0 only when the text begins with the title.
  EXPECT_EQ(text.rfind(WriteNotTakenTitle.Str(1), 0), 0u) << text;
  EXPECT_NE(text.find(RegisterCaption(s.Ui(), 312) + " (312): requested 200, read back " +
                      std::to_string(oldAh)),
            std::string::npos)
      << text;
  // The write of 318 took, so the report must not list it.
  EXPECT_EQ(text.find("(318)"), std::string::npos) << text;
}

TEST(SettingsWriteForm, WriteWithoutEchoIsReported) {
  Session s(5);
  s.Ready();
  // The unit stops answering function 0x10, so the write gets no echo.
  s.ups.SetUnanswered(0x10);
  s.Ui()[ctl::EditBoostLmt].enabled = true;
  // Picks 13 or 12, whichever differs from the unit's current 318, so the batch is sure to hold a
  // write.
  s.Type(ctl::EditBoostLmt, s.ups.Setting(318) == 12 ? "13" : "12");
  ASSERT_EQ(s.ClickAndWait(&MainForm::ButtonBattSetSendClick), SetClickEnd::Started);
  const std::vector<WriteOutcome> failed = s.form.Link().WriteLists().LastBatch().Failed();
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].reg, 318);
  EXPECT_EQ(failed[0].result, WriteResult::NoEcho);
  const std::vector<PendingMessage> messages = s.Ui().TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("(318): requested"), std::string::npos) << messages[0].text;
  EXPECT_NE(messages[0].text.find("no echo"), std::string::npos) << messages[0].text;
}

// The buttons are enabled while the link polls: a click in the middle of an acquisition cycle
// starts its batch; while a batch runs a second click starts nothing.
TEST(SettingsWriteForm, ClickDuringPollingStartsAndDuringABatchDoesNot) {
  Session s(5);
  s.Ready();
  // Waits for the acquisition-status state, so the click lands in the middle of a polling cycle.
  ASSERT_TRUE(s.RunUntil([&] { return s.form.Link().Sched().CommState() == kCommAcqStatus; }));
  s.Ui()[ctl::EditBoostLmt].enabled = true;
  s.Type(ctl::EditBoostLmt, s.ups.Setting(318) == 12 ? "13" : "12");
  ASSERT_EQ(s.form.ButtonBattSetSendClick(), SetClickEnd::Started);
  // The second click, from another page, returns Busy while the first batch runs and adds no
  // write; only 318 reaches the unit.
  EXPECT_EQ(s.form.ButtonCfgCodeSetClick(), SetClickEnd::Busy);
  ASSERT_TRUE(s.RunUntil([&] { return s.batches == 1; }));
  EXPECT_EQ(s.Written().size(), 1u);
  EXPECT_EQ(s.Written()[0].first, 318);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that does not exist yields an empty string rather than an error.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SettingsWriteForm, EveryBatchIsAppendedToTheAuditRecord) {
  const vixa::test::ScratchDir dir("vixa_audit");
  const std::string path = dir.File(kSettingsAuditFileName);
  Session s(5);
  // The path is set before Ready, so the first batch is already recorded there.
  s.form.settingsAuditPath = path;
  s.Ready();
  s.Ui()[ctl::EditBattAhNew].enabled = true;
  const std::uint16_t before = s.ups.Setting(312);
  // Picks 150 or 151, whichever differs from the current 312, so the first entry records a real
  // change.
  s.Type(ctl::EditBattAhNew, before == 150 ? "151" : "150");
  const int requested = before == 150 ? 151 : 150;
  ASSERT_EQ(s.ClickAndWait(&MainForm::ButtonBattSetSendClick), SetClickEnd::Started);
  const std::string first = ReadFile(path);
  ASSERT_EQ(first.rfind(AuditHeader() + "\r\n", 0), 0u) << first;
  // The caption is converted to GBK before CSV quoting, so the record holds GBK bytes; the old
  // value comes first, then the requested value twice, as requested and as read back.
  const std::string line = ",SIM1,1,5,312," + CsvField(platform::Utf8ToGbk(RegisterCaption(s.Ui(), 312))) +
                           "," + std::to_string(before) + "," + std::to_string(requested) + "," +
                           std::to_string(requested) + ",written\r\n";
  EXPECT_NE(first.find(line), std::string::npos) << first;
  // A second batch appends below; the header stays the only one.
  ASSERT_EQ(s.ClickAndWait(&MainForm::ButtonBattSetSendClick), SetClickEnd::Started);
  const std::string second = ReadFile(path);
  // The second read must begin with the whole first read: the file is appended to, never
  // rewritten.
  EXPECT_EQ(second.rfind(first, 0), 0u);
  EXPECT_GT(second.size(), first.size());
  // Searching from offset 1 skips the header at offset 0, so any later match would be a second
  // header.
  EXPECT_EQ(second.find("Time,Port", 1), std::string::npos);
  EXPECT_NE(second.find(",312,", first.size()), std::string::npos);
  EXPECT_NE(second.find("unchanged\r\n", first.size()), std::string::npos);
  unlink(path.c_str());
  // A directory in the file's place is refused: nothing is created inside or beside it.
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  ASSERT_EQ(s.ClickAndWait(&MainForm::ButtonBattSetSendClick), SetClickEnd::Started);
  struct stat st{};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  rmdir(path.c_str());
}

TEST(SettingsAudit, CaptionsWithCommasOrQuotesAreQuoted) {
  const struct {
    std::string in, out;
  } cases[] = {{"Float voltage", "Float voltage"},
               {"a,b", "\"a,b\""},
               {"say \"hi\"", "\"say \"\"hi\"\"\""},
               {"two\nlines", "\"two\nlines\""}};
  // Fields holding a comma, quote or newline are wrapped in quotes with inner quotes doubled;
  // plain text passes unchanged.
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vixa::test
