/*
 * Maps each command button of the remote control page to a register and a value, and turns a click
 * into one armed control command on the link. CtrlCmdClick looks the button up in the table,
 * checks the port and the condition of the button's kind against the status image or the page
 * captions, forms the value and calls StartCtrlCmd. The two toggles take their value from their
 * label's caption and flip it, so that caption is the only state kept between clicks.
 * CtrlCmdToggleTo sets the caption first to choose the value, and CtrlCmdConfirmQuestion forms the
 * module value the same way a click would.
 */
#include "shell/control_commands.h"

#include <charconv>

#include "model/controls/control_controls.h"
#include "texts/caption_texts.h"
#include "texts/command_confirm_texts.h"
#include "texts/module_texts.h"
#include "texts/service_page_texts.h"

namespace vixa {

namespace {

// One row per button, and lookups stop at the first row whose button name matches. Several rows
// share kRegRecordClear or kRegBatteryCmd and differ only in value. The value field is ignored for
// the toggles and the module command, whose values are formed at click time.
constexpr CtrlButton kButtons[] = {
    {ctl::SpeedButtonMuteOn, ctl::LabelMuteOn, kRegMute, 0, CmdKind::MuteToggle,
     {"告警消音", "Mute", "告警消音"}},
    {ctl::SpeedButtonFaultClr, ctl::LabelFaultClr, kRegFaultClear, 0x00FF, CmdKind::Fixed,
     {"故障清除", "Clear Faults", "故障清除"}},
    {ctl::SpeedButtonHisClr, ctl::LabelHisClr, kRegRecordClear, 0x00FF, CmdKind::Fixed,
     {"历史清除", "Clear History", "歷史清除"}},
    {ctl::SpeedButtonTxByp, ctl::LabelTxByp, kRegManualBypass, 0, CmdKind::BypassToggle,
     {"手动切旁路", "Manual Transfer to Bypass", "手動切旁路"}},
    {ctl::SpeedButtonBattClr, ctl::LabelBattClr, kRegRecordClear, 0xFF00, CmdKind::Fixed,
     {"电池历史数据清除", "Clear Battery History", "電池歷史資料清除"}},
    {ctl::SpeedButtonDustProofNetTimeClr, ctl::LabelDustProofNetTimeClr, kRegRecordClear, 0x0033,
     CmdKind::Fixed, {"防尘网使用时间清除", "Reset Dust Filter Time", "防塵網使用時間清除"}},
    {ctl::SpeedButtonBypFanTimeClr, ctl::LabelBypFanTimeClr, kRegRecordClear, 0x0011,
     CmdKind::Fixed, {"旁路风扇时间清除", "Reset Bypass Fan Time", "旁路風扇時間清除"}},
    {ctl::SpeedButtonAllClr, ctl::LabelAllClr, kRegRecordClear, 0xFFFF, CmdKind::Fixed,
     {"全部清除", "Clear All", "全部清除"}},
    {ctl::SpeedButtonBattTest, ctl::LabelBattTest, kRegBatteryCmd, 0x000F, CmdKind::BatteryReady,
     {"电池自检", "Battery Self-Test", "電池自檢"}},
    {ctl::SpeedButtonBattMaint, ctl::LabelBattMaint, kRegBatteryCmd, 0x00F0, CmdKind::BatteryReady,
     {"电池维护", "Battery Maintenance Discharge", "電池維護"}},
    {ctl::SpeedButtonManualBoost, ctl::LabelManualBoost, kRegBatteryCmd, 0x0F00,
     CmdKind::BatteryReady, {"手动均充", "Manual Boost Charge", "手動均充"}},
    {ctl::SpeedButtonManualFloat, ctl::LabelManualFloat, kRegBatteryCmd, 0xF000,
     CmdKind::BatteryReady, {"手动浮充", "Manual Float Charge", "手動浮充"}},
    {ctl::SpeedButtonStopTest, ctl::LabelStopTest, kRegBatteryCmd, 0x0000, CmdKind::StopTest,
     {"终止测试", "Stop Test", "終止測試"}},
    {ctl::ButtonModOnOffDone, ctl::ButtonModOnOffDone, kRegModuleCmd, 0, CmdKind::Module,
     {"执行", "Execute", "執行"}},
};

// Flips a two-state caption and returns the value for the state shown before the flip. The idle
// text (index 0) becomes the active text and sends 0x00FF; any other caption becomes the idle text
// and sends 0.
std::uint16_t Toggle(Control& label, TwoState which, int lang) {
  const bool idle = label.caption == TwoStateText(which, lang, 0);
  label.caption = std::string(TwoStateText(which, lang, idle ? 1 : 0));
  return idle ? 0x00FF : 0;
}

}  // namespace

std::span<const CtrlButton> CtrlButtons() { return kButtons; }

const CtrlButton* FindCtrlButton(std::string_view button) {
  for (const CtrlButton& b : kButtons)
    if (button == b.button) return &b;
  return nullptr;
}

bool BatteryReady(const StatusImageT& sts) {
  return sts[83] == 1 && sts[98] == 0 && sts[100] == 0;
}

// Packs the module number into the high byte and the action index into the low byte: module 3 with
// the action at index 2 gives 3 * 256 + 2 = 770. The all-modules text and the last action name
// both map to kAllModulesCode, so all modules with the first action gives 127 * 256 = 32512.
std::optional<std::uint16_t> ModuleCommandValue(std::string_view moduleText,
                                                std::string_view actionText, int lang) {
  int module = 0;
  if (moduleText == AllModulesText[lang]) {
    module = kAllModulesCode;
  } else {
    const char* end = moduleText.data() + moduleText.size();
    // from_chars must consume the whole text, so a trailing character, as in "12a", leaves ptr
    // short of end and the text is refused.
    const auto [ptr, ec] = std::from_chars(moduleText.data(), end, module);
    if (moduleText.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  }
  int action = 0;
  if (actionText == ModActionNames[kModActionCount - 1][lang]) {
    action = kAllModulesCode;
  } else {
    for (int i = 0; i < kModActionCount - 1; ++i) {
      if (actionText == ModActionNames[static_cast<std::size_t>(i)][lang]) {
        action = i;
        break;
      }
    }
  }
  return static_cast<std::uint16_t>(module * 256 + action);
}

CtrlClickEnd CtrlCmdClick(AppState& s, MonitorLink& link, std::string_view button) {
  const CtrlButton* b = FindCtrlButton(button);
  if (b == nullptr) return CtrlClickEnd::UnknownButton;
  // The port is checked after the lookup, so an unknown name reports UnknownButton even with the
  // port closed. It is also checked before any caption is flipped, so a closed port leaves the
  // toggles as they were.
  if (!s.PortOpen()) return CtrlClickEnd::PortClosed;
  const int lang = s.LanguageIndex;
  std::uint16_t value = b->value;
  switch (b->kind) {
    case CmdKind::Fixed:
      break;
    case CmdKind::BatteryReady:
      if (!BatteryReady(s.img.StatusImage)) return CtrlClickEnd::BatteryNotReady;
      break;
    case CmdKind::StopTest:
      // Stop Test asks only for the battery connection of status 83, not the two further
      // conditions of BatteryReady.
      if (s.img.StatusImage[83] != 1) return CtrlClickEnd::BatteryNotReady;
      break;
    case CmdKind::MuteToggle:
      // The mute caption is not checked first: any text other than its idle one counts as active
      // and sends 0.
      value = Toggle(s.ui[ctl::LabelMuteOn], TwoState::Mute, lang);
      break;
    case CmdKind::BypassToggle: {
      // A caption that is neither bypass text (the form's own, before the first refresh) forms
      // no value, and nothing is sent.
      Control& label = s.ui[ctl::LabelTxByp];
      if (label.caption != TwoStateText(TwoState::ManualBypass, lang, 0) &&
          label.caption != TwoStateText(TwoState::ManualBypass, lang, 1))
        return CtrlClickEnd::CaptionUnknown;
      value = Toggle(label, TwoState::ManualBypass, lang);
      link.Sched().RestartLabelTicks();
      break;
    }
    case CmdKind::Module: {
      const std::string moduleText = s.ui.Get(ctl::ComboBoxModID).caption;
      const std::optional<std::uint16_t> v =
          ModuleCommandValue(moduleText, s.ui.Get(ctl::ComboBoxModAction).caption, lang);
      if (!v) {
        s.ui.ShowMessage("'" + moduleText + "' is not a valid integer value");
        return CtrlClickEnd::NoModule;
      }
      value = *v;
      break;
    }
  }
  // Every path that gets here has passed its check, and the toggle captions are already flipped to
  // show the state just requested.
  link.StartCtrlCmd(b->reg, value);
  return CtrlClickEnd::Sent;
}

CtrlClickEnd CtrlCmdToggleTo(AppState& s, MonitorLink& link, std::string_view button, bool on) {
  const CtrlButton* b = FindCtrlButton(button);
  if (b == nullptr || (b->kind != CmdKind::MuteToggle && b->kind != CmdKind::BypassToggle))
    return CtrlClickEnd::UnknownButton;
  if (!s.PortOpen()) return CtrlClickEnd::PortClosed;
  const TwoState which = b->kind == CmdKind::MuteToggle ? TwoState::Mute : TwoState::ManualBypass;
  // The idle caption sends 0x00FF, the active one 0.
  s.ui[b->label].caption = std::string(TwoStateText(which, s.LanguageIndex, on ? 0 : 1));
  return CtrlCmdClick(s, link, button);
}

bool ManualBypassShown(const StatusImageT& sts) { return sts[81] == 2; }

namespace {

// The module action index of `text` in language `lang`; -1 when none.
int ActionIndexOf(std::string_view text, int lang) {
  for (int i = 0; i < kModActionCount; ++i)
    if (text == ModActionNames[static_cast<std::size_t>(i)][lang]) return i;
  return -1;
}

constexpr int kActionRectifierOff = 0;
constexpr int kActionInvertorOff = 2;
// The last action is index kModActionCount - 1 here, although its place in the module value holds
// kAllModulesCode.
constexpr int kActionResetHistory = kModActionCount - 1;

std::string Replaced(std::string text, std::string_view key, std::string_view by) {
  const std::size_t at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), by);
  return text;
}

}  // namespace

