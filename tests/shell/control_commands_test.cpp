// The command buttons of the remote control page on the simulated UPS in virtual time: the exact
// 0x68 frame each one puts on the line in both framings, the toggles, the battery conditions,
// the module command values, and whether the core saw the UPS echo the command.
#include "shell/control_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "link/comm_state.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/control_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"
#include "texts/caption_texts.h"
#include "texts/module_texts.h"

namespace vixa::test {
namespace {

// The simulated port, keeping every frame the program wrote.
class RecordingPort : public sim::SimPort {
 public:
  using sim::SimPort::SimPort;
  // Records each outgoing buffer before handing it on to the simulated port, so a test can later
  // look at every frame the program wrote, in the order it wrote them.
  void Write(const Bytes& data) override {
    written.push_back(data);
    sim::SimPort::Write(data);
  }
  std::vector<Bytes> written;
};

// Formats bytes as upper-case two-digit hex, one space between bytes and none before the first;
// {0x01, 0x68} gives "01 68", the form of the rtu strings in kFrames. The four-byte buffer holds a
// space, two digits and the terminator.
std::string Hex(const Bytes& b) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < b.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", b[i]);
    out += buf;
  }
  return out;
}

// Picks out control-command frames by their function code 0x68. In RTU the code is the byte after
// the address byte; in ASCII the frame opens with ':' and two address characters, so characters 3
// and 4 spell "68". The size checks keep short frames from being indexed past their end.
bool IsCtrlFrame(const Bytes& b, bool rtu) {
  if (rtu) return b.size() >= 2 && b[1] == 0x68;
  return b.size() >= 5 && b[3] == '6' && b[4] == '8';
}

// Raw bytes as text, so an ASCII frame can be compared with its expected characters including the
// trailing CR LF.
std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Members are built in declaration order: the UPS, then the recording port on it, then the form on
// the port. The constructor sets English, a fixed clock and a cycle counter, creates the form,
// picks type 1 at 9600 and the framing, and connects.
struct Session {
  explicit Session(bool rtu, sim::FailMode fail = sim::FailMode::Normal)
      : rtu(rtu), port(ups), form(&port) {
    // Set before connecting, so the very first exchanges already see the chosen behaviour.
    ups.SetFailMode(fail);
    form.State().LanguageIndex = kLangEn;
    // A constant clock gives every run the same time-dependent output.
    form.nowSeconds = [] { return 1.7e9; };
    form.onCycleEnded = [this] { ++cycles; };
    form.Create();
    UiModel& ui = form.Ui();
    // The type list's index is the type plus one.
    ui[ctl::ComboBoxUpsType].itemIndex = 2;  // type 1
    ui[ctl::ComboBox1].itemIndex = 3;        // 9600
    // Index 1 picks RTU framing and 0 picks ASCII; IsCtrlFrame and the expected frames depend on
    // this choice.
    ui[ctl::ComboBoxProto].itemIndex = rtu ? 1 : 0;
    ui[ctl::ComboBox2].caption = sim::SimPort::kDefaultName;
    form.ButtonConnectClick();
  }
  // Checks the predicate, then advances virtual time by 50 and lets the form handle what arrived,
  // for at most 6000 steps; the last check counts a condition met in the final step. With a
  // predicate that is always false it serves as a fixed wait.
  template <typename Pred>
  bool RunUntil(Pred pred) {
    for (int i = 0; i < 6000; ++i) {
      if (pred()) return true;
      port.Advance(50);
      form.PumpAndTick();
    }
    return pred();
  }
  // Waits for a first full acquisition cycle, so commands are clicked only after the images have
  // been filled once.
  void Ready() { ASSERT_TRUE(RunUntil([&] { return cycles >= 1; })); }
  // Battery connected, not testing, no battery fault, in the program's status image.
  void BatteryReadyNow(bool ready = true) {
    // Writes the program's own status image, not the simulated UPS: 83 = 1 means connected, 98 = 0
    // means no test running, 100 = 0 means no battery fault, the combination BatteryReady accepts.
    StatusImageT& sts = form.State().img.StatusImage;
    sts[83] = 1;
    sts[98] = ready ? 0 : 1;
    sts[100] = 0;
  }
  // Clicks and, when the slot was armed, waits for the reply step.
  CtrlClickEnd Click(const char* button) {
    // Only a Sent click is followed up: the link must be in the control-command state with the
    // mute and module buttons disabled, then the completed count must rise and the link return to
    // idle. Any other outcome returns at once, since nothing was armed.
    const int before = form.Link().CtrlCmd().Completed();
    const CtrlClickEnd end = form.ControlCommandClick(button);
    if (end == CtrlClickEnd::Sent) {
      EXPECT_EQ(form.Link().Sched().CommState(), kCommCtrlCmd);
      EXPECT_FALSE(form.Ui().Get(ctl::SpeedButtonMuteOn).enabled);
      EXPECT_FALSE(form.Ui().Get(ctl::ButtonModOnOffDone).enabled);
      EXPECT_TRUE(RunUntil([&] { return form.Link().CtrlCmd().Completed() > before; }));
      EXPECT_EQ(form.Link().Sched().CommState(), kCommIdle);
    }
    return end;
  }
  // Keeps only the 0x68 frames, so the acquisition reads written between clicks do not change the
  // counts.
  std::vector<Bytes> CtrlFrames() const {
    std::vector<Bytes> out;
    for (const Bytes& b : port.written)
      if (IsCtrlFrame(b, rtu)) out.push_back(b);
    return out;
  }

