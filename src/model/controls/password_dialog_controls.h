// Controls of the password and window-settings dialog, a window with its own presentation
// model. They live in their own namespace: the dialog's Label1..Label3 are not the main
// window's.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl::password_dialog {

VIXA_CONTROL(FormPassword);  // the dialog window
VIXA_CONTROL(GroupBox2);     // main window settings
VIXA_CONTROL(CheckBoxExitSet);
VIXA_CONTROL(ButtonWinSet);
VIXA_CONTROL(GroupBox1);  // password setting
VIXA_CONTROL(Label1);
VIXA_CONTROL(Label2);
VIXA_CONTROL(Label3);
VIXA_CONTROL(EditPasswordOld);
VIXA_CONTROL(EditPasswordNew);
VIXA_CONTROL(EditPasswordAgain);
VIXA_CONTROL(ButtonPasswordSet);

inline constexpr ControlDecl kControls[] = {
    {FormPassword},    {GroupBox2},       {CheckBoxExitSet},   {ButtonWinSet},
    {GroupBox1},       {Label1},          {Label2},            {Label3},
    {EditPasswordOld}, {EditPasswordNew}, {EditPasswordAgain}, {ButtonPasswordSet},
};

}  // namespace vixa::ctl::password_dialog

namespace vixa::ctl {

inline constexpr ControlPage kPasswordDialog[] = {
    {"password dialog", password_dialog::kControls},
};

}  // namespace vixa::ctl