bool CtrlCmdNeedsConfirm(std::string_view button, int action) {
  // Non-module callers pass -1 as `action`, which matches none of the action indices below.
  if (button == ctl::SpeedButtonHisClr || button == ctl::SpeedButtonAllClr) return true;
  return button == ctl::ButtonModOnOffDone &&
         (action == kActionRectifierOff || action == kActionInvertorOff ||
          action == kActionResetHistory);
}

CtrlCmdQuestion CtrlCmdConfirmQuestion(const AppState& s, std::string_view button) {
  const CtrlButton* b = FindCtrlButton(button);
  if (b == nullptr || !s.PortOpen()) return {};
  const int lang = s.LanguageIndex;
  if (b->kind != CmdKind::Module) {
    if (!CtrlCmdNeedsConfirm(button, -1)) return {};
    const LocalText& text =
        button == ctl::SpeedButtonAllClr ? ConfirmClearAllText : ConfirmClearHistoryText;
    return {s.ui.Get(b->label).caption, text.Str(lang)};
  }
  const std::string moduleText = s.ui.Get(ctl::ComboBoxModID).caption;
  const std::string actionText = s.ui.Get(ctl::ComboBoxModAction).caption;
  // The module value as the click forms it: no number, no command and no question.
  const std::optional<std::uint16_t> value = ModuleCommandValue(moduleText, actionText, lang);
  // The index is looked up separately from the value because, for the last action, the value holds
  // kAllModulesCode rather than the list index.
  const int action = ActionIndexOf(actionText, lang);
  if (!value || !CtrlCmdNeedsConfirm(button, action)) return {};
  // The module is the value's high byte, since action indices stay below 256: 770 >> 8 = 3.
  const int module = *value >> 8;
  const std::string target = module == kAllModulesCode ? AllModulesTargetText.Str(lang)
                                                       : Replaced(ModuleTargetText.Str(lang), "{n}",
                                                                  std::to_string(module));
  const LocalText& text = action == kActionRectifierOff  ? ConfirmRectifierOffText
                          : action == kActionInvertorOff ? ConfirmInvertorOffText
                                                         : ConfirmResetHistoryText;
  return {actionText, Replaced(text.Str(lang), "{module}", target)};
}

void ControlPageTextInit(AppState& s) {
  const int lang = s.LanguageIndex;
  // The toggle labels are skipped by the button loop and set to their idle texts below, so a first
  // click on mute sends 0x00FF.
  for (const ControlText& t : ControlPageTexts) s.ui[t.control].caption = t.text.Str(lang);
  // The caption labels of the plain command buttons, and the module command's button.
  for (const CtrlButton& b : kButtons)
    if (b.kind != CmdKind::MuteToggle && b.kind != CmdKind::BypassToggle)
      s.ui[b.label].caption = b.caption.Str(lang);
  s.ui[ctl::LabelMuteOn].caption = std::string(TwoStateText(TwoState::Mute, lang, 0));
  // Only the modular types 0 and 1 take module commands.
  s.ui[ctl::GroupBoxModOnOff].visible = s.UpsType == 0 || s.UpsType == 1;
  // Until the periodic refresh first runs, the bypass caption is the idle text of the language.
  s.ui[ctl::LabelTxByp].caption = std::string(TwoStateText(TwoState::ManualBypass, lang, 0));
}

}  // namespace vixa
