// Questions asked once before a command of the remote control page that cannot be taken back is
// armed. "{module}" stands for the module the command goes to (ModuleTargetText).
#pragma once

#include "texts/local_text.h"

namespace vixa {

extern const LocalText ConfirmClearHistoryText;  // "Clear History"
extern const LocalText ConfirmClearAllText;      // "Clear All"
extern const LocalText ConfirmRectifierOffText;  // module action "Rectifier OFF"
extern const LocalText ConfirmInvertorOffText;   // module action "Invertor OFF"
extern const LocalText ConfirmResetHistoryText;  // module action "Reset All History Data"

// The module a command goes to: "{n}" stands for its number; the second text is every module.
extern const LocalText ModuleTargetText;
extern const LocalText AllModulesTargetText;

}  // namespace vixa
