// Controls of the main form around the pages: the window and application titles, navigation,
// page stack, status bar, the banner with the language labels and the settings button, the
// branding pictures, and the tray menu items.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(MainForm);     // the main window (its caption is the window title)
VIXA_CONTROL(Application);  // the application title (message box titles)
VIXA_CONTROL(TreeView1);
VIXA_CONTROL(PageControl1);
VIXA_CONTROL(StatusBar1);
VIXA_CONTROL(LabelChinese);
VIXA_CONTROL(LabelEnglish);
VIXA_CONTROL(LabelCHT);
VIXA_CONTROL(SpeedButtonSysSet);
VIXA_CONTROL(Image8);
VIXA_CONTROL(Image1);
VIXA_CONTROL(ImageEnglandFlag);
VIXA_CONTROL(ImageCustomerLogo);
VIXA_CONTROL(N1);  // tray menu: exit
VIXA_CONTROL(N2);  // tray menu: software settings

inline constexpr ControlDecl kMainFormControls[] = {
    {MainForm},
    {Application, kNotShown},
    {TreeView1},
    {PageControl1},
    {StatusBar1},
    {LabelChinese},
    {LabelEnglish},
    {LabelCHT},
    {SpeedButtonSysSet},
    {Image8, "maker picture, not drawn by this window"},
    {Image1, "maker picture, not drawn by this window"},
    {ImageEnglandFlag, "maker picture, not drawn by this window"},
    {ImageCustomerLogo, "customer logo, not drawn by this window"},
    {N1},
    {N2},
};

}  // namespace vixa::ctl