  bool rtu;
  sim::SimUps ups;
  RecordingPort port;
  MainForm form;
  int cycles = 0;
};

struct FrameCase {
  const char* button;
  const char* rtu;    // bytes in hex
  const char* ascii;  // characters before CR LF
};

// Address 1. Checksums worked out apart from the program's codec.
const FrameCase kFrames[] = {
    {ctl::SpeedButtonMuteOn, "01 68 01 61 00 01 02 00 FF F8 23", ":0168016100010200FF33"},
    {ctl::SpeedButtonFaultClr, "01 68 01 5F 00 01 02 00 FF FC FD", ":0168015F00010200FF35"},
    {ctl::SpeedButtonHisClr, "01 68 01 60 00 01 02 00 FF F9 F2", ":0168016000010200FF34"},
    {ctl::SpeedButtonTxByp, "01 68 01 62 00 01 02 00 FF F8 10", ":0168016200010200FF32"},
    {ctl::SpeedButtonBattClr, "01 68 01 60 00 01 02 FF 00 F8 42", ":01680160000102FF0034"},
    {ctl::SpeedButtonDustProofNetTimeClr, "01 68 01 60 00 01 02 00 33 F9 A7",
     ":01680160000102003300"},
    {ctl::SpeedButtonBypFanTimeClr, "01 68 01 60 00 01 02 00 11 79 BE", ":01680160000102001122"},
    {ctl::SpeedButtonAllClr, "01 68 01 60 00 01 02 FF FF B8 02", ":01680160000102FFFF35"},
    {ctl::SpeedButtonBattTest, "01 68 01 63 00 01 02 00 0F F9 85", ":01680163000102000F21"},
    {ctl::SpeedButtonBattMaint, "01 68 01 63 00 01 02 00 F0 B9 C5", ":0168016300010200F040"},
    {ctl::SpeedButtonManualBoost, "01 68 01 63 00 01 02 0F 00 BC 71", ":016801630001020F0021"},
    {ctl::SpeedButtonManualFloat, "01 68 01 63 00 01 02 F0 00 FD 81", ":01680163000102F00040"},
    {ctl::SpeedButtonStopTest, "01 68 01 63 00 01 02 00 00 B9 81", ":01680163000102000030"},
    {ctl::SpeedButtonMuteOn, "01 68 01 61 00 01 02 00 00 B8 63", ":01680161000102000032"},
    {ctl::ButtonModOnOffDone, "01 68 01 64 00 01 02 03 02 39 07", ":0168016400010203022A"},
};

// Each framing gets a fresh session. Module 3 with "Invertor OFF" feeds the module button, and the
// battery state is set again before every click so the battery buttons pass their check.
TEST(ControlCommandsTest, EveryButtonPutsItsExactFrameOnTheLineInBothFramings) {
  for (bool rtu : {true, false}) {
    Session s(rtu);
    s.Ready();
    UiModel& ui = s.form.Ui();
    ui[ctl::ComboBoxModID].caption = "3";
    ui[ctl::ComboBoxModAction].caption = "Invertor OFF";
    // The mute button appears twice because it toggles: the first click sends 00 FF and the second
    // 00 00.
    for (const FrameCase& c : kFrames) {
      s.BatteryReadyNow();
      const std::size_t before = s.CtrlFrames().size();
      ASSERT_EQ(s.Click(c.button), CtrlClickEnd::Sent) << c.button;
      const std::vector<Bytes> frames = s.CtrlFrames();
      // Each click must add exactly one control frame.
      ASSERT_EQ(frames.size(), before + 1) << c.button << " rtu " << rtu;
      if (rtu) {
        EXPECT_EQ(Hex(frames.back()), c.rtu) << c.button;
      } else {
        EXPECT_EQ(Text(frames.back()), std::string(c.ascii) + "\r\n") << c.button;
      }
      // The simulated UPS must have echoed every command back.
      EXPECT_TRUE(s.form.Link().CtrlCmd().LastEchoed()) << c.button << " rtu " << rtu;
    }
    // No button in the run raises a message.
    EXPECT_TRUE(ui.Messages().empty());
  }
}

