// Captions of controls that flip between an idle and an active state.
#pragma once

#include <array>
#include <string_view>

#include "texts/text_layouts.h"

namespace vixa {

enum class TwoState : int {
  Connect = 0,   // ButtonConnect: "Connect" / "Disconnect"
  LinkStatus,    // status bar: "UPS Connected" / "UPS not Connected"
  HislogButton,  // ButtonDownload: "Download" / "Cancel"
  HislogNotice,  // Label2: downloading / completed
  SCodeButton,   // ButtonSCodeDownload: "Download" / "Cancel"
  SCodeNotice,   // LabelSCodeWait: downloading / completed
  Mute,          // LabelMuteOn: "Mute" / "ESC Mute"
  ManualBypass,  // LabelTxByp: "Manual Transfer to Bypass" / "Esc Manual Bypass"
};
inline constexpr int kTwoStateCount = 8;

extern const std::array<TextPair, kTwoStateCount> TwoStateCaptions;

inline const TextPair& TwoStateCaption(TwoState which) {
  return TwoStateCaptions[static_cast<std::size_t>(which)];
}
// State s (0 idle, 1 active) of a two-state caption in language lang.
inline std::string_view TwoStateText(TwoState which, int lang, int s) {
  return PairText(TwoStateCaption(which), lang, s);
}

}  // namespace vixa
