// Controls of the history-log and maintenance-code pages: download and save buttons, progress
// bars, notice labels and the maintenance-code triggers.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// History log.
VIXA_CONTROL(ButtonDownload);
VIXA_CONTROL(ButtonSave);
VIXA_CONTROL(ProgressBarDownload);
VIXA_CONTROL(Label2);  // download notice
// Maintenance codes.
VIXA_CONTROL(ButtonSCodeDownload);
VIXA_CONTROL(ButtonSCodeSave);
VIXA_CONTROL(ButtonSCodeTriggerSend);
VIXA_CONTROL(ButtonSCodeDefault);
VIXA_CONTROL(ProgressBarSCode);
VIXA_CONTROL(LabelSCodeWait);

inline constexpr ControlDecl kRecordPagesControls[] = {
    {ButtonDownload, kPageNotBuilt},         {ButtonSave, kPageNotBuilt},
    {ProgressBarDownload, kPageNotBuilt},    {Label2, kPageNotBuilt},
    {ButtonSCodeDownload, kPageNotBuilt},    {ButtonSCodeSave, kPageNotBuilt},
    {ButtonSCodeTriggerSend, kPageNotBuilt}, {ButtonSCodeDefault, kPageNotBuilt},
    {ProgressBarSCode, kPageNotBuilt},       {LabelSCodeWait, kPageNotBuilt},
};

}  // namespace vixa::ctl