// Each mute click flips the label between the mute text and its second text, and sends 0x00FF when
// muting and 0 when unmuting.
TEST(ControlCommandsTest, TogglesFlipTheirCaptionAndValueAtEveryClick) {
  Session s(true);
  s.Ready();
  UiModel& ui = s.form.Ui();
  const std::string mute(TwoStateText(TwoState::Mute, kLangEn, 0));
  const std::string escMute(TwoStateText(TwoState::Mute, kLangEn, 1));
  ASSERT_EQ(ui.Get(ctl::LabelMuteOn).caption, mute);
  const struct {
    std::string after;
    std::uint16_t value;
    bool muted;
  } steps[] = {{escMute, 0x00FF, true}, {mute, 0, false}, {escMute, 0x00FF, true}};
  for (const auto& st : steps) {
    s.ups.ClearLogs();
    ASSERT_EQ(s.Click(ctl::SpeedButtonMuteOn), CtrlClickEnd::Sent);
    EXPECT_EQ(ui.Get(ctl::LabelMuteOn).caption, st.after);
    ASSERT_EQ(s.ups.Commands().size(), 1u);
    EXPECT_EQ(s.ups.Commands()[0].reg, kRegMute);
    EXPECT_EQ(s.ups.Commands()[0].value, st.value);
  }

  // Bypass: the caption flips and holds against the periodic refresh for 150 ticks.
  const std::string byp(TwoStateText(TwoState::ManualBypass, kLangEn, 0));
  const std::string escByp(TwoStateText(TwoState::ManualBypass, kLangEn, 1));
  ui[ctl::LabelTxByp].caption = byp;
  // Clicked directly rather than through Click, so the label and tick counter can be checked at
  // once, before any virtual time passes.
  s.ups.ClearLogs();
  ASSERT_EQ(s.form.ControlCommandClick(ctl::SpeedButtonTxByp), CtrlClickEnd::Sent);
  EXPECT_EQ(ui.Get(ctl::LabelTxByp).caption, escByp);
  // The hold counter starts at 1 right at the click.
  EXPECT_EQ(s.form.Link().Sched().LabelTicks(), 1);
  // Waits until the command has completed and the UPS logged it, since Click's own wait was not
  // used.
  ASSERT_TRUE(s.RunUntil([&] { return s.form.Link().CtrlCmd().Completed() > 0 &&
                                      !s.ups.Commands().empty(); }));
  EXPECT_EQ(s.ups.Commands()[0].value, 0x00FF);
  // The second bypass click sends 0 and restores the first caption.
  ASSERT_EQ(s.Click(ctl::SpeedButtonTxByp), CtrlClickEnd::Sent);
  EXPECT_EQ(ui.Get(ctl::LabelTxByp).caption, byp);
  EXPECT_EQ(s.ups.Commands().back().value, 0);

  // A caption that is neither bypass text forms no value and sends nothing.
  ui[ctl::LabelTxByp].caption = "?";
  const std::size_t sent = s.ups.Commands().size();
  EXPECT_EQ(s.form.ControlCommandClick(ctl::SpeedButtonTxByp), CtrlClickEnd::CaptionUnknown);
  EXPECT_EQ(ui.Get(ctl::LabelTxByp).caption, "?");
  EXPECT_EQ(s.form.Link().Sched().CommState(), kCommIdle);
  // A full run with no stop condition confirms that nothing is sent later either.
  s.RunUntil([&] { return false; });
  EXPECT_EQ(s.ups.Commands().size(), sent);
}

