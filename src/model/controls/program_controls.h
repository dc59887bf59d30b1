// Controls of the firmware programming page TabSheet20: the programming sheet TabSheet22 and
// the logo update sheet TabSheetUpgrade inside PageControl4, under the password panel.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// The table below keeps this declaration order: the sheet container and its sheets, the file
// group, the configuration, the key and target ID edits, the buttons and record, the password
// panel, then the logo group.
VIXA_CONTROL(PageControl4);
VIXA_CONTROL(TabSheet22);
VIXA_CONTROL(TabSheetUpgrade);
VIXA_CONTROL(GroupBoxFile);
VIXA_CONTROL(ButtonBrowse);
VIXA_CONTROL(EditFilePath);
VIXA_CONTROL(GroupBoxProgramCfg);
VIXA_CONTROL(ComboBoxDspType);
VIXA_CONTROL(ComboBox7);        // OSCCLK (not used)
VIXA_CONTROL(ComboBoxProgram);  // programming port
VIXA_CONTROL(ComboBoxBaud);
VIXA_CONTROL(ComboBoxErase);
VIXA_CONTROL(GroupBoxCSM);
// EditKey0 to EditKey7 are eight separate edits; the digit ending each name is its index in
// kKeyEdits.
VIXA_CONTROL(EditKey0);
VIXA_CONTROL(EditKey1);
VIXA_CONTROL(EditKey2);
VIXA_CONTROL(EditKey3);
VIXA_CONTROL(EditKey4);
VIXA_CONTROL(EditKey5);
VIXA_CONTROL(EditKey6);
VIXA_CONTROL(EditKey7);
VIXA_CONTROL(GroupBoxTargetID);
VIXA_CONTROL(EditID0);
VIXA_CONTROL(EditID1);
VIXA_CONTROL(EditID2);
VIXA_CONTROL(EditID3);
VIXA_CONTROL(EditID4);
VIXA_CONTROL(EditID5);
VIXA_CONTROL(EditID6);
VIXA_CONTROL(EditID7);
VIXA_CONTROL(ButtonProgram);
VIXA_CONTROL(ButtonProgramReset);
VIXA_CONTROL(MemoRec);
VIXA_CONTROL(ProgressBarProgram);
VIXA_CONTROL(PanelProgramPwd);
VIXA_CONTROL(LabelProgramPwd);
VIXA_CONTROL(EditProgramPwd);
VIXA_CONTROL(ButtonProgramPwdOK);
VIXA_CONTROL(GroupBoxUpLogo);
VIXA_CONTROL(EditChoseLogo);
VIXA_CONTROL(ButtonChosLogo);
VIXA_CONTROL(AdvProgressUpLogo);
VIXA_CONTROL(ButtonUpLogo);

// Lets code visit the eight key edits by index instead of by name: kKeyEdits[3] points at the
// array EditKey3, whose text is "EditKey3". Valid indexes are 0 to 7.
inline constexpr const char* kKeyEdits[8] = {EditKey0, EditKey1, EditKey2, EditKey3,
                                             EditKey4, EditKey5, EditKey6, EditKey7};
// Same scheme for the target ID edits: kIdEdits[n] is EditIDn, so kIdEdits[0] is "EditID0" and
// kIdEdits[7] is "EditID7".
inline constexpr const char* kIdEdits[8] = {EditID0, EditID1, EditID2, EditID3,
                                            EditID4, EditID5, EditID6, EditID7};

// All 43 declared names appear once each with an empty noWidget, so the window test expects a
// widget for every one, including the 16 edits also reached through kKeyEdits and kIdEdits.
inline constexpr ControlDecl kProgramPageControls[] = {
    {PageControl4}, {TabSheet22}, {TabSheetUpgrade}, {GroupBoxFile}, {ButtonBrowse},
    {EditFilePath}, {GroupBoxProgramCfg}, {ComboBoxDspType}, {ComboBox7}, {ComboBoxProgram},
    {ComboBoxBaud}, {ComboBoxErase}, {GroupBoxCSM}, {EditKey0}, {EditKey1}, {EditKey2},
    {EditKey3}, {EditKey4}, {EditKey5}, {EditKey6}, {EditKey7}, {GroupBoxTargetID}, {EditID0},
    {EditID1}, {EditID2}, {EditID3}, {EditID4}, {EditID5}, {EditID6}, {EditID7},
    {ButtonProgram}, {ButtonProgramReset}, {MemoRec}, {ProgressBarProgram}, {PanelProgramPwd},
    {LabelProgramPwd}, {EditProgramPwd}, {ButtonProgramPwdOK}, {GroupBoxUpLogo},
    {EditChoseLogo}, {ButtonChosLogo}, {AdvProgressUpLogo}, {ButtonUpLogo},
};

}  // namespace vixa::ctl
