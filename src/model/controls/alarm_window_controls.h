// Controls of the alarm window: the raised UPS events waiting for the user's acknowledgement,
// newest first, in one window that never takes the keyboard.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// The window: its title, and shown while it lists events and the user has not closed it.
VIXA_CONTROL(FormUpsAlarms);
// The caption row, then one row per listed event; itemIndex is the selected row.
VIXA_CONTROL(StringGridUpsAlarms);
// Acknowledges the event of the selected row.
VIXA_CONTROL(ButtonAlarmAck);

inline constexpr ControlDecl kAlarmWindowControls[] = {
    {FormUpsAlarms},
    {StringGridUpsAlarms},
    {ButtonAlarmAck},
};

}  // namespace vixa::ctl