// Only a status 83 of exactly 1 counts as connected: 2 is refused as well as 0.
TEST(ControlCommandsTest, BatteryReadyNeedsConnectedAndNeitherStatus98Nor100) {
  const struct {
    std::uint16_t s83, s98, s100;
    bool ready;
  } cases[] = {{1, 0, 0, true}, {0, 0, 0, false}, {2, 0, 0, false}, {1, 1, 0, false},
               {1, 0, 1, false}, {1, 1, 1, false}};
  for (const auto& c : cases) {
    StatusImageT sts;
    sts.Clear();
    sts[83] = c.s83;
    sts[98] = c.s98;
    sts[100] = c.s100;
    EXPECT_EQ(BatteryReady(sts), c.ready) << c.s83 << c.s98 << c.s100;
  }
}

TEST(ControlCommandsTest, BatteryButtonsSendNothingUnlessTheirConditionHolds) {
  Session s(true);
  s.Ready();
  StatusImageT& sts = s.form.State().img.StatusImage;
  s.ups.ClearLogs();
  // With a test running each of these four is refused before anything is armed, and the link stays
  // idle.
  for (const char* b : {ctl::SpeedButtonBattTest, ctl::SpeedButtonBattMaint,
                        ctl::SpeedButtonManualBoost, ctl::SpeedButtonManualFloat}) {
    s.BatteryReadyNow(false);  // a test running
    EXPECT_EQ(s.form.ControlCommandClick(b), CtrlClickEnd::BatteryNotReady) << b;
    EXPECT_EQ(s.form.Link().Sched().CommState(), kCommIdle) << b;
  }
  // Stop test needs only the battery connected.
  sts[83] = 0;
  EXPECT_EQ(s.form.ControlCommandClick(ctl::SpeedButtonStopTest), CtrlClickEnd::BatteryNotReady);
  s.RunUntil([&] { return false; });
  EXPECT_TRUE(s.ups.Commands().empty());
  s.BatteryReadyNow(false);
  EXPECT_EQ(s.Click(ctl::SpeedButtonStopTest), CtrlClickEnd::Sent);
  ASSERT_EQ(s.ups.Commands().size(), 1u);
  EXPECT_EQ(s.ups.Commands()[0].value, 0);
  EXPECT_TRUE(s.form.Ui().Messages().empty());
}

// The high byte is the module number, or 0x7F for the all text of the window's language; "12" with
// action 8 gives 0x0C08, "30" with action 3 gives 0x1E03. Action 9 gives 0x7F in the low byte, and
// an unknown action text gives 0. An empty module text, one with a non-digit, or another
// language's all text gives no value.
TEST(ControlCommandsTest, ModuleCommandValues) {
  const std::string all = AllModulesText.Str(kLangEn);
  const struct {
    int lang;
    std::string module;
    int action;  // index into ModActionNames, -1 for a text that is none of them
    int value;   // -1: no command
  } cases[] = {
      {kLangEn, "3", 2, 0x0302},
      {kLangEn, all, 4, 0x7F04},
      {kLangEn, all, 9, 0x7F7F},
      {kLangEn, "12", 8, 0x0C08},
      {kLangEn, "1", -1, 0x0100},
      {kLangCn, std::string(AllModulesText[kLangCn]), 9, 0x7F7F},
      {kLangCht, "30", 3, 0x1E03},
      // The all text of another language is no number.
      {kLangEn, std::string(AllModulesText[kLangCn]), 2, -1},
      {kLangEn, "", 2, -1},
      {kLangEn, "3a", 2, -1},
  };
  for (const auto& c : cases) {
    // "x" matches no action name.
    const std::string action =
        c.action < 0 ? "x" : ModActionNames[static_cast<std::size_t>(c.action)].Str(c.lang);
    const std::optional<std::uint16_t> v = ModuleCommandValue(c.module, action, c.lang);
    if (c.value < 0) {
      EXPECT_FALSE(v.has_value()) << c.module;
    } else {
      ASSERT_TRUE(v.has_value()) << c.module;
      EXPECT_EQ(*v, c.value) << c.module << " / " << action;
    }
  }
}

// An empty module text reports once and stays idle; module 12 with action 8 then sends 0x0C08 to
// the module command register.
TEST(ControlCommandsTest, ModuleButtonWithoutAModuleReportsAndSendsNothing) {
  Session s(true);
  s.Ready();
  UiModel& ui = s.form.Ui();
  ui.TakeMessages();
  ui[ctl::ComboBoxModID].caption = "";
  ui[ctl::ComboBoxModAction].caption = "Invertor ON";
  s.ups.ClearLogs();
  EXPECT_EQ(s.form.ControlCommandClick(ctl::ButtonModOnOffDone), CtrlClickEnd::NoModule);
  EXPECT_EQ(s.form.Link().Sched().CommState(), kCommIdle);
  EXPECT_EQ(ui.TakeMessages().size(), 1u);
  ui[ctl::ComboBoxModID].caption = "12";
  ui[ctl::ComboBoxModAction].caption = ModActionNames[8].Str(kLangEn);
  EXPECT_EQ(s.Click(ctl::ButtonModOnOffDone), CtrlClickEnd::Sent);
  ASSERT_EQ(s.ups.Commands().size(), 1u);
  EXPECT_EQ(s.ups.Commands()[0].reg, kRegModuleCmd);
  EXPECT_EQ(s.ups.Commands()[0].value, 0x0C08);
}

