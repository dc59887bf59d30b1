// The command buttons of the remote control page. Each click arms the link's control-command
// slot with one register and one value; the reply step runs later on the scheduler.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "link/app_state.h"
#include "link/monitor_link.h"
#include "texts/local_text.h"

namespace vixa {

// Command registers.
inline constexpr std::uint16_t kRegFaultClear = 351;
inline constexpr std::uint16_t kRegRecordClear = 352;
inline constexpr std::uint16_t kRegMute = 353;
inline constexpr std::uint16_t kRegManualBypass = 354;
inline constexpr std::uint16_t kRegBatteryCmd = 355;
inline constexpr std::uint16_t kRegModuleCmd = 356;

// Module number and action code meaning every module / every history record.
inline constexpr int kAllModulesCode = 127;

// What a button's value comes from, and what must hold before it is sent.
enum class CmdKind {
  Fixed,         // always its value
  BatteryReady,  // its value, only with the battery ready
  StopTest,      // its value, only with the battery connected
  MuteToggle,    // 0x00FF or 0 after the mute caption
  BypassToggle,  // 0x00FF or 0 after the bypass caption
  Module,        // module * 256 + action from the two lists
};

struct CtrlButton {
  const char* button;  // the button's control name
  const char* label;   // its caption label (the lists for the module command)
  std::uint16_t reg;
  std::uint16_t value;  // for Fixed, BatteryReady and StopTest
  CmdKind kind;
  LocalText caption;  // default caption of its label
};

std::span<const CtrlButton> CtrlButtons();
const CtrlButton* FindCtrlButton(std::string_view button);

// Battery connected (status 83) with neither status 98 nor status 100 set.
bool BatteryReady(const StatusImageT& sts);

// Module command value from the texts of ComboBoxModID and ComboBoxModAction in language
// `lang`; empty when the module text is no number.
std::optional<std::uint16_t> ModuleCommandValue(std::string_view moduleText,
                                                std::string_view actionText, int lang);

enum class CtrlClickEnd {
  Sent,             // the slot is armed
  PortClosed,       // nothing happens while the port is closed
  BatteryNotReady,  // the button's battery condition failed
  CaptionUnknown,   // the bypass caption shows neither of its texts
  NoModule,         // ComboBoxModID holds no module number (the error is reported)
  UnknownButton,
  Covered,  // PanelCtrlCmd is up: nothing happens
};

// A click on `button` as the page makes it. Only Sent changes anything besides the captions
// of the toggles and the error message of NoModule.
CtrlClickEnd CtrlCmdClick(AppState& s, MonitorLink& link, std::string_view button);

// The two toggles driven to a named state instead of flipped from their caption: `on` sends
// 0x00FF (mute; transfer to manual bypass), off sends 0. The caption is put to the state that
// sends it, then the click runs as on the page and leaves the caption showing the other one.
CtrlClickEnd CtrlCmdToggleTo(AppState& s, MonitorLink& link, std::string_view button, bool on);

// Whether the UPS reports the manual bypass (supply source, status register 81, is 2): the rule
// of the bypass caption's periodic refresh.
bool ManualBypassShown(const StatusImageT& sts);

// Whether the command cannot be taken back and is confirmed before it is armed: "Clear All",
// "Clear History", and the module command with "Rectifier OFF", "Invertor OFF" or "Reset All
// History Data" (`action`: the index of the module action; unused for the other buttons).
bool CtrlCmdNeedsConfirm(std::string_view button, int action);

// The question asked before such a command is armed, naming the command (`title`, the caption
// of the button or of the module action) and the module (from ComboBoxModID and
// ComboBoxModAction), in the current language. Empty for every other command, and whenever the
// click would arm nothing (the port closed, no module number).
struct CtrlCmdQuestion {
  std::string title;
  std::string text;
};
CtrlCmdQuestion CtrlCmdConfirmQuestion(const AppState& s, std::string_view button);

// The toggle captions in the current language, and the module command group shown for UPS
// types 0 and 1 only.
void ControlPageTextInit(AppState& s);

}  // namespace vixa
