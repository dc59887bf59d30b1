// Controls of the bypass, mains, output and battery pages: one grid and one voltage chart with
// its series each, and the monitor version label.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(StringGridBypass);
VIXA_CONTROL(StringGridMain);
VIXA_CONTROL(StringGridOut);
VIXA_CONTROL(StringGridBatt);
VIXA_CONTROL(ChartByVolt);
VIXA_CONTROL(ChartMainVolt);
VIXA_CONTROL(ChartOutVolt);
VIXA_CONTROL(ChartBattVolt);
VIXA_CONTROL(LineByVolt);
VIXA_CONTROL(LineMainVolt);
VIXA_CONTROL(LineOutVolt);
VIXA_CONTROL(LineBattVolt);
VIXA_CONTROL(LabelVIXAVer);

inline constexpr ControlDecl kMeasurePagesControls[] = {
    {StringGridBypass},
    {StringGridMain},
    {StringGridOut},
    {StringGridBatt},
    {ChartByVolt},
    {ChartMainVolt},
    {ChartOutVolt},
    {ChartBattVolt},
    {LineByVolt, kInsideChart},
    {LineMainVolt, kInsideChart},
    {LineOutVolt, kInsideChart},
    {LineBattVolt, kInsideChart},
    {LabelVIXAVer},
};

}  // namespace vixa::ctl