// The question before a command that cannot be taken back names the command and the module in
// the language of the window; other commands, and a click that would arm nothing, ask nothing.
TEST(ControlCommandsTest, CommandsThatCannotBeTakenBackHaveTheirQuestion) {
  Session s(true);
  s.Ready();
  UiModel& ui = s.form.Ui();
  AppState& st = s.form.State();
  struct Case {
    int lang;
    const char* button;
    std::string module;
    int action;               // module command only
    std::string title, text;  // empty text: no question
  };
  const Case cases[] = {
      {kLangEn, ctl::SpeedButtonHisClr, "", -1, "Clear History",
       "Clear the UPS's history log? This cannot be undone."},
      {kLangCn, ctl::SpeedButtonHisClr, "", -1, "历史清除", "清除UPS的历史记录？此操作无法撤销。"},
      {kLangCht, ctl::SpeedButtonAllClr, "", -1, "全部清除",
       "清除UPS的全部記錄（歷史記錄、電池歷史資料及各項使用時間）？此操作無法撤銷。"},
      {kLangEn, ctl::ButtonModOnOffDone, "3", 0, "Rectifier OFF",
       "Switch off the rectifier of module 3?"},
      {kLangCn, ctl::ButtonModOnOffDone, "2", 2, "关闭逆变", "关闭2号模块的逆变？"},
      {kLangEn, ctl::ButtonModOnOffDone, "All", 9, "Reset All History Data",
       "Clear all history data of all modules? This cannot be undone."},
      {kLangCht, ctl::ButtonModOnOffDone, "5", 9, "清除全部歷史數據",
       "清除5號模組的全部歷史數據？此操作無法撤銷。"},
      {kLangEn, ctl::ButtonModOnOffDone, "3", 3, "", ""},  // Invertor ON
      {kLangEn, ctl::ButtonModOnOffDone, "", 0, "", ""},   // no module: nothing armed
      {kLangEn, ctl::SpeedButtonFaultClr, "", -1, "", ""},
      {kLangEn, ctl::SpeedButtonBattClr, "", -1, "", ""},
      {kLangEn, ctl::SpeedButtonMuteOn, "", -1, "", ""},
  };
  // Each case switches the language and re-runs the page text setup, so the captions read back are
  // in that language; "All" stands for that language's all text. The title is checked only where a
  // question is expected.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + c.module + " " + std::to_string(c.action));
    st.LanguageIndex = c.lang;
    ControlPageTextInit(st);
    ui[ctl::ComboBoxModID].caption = c.module == "All" ? AllModulesText.Str(c.lang) : c.module;
    if (c.action >= 0) {
      ui[ctl::ComboBoxModAction].caption =
          ModActionNames[static_cast<std::size_t>(c.action)].Str(c.lang);
    }
    const CtrlCmdQuestion q = CtrlCmdConfirmQuestion(st, c.button);
    EXPECT_EQ(q.text, c.text);
    if (!c.text.empty()) {
      EXPECT_EQ(q.title, c.title);
    }
  }
  // With the port closed the click arms nothing, so nothing is asked.
  st.LanguageIndex = kLangEn;
  ControlPageTextInit(st);
  // The second connect click closes the port, as the assertion confirms.
  s.form.ButtonConnectClick();
  ASSERT_FALSE(st.PortOpen());
  EXPECT_TRUE(CtrlCmdConfirmQuestion(st, ctl::SpeedButtonAllClr).text.empty());
}

// Click still returns Sent and the slot completes once, ending idle, but without an echo.
TEST(ControlCommandsTest, ASilentUpsLeavesTheCommandUnechoedAndTheSlotFree) {
  Session s(true);
  s.Ready();
  s.ups.SetFailMode(sim::FailMode::Silent);
  EXPECT_EQ(s.Click(ctl::SpeedButtonFaultClr), CtrlClickEnd::Sent);
  EXPECT_FALSE(s.form.Link().CtrlCmd().LastEchoed());
  EXPECT_EQ(s.form.Link().CtrlCmd().Completed(), 1);
}

