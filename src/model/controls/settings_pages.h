// Controls of the rated-settings and user-service-settings pages: their read and Set buttons,
// the scroll boxes and panels of the settings groups, and the UPS event check boxes of
// GroupBoxUpsEvent (their names are also the keys of the settings file's UPSEvents section).
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// Rated settings.
VIXA_CONTROL(ButtonRateRd);
VIXA_CONTROL(ButtonRateSettingSend);
VIXA_CONTROL(ButtonCfgCodeSet);
VIXA_CONTROL(ButtonOutTranfAuxV1);
VIXA_CONTROL(ButtonOutTranfAuxV2);
VIXA_CONTROL(ButtonInTranfOrigV1);
VIXA_CONTROL(ButtonInTranfOrigV2);
// User-service settings.
VIXA_CONTROL(ButtonSeverRd);
VIXA_CONTROL(ButtonSaveSet);
VIXA_CONTROL(ButtonSeverSend);
VIXA_CONTROL(ButtonDryContactSet);
VIXA_CONTROL(ButtonBattSetSend);
// The settings scroll boxes and the panels they scroll.
VIXA_CONTROL(ScrollBox1);
VIXA_CONTROL(ScrollBox2);
VIXA_CONTROL(ScrollBox3);
VIXA_CONTROL(GroupBoxSeverSet);
VIXA_CONTROL(GroupBoxBattSet);
VIXA_CONTROL(Panel1);
// UPS event check boxes, in the box's order.
VIXA_CONTROL(GroupBoxUpsEvent);
VIXA_CONTROL(CheckBoxBattNotConn);
VIXA_CONTROL(CheckBoxMaintCBClosed);
VIXA_CONTROL(CheckBoxEPO);
VIXA_CONTROL(CheckBoxManTranByp);
VIXA_CONTROL(CheckBoxBypFail);
VIXA_CONTROL(CheckBoxBypSeqErr);
VIXA_CONTROL(CheckBoxBypOvLoadTout);
VIXA_CONTROL(CheckBoxBypFreqOvTrack);
VIXA_CONTROL(CheckBoxExceedTxTimeLmt);
VIXA_CONTROL(CheckBoxBypOvLoad);
VIXA_CONTROL(CheckBoxOpShorted);
VIXA_CONTROL(CheckBoxUtilityAbnormal);
VIXA_CONTROL(CheckBoxOnUpsInhibited);
VIXA_CONTROL(CheckBoxBattEOD);
VIXA_CONTROL(CheckBoxBypVoltAbnormal);
VIXA_CONTROL(CheckBoxGenIp);
VIXA_CONTROL(CheckBoxIpNeutralLost);
VIXA_CONTROL(CheckBoxBypFanFail);
VIXA_CONTROL(CheckBoxLostRedundant);
VIXA_CONTROL(CheckBoxEODSysInhibited);
VIXA_CONTROL(CheckBoxRecFail);
VIXA_CONTROL(CheckBoxInvFail);
VIXA_CONTROL(CheckBoxRecOvTemp);
VIXA_CONTROL(CheckBoxUnitFanFail);
VIXA_CONTROL(CheckBoxOpOvLoad);
VIXA_CONTROL(CheckBoxOvLoadTout);
VIXA_CONTROL(CheckBoxInvOvTemp);
VIXA_CONTROL(CheckBoxInvProtect);
VIXA_CONTROL(CheckBoxBattVoltLow);
VIXA_CONTROL(CheckBoxBattReverse);
VIXA_CONTROL(CheckBoxManualShutdown);

inline constexpr ControlDecl kSettingsPagesControls[] = {
    {ButtonRateRd, kPageNotBuilt},
    {ButtonRateSettingSend, kPageNotBuilt},
    {ButtonCfgCodeSet, kPageNotBuilt},
    {ButtonOutTranfAuxV1, kPageNotBuilt},
    {ButtonOutTranfAuxV2, kPageNotBuilt},
    {ButtonInTranfOrigV1, kPageNotBuilt},
    {ButtonInTranfOrigV2, kPageNotBuilt},
    {ButtonSeverRd, kPageNotBuilt},
    {ButtonSaveSet, kPageNotBuilt},
    {ButtonSeverSend, kPageNotBuilt},
    {ButtonDryContactSet, kPageNotBuilt},
    {ButtonBattSetSend, kPageNotBuilt},
    {ScrollBox1, kPageNotBuilt},
    {ScrollBox2, kPageNotBuilt},
    {ScrollBox3, kPageNotBuilt},
    {GroupBoxSeverSet, kPageNotBuilt},
    {GroupBoxBattSet, kPageNotBuilt},
    {Panel1, kPageNotBuilt},
    {GroupBoxUpsEvent, kPageNotBuilt},
    {CheckBoxBattNotConn, kPageNotBuilt},
    {CheckBoxMaintCBClosed, kPageNotBuilt},
    {CheckBoxEPO, kPageNotBuilt},
    {CheckBoxManTranByp, kPageNotBuilt},
    {CheckBoxBypFail, kPageNotBuilt},
    {CheckBoxBypSeqErr, kPageNotBuilt},
    {CheckBoxBypOvLoadTout, kPageNotBuilt},
    {CheckBoxBypFreqOvTrack, kPageNotBuilt},
    {CheckBoxExceedTxTimeLmt, kPageNotBuilt},
    {CheckBoxBypOvLoad, kPageNotBuilt},
    {CheckBoxOpShorted, kPageNotBuilt},
    {CheckBoxUtilityAbnormal, kPageNotBuilt},
    {CheckBoxOnUpsInhibited, kPageNotBuilt},
    {CheckBoxBattEOD, kPageNotBuilt},
    {CheckBoxBypVoltAbnormal, kPageNotBuilt},
    {CheckBoxGenIp, kPageNotBuilt},
    {CheckBoxIpNeutralLost, kPageNotBuilt},
    {CheckBoxBypFanFail, kPageNotBuilt},
    {CheckBoxLostRedundant, kPageNotBuilt},
    {CheckBoxEODSysInhibited, kPageNotBuilt},
    {CheckBoxRecFail, kPageNotBuilt},
    {CheckBoxInvFail, kPageNotBuilt},
    {CheckBoxRecOvTemp, kPageNotBuilt},
    {CheckBoxUnitFanFail, kPageNotBuilt},
    {CheckBoxOpOvLoad, kPageNotBuilt},
    {CheckBoxOvLoadTout, kPageNotBuilt},
    {CheckBoxInvOvTemp, kPageNotBuilt},
    {CheckBoxInvProtect, kPageNotBuilt},
    {CheckBoxBattVoltLow, kPageNotBuilt},
    {CheckBoxBattReverse, kPageNotBuilt},
    {CheckBoxManualShutdown, kPageNotBuilt},
};

}  // namespace vixa::ctl