// Built on a bare AppState with no form: the module group is shown for types 0 and 1 and hidden
// for types 2 to 8.
TEST(ControlCommandsTest, ModuleGroupShownForTypes0And1Only) {
  for (int type = 0; type <= 8; ++type) {
    AppState s;
    s.UpsType = type;
    ControlPageTextInit(s);
    EXPECT_EQ(s.ui.Get(ctl::GroupBoxModOnOff).visible, type <= 1) << type;
  }
}

// A pick-only list changes its index: the chosen item becomes the text the command takes.
TEST(ControlCommandsTest, ModuleCommandTakesTheItemsChosenInTheLists) {
  Session s(true);
  // Bits 0 and 11 are set, giving modules 1 and 12; set before Ready so the first cycle sees them.
  s.ups.SetModuleMask(0x0801);  // modules 1 and 12
  s.Ready();
  UiModel& ui = s.form.Ui();
  ui[ctl::ComboBoxModID].items = {"1", "12"};
  ui[ctl::ComboBoxModID].caption = "1";
  ui[ctl::ComboBoxModID].itemIndex = 1;
  // The change handler copies item 1, "12", into the caption the command reads.
  s.form.ComboBoxModIDChange();
  EXPECT_EQ(ui.Get(ctl::ComboBoxModID).caption, "12");
  // A module number offers every action.
  ASSERT_EQ(ui.Get(ctl::ComboBoxModAction).items.size(), static_cast<std::size_t>(kModActionCount));
  ui[ctl::ComboBoxModAction].itemIndex = 8;
  s.form.ComboBoxModActionChange();
  EXPECT_EQ(ui.Get(ctl::ComboBoxModAction).caption, ModActionNames[8].Str(kLangEn));
  s.ups.ClearLogs();
  EXPECT_EQ(s.Click(ctl::ButtonModOnOffDone), CtrlClickEnd::Sent);
  ASSERT_EQ(s.ups.Commands().size(), 1u);
  EXPECT_EQ(s.ups.Commands()[0].value, 0x0C08);
}

// Indexing text by the language constant puts Chinese at kLangCn, English at kLangEn and
// traditional Chinese at kLangCht.
TEST(ControlCommandsTest, TextInitCaptionsEveryCommandLabelAndGroupInEachLanguage) {
  const struct {
    const char* control;
    const char* text[3];
  } cases[] = {
      {ctl::LabelFaultClr, {"故障清除", "Clear Faults", "故障清除"}},
      {ctl::LabelBattClr, {"电池历史数据清除", "Clear Battery History", "電池歷史資料清除"}},
      {ctl::LabelStopTest, {"终止测试", "Stop Test", "終止測試"}},
      {ctl::LabelManualFloat, {"手动浮充", "Manual Float Charge", "手動浮充"}},
      {ctl::ButtonModOnOffDone, {"执行", "Execute", "執行"}},
      {ctl::GroupBoxFuncKey, {"功能按键", "Function Keys", "功能按鍵"}},
      {ctl::GroupBoxTestCmd, {"测试命令", "Test Commands", "測試命令"}},
      {ctl::GroupBoxModOnOff, {"模块操作命令", "Module Commands", "模組操作命令"}},
      {ctl::LabelMuteOn, {"告警消音", "Mute", "告警消音"}},
  };
  for (int lang : {kLangCn, kLangEn, kLangCht}) {
    AppState s;
    s.LanguageIndex = lang;
    ControlPageTextInit(s);
    for (const auto& c : cases)
      EXPECT_EQ(s.ui.Get(c.control).caption, c.text[lang]) << c.control << " " << lang;
  }
}

// The form is created but never connected: a known button gives PortClosed, an unknown name gives
// UnknownButton, and the port records no bytes at all.
TEST(ControlCommandsTest, ClosedPortOrUnknownButtonSendNothing) {
  sim::SimUps ups;
  RecordingPort port(ups);
  MainForm form(&port);
  form.Create();
  EXPECT_EQ(form.ControlCommandClick(ctl::SpeedButtonFaultClr), CtrlClickEnd::PortClosed);
  EXPECT_EQ(form.ControlCommandClick("SpeedButtonNone"), CtrlClickEnd::UnknownButton);
  EXPECT_TRUE(port.written.empty());
}

}  // namespace
}  // namespace vixa::test
