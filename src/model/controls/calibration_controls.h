// Controls of the detection and calibration page: the unit, cabinet and transformer sub-pages
// with a caption, a current-value edit, a measured-value edit and a button per row, the
// condition labels, the range hint and the access-code panel over the page.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

// Access-code panel covering the page.
VIXA_CONTROL(PanelModVoltAdj);
// Label, edit and OK button of the access-code panel, listed right after PanelModVoltAdj in
// kCalibrationPageControls.
VIXA_CONTROL(LabelModVoltAdjPwd);
VIXA_CONTROL(EditModVoltAdjPwd);
VIXA_CONTROL(ButtonModVoltAdjPwdOK);
// Sub-pages, the condition labels of the unit and cabinet sub-pages, the range hint below.
VIXA_CONTROL(PageControlAdj);
// Three tab sheets, one for each sub-page (unit, cabinet, transformer), held by PageControlAdj.
VIXA_CONTROL(TabSheetModVoltAdj);
VIXA_CONTROL(TabSheetCabVoltAdj);
VIXA_CONTROL(TabSheetTransfAdj);
VIXA_CONTROL(Label47);
VIXA_CONTROL(Label63);
VIXA_CONTROL(LabelModVoltAdjHint);
// Column headings: the AC and input rows, the DC and battery rows, the cabinet rows and the
// transformer rows.
VIXA_CONTROL(LabelAdjAcCurrentHead);
// AC, DC and cabinet each get a current heading and a measured heading; the transformer gets only
// a measured heading, in line with its hidden current edits.
VIXA_CONTROL(LabelAdjAcMsrHead);
VIXA_CONTROL(LabelAdjDcCurrentHead);
VIXA_CONTROL(LabelAdjDcMsrHead);
VIXA_CONTROL(LabelCabCurrentHead);
VIXA_CONTROL(LabelCabMsrHead);
VIXA_CONTROL(LabelTransfMsrHead);
// Unit rows: caption, current value, measured value, button.
VIXA_CONTROL(Label38);
// Fourteen unit captions: Label38 to Label43, three LabelAdjIp, three LabelInvDc and the two
// battery voltages.
VIXA_CONTROL(Label39);
VIXA_CONTROL(Label40);
VIXA_CONTROL(Label41);
VIXA_CONTROL(Label42);
VIXA_CONTROL(Label43);
VIXA_CONTROL(LabelAdjIpA);
VIXA_CONTROL(LabelAdjIpB);
VIXA_CONTROL(LabelAdjIpC);
VIXA_CONTROL(LabelInvDcA);
VIXA_CONTROL(LabelInvDcB);
VIXA_CONTROL(LabelInvDcC);
VIXA_CONTROL(LabelBattVoltPos);
VIXA_CONTROL(LabelBattVoltNeg);
// Only eleven current-value edits follow: the three LabelInvDc rows have no EditModCurrent
// counterpart, so the unit columns are not the same length.
VIXA_CONTROL(EditModCurrentInvValA);
VIXA_CONTROL(EditModCurrentInvValB);
VIXA_CONTROL(EditModCurrentInvValC);
VIXA_CONTROL(EditModCurrentBypValA);
VIXA_CONTROL(EditModCurrentBypValB);
VIXA_CONTROL(EditModCurrentBypValC);
VIXA_CONTROL(EditCurrentIpValA);
VIXA_CONTROL(EditCurrentIpValB);
VIXA_CONTROL(EditCurrentIpValC);
VIXA_CONTROL(EditBattPos);
VIXA_CONTROL(EditBattNeg);
// Fourteen measured-value edits, as many as the unit captions, including three InvDC edits and the
// two EditMstrBatt edits.
VIXA_CONTROL(EditModMsrInvVoltA);
VIXA_CONTROL(EditModMsrInvVoltB);
VIXA_CONTROL(EditModMsrInvVoltC);
VIXA_CONTROL(EditModMsrBypValA);
VIXA_CONTROL(EditModMsrBypValB);
VIXA_CONTROL(EditModMsrBypValC);
VIXA_CONTROL(EditMsrIpValA);
VIXA_CONTROL(EditMsrIpValB);
VIXA_CONTROL(EditMsrIpValC);
VIXA_CONTROL(EditModMsrInvDCVoltA);
VIXA_CONTROL(EditModMsrInvDCVoltB);
VIXA_CONTROL(EditModMsrInvDCVoltC);
VIXA_CONTROL(EditMstrBattPos);
VIXA_CONTROL(EditMstrBattNeg);
// Fourteen unit buttons: ButtonModVoltAdj, Button1 to Button8, three ButtonAdjIp and two battery
// buttons, the same names calibration_page.h declares.
VIXA_CONTROL(ButtonModVoltAdj);
VIXA_CONTROL(Button1);
VIXA_CONTROL(Button2);
VIXA_CONTROL(Button3);
VIXA_CONTROL(Button4);
VIXA_CONTROL(Button5);
VIXA_CONTROL(Button6);
VIXA_CONTROL(Button7);
VIXA_CONTROL(Button8);
VIXA_CONTROL(ButtonAdjIpA);
VIXA_CONTROL(ButtonAdjIpB);
VIXA_CONTROL(ButtonAdjIpC);
VIXA_CONTROL(ButtonAdjBattPos);
VIXA_CONTROL(ButtonAdjBattNeg);
// Cabinet rows.
VIXA_CONTROL(LabelCabOpVoltA);
// Six cabinet captions: output voltage A to C, then bypass voltage A to C.
VIXA_CONTROL(LabelCabOpVoltB);
VIXA_CONTROL(LabelCabOpVoltC);
VIXA_CONTROL(LabelCabBypVoltA);
VIXA_CONTROL(LabelCabBypVoltB);
VIXA_CONTROL(LabelCabBypVoltC);
// First cabinet edit set, each name ending in 1.
VIXA_CONTROL(EditCabOpVoltA1);
VIXA_CONTROL(EditCabOpVoltB1);
VIXA_CONTROL(EditCabOpVoltC1);
VIXA_CONTROL(EditCabBypVoltA1);
VIXA_CONTROL(EditCabBypVoltB1);
VIXA_CONTROL(EditCabBypVoltC1);
// Second cabinet edit set, ending in 2 except EditCabOpVoltB, which has no suffix; Find and
// Require must be given that exact name.
VIXA_CONTROL(EditCabOpVoltA2);
VIXA_CONTROL(EditCabOpVoltB);
VIXA_CONTROL(EditCabOpVoltC2);
VIXA_CONTROL(EditCabBypVoltA2);
VIXA_CONTROL(EditCabBypVoltB2);
VIXA_CONTROL(EditCabBypVoltC2);
VIXA_CONTROL(ButtonCabVoltAdj);
VIXA_CONTROL(ButtonCabOpVoltB);
VIXA_CONTROL(ButtonCabOpVoltC);
VIXA_CONTROL(ButtonCabBypVoltA);
VIXA_CONTROL(ButtonCabBypVoltB);
VIXA_CONTROL(ButtonCabBypVoltC);
// Transformer rows (their buttons are declared with the settings pages' buttons); the current
// edits stay hidden.
VIXA_CONTROL(LabelOutTranfAuxV1);
// Four transformer captions, each with an Old and a New edit below.
VIXA_CONTROL(LabelOutTranfAuxV2);
VIXA_CONTROL(LabelInTranfOrigV1);
VIXA_CONTROL(LabelInTranfOrigV2);
VIXA_CONTROL(EditOutTranfAuxV1Old);
VIXA_CONTROL(EditOutTranfAuxV2Old);
VIXA_CONTROL(EditInTranfOrigV1Old);
VIXA_CONTROL(EditInTranfOrigV2Old);
VIXA_CONTROL(EditOutTranfAuxV1New);
VIXA_CONTROL(EditOutTranfAuxV2New);
VIXA_CONTROL(EditInTranfOrigV1New);
VIXA_CONTROL(EditInTranfOrigV2New);

// Lists every control declared above exactly once and in declaration order, each entry giving only
// its name. Used as a page's controls, any name repeated here or on another page of the same
// window makes the ControlNames constructor throw std::logic_error.
inline constexpr ControlDecl kCalibrationPageControls[] = {
    {PanelModVoltAdj},       {LabelModVoltAdjPwd},    {EditModVoltAdjPwd},
    {ButtonModVoltAdjPwdOK}, {PageControlAdj},        {TabSheetModVoltAdj},
    {TabSheetCabVoltAdj},    {TabSheetTransfAdj},     {Label47},
    {Label63},               {LabelModVoltAdjHint},   {LabelAdjAcCurrentHead},
    {LabelAdjAcMsrHead},     {LabelAdjDcCurrentHead}, {LabelAdjDcMsrHead},
    {LabelCabCurrentHead},   {LabelCabMsrHead},       {LabelTransfMsrHead},
    {Label38},               {Label39},               {Label40},
    {Label41},               {Label42},               {Label43},
    {LabelAdjIpA},           {LabelAdjIpB},           {LabelAdjIpC},
    {LabelInvDcA},           {LabelInvDcB},           {LabelInvDcC},
    {LabelBattVoltPos},      {LabelBattVoltNeg},      {EditModCurrentInvValA},
    {EditModCurrentInvValB}, {EditModCurrentInvValC}, {EditModCurrentBypValA},
    {EditModCurrentBypValB}, {EditModCurrentBypValC}, {EditCurrentIpValA},
    {EditCurrentIpValB},     {EditCurrentIpValC},     {EditBattPos},
    {EditBattNeg},           {EditModMsrInvVoltA},    {EditModMsrInvVoltB},
    {EditModMsrInvVoltC},    {EditModMsrBypValA},     {EditModMsrBypValB},
    {EditModMsrBypValC},     {EditMsrIpValA},         {EditMsrIpValB},
    {EditMsrIpValC},         {EditModMsrInvDCVoltA},  {EditModMsrInvDCVoltB},
    {EditModMsrInvDCVoltC},  {EditMstrBattPos},       {EditMstrBattNeg},
    {ButtonModVoltAdj},      {Button1},               {Button2},
    {Button3},               {Button4},               {Button5},
    {Button6},               {Button7},               {Button8},
    {ButtonAdjIpA},          {ButtonAdjIpB},          {ButtonAdjIpC},
    {ButtonAdjBattPos},      {ButtonAdjBattNeg},      {LabelCabOpVoltA},
    {LabelCabOpVoltB},       {LabelCabOpVoltC},       {LabelCabBypVoltA},
    {LabelCabBypVoltB},      {LabelCabBypVoltC},      {EditCabOpVoltA1},
    {EditCabOpVoltB1},       {EditCabOpVoltC1},       {EditCabBypVoltA1},
    {EditCabBypVoltB1},      {EditCabBypVoltC1},      {EditCabOpVoltA2},
    {EditCabOpVoltB},        {EditCabOpVoltC2},       {EditCabBypVoltA2},
    {EditCabBypVoltB2},      {EditCabBypVoltC2},      {ButtonCabVoltAdj},
    {ButtonCabOpVoltB},      {ButtonCabOpVoltC},      {ButtonCabBypVoltA},
    {ButtonCabBypVoltB},     {ButtonCabBypVoltC},     {LabelOutTranfAuxV1},
    {LabelOutTranfAuxV2},    {LabelInTranfOrigV1},    {LabelInTranfOrigV2},
    {EditOutTranfAuxV1Old},  {EditOutTranfAuxV2Old},  {EditInTranfOrigV1Old},
    {EditInTranfOrigV2Old},  {EditOutTranfAuxV1New},  {EditOutTranfAuxV2New},
    {EditInTranfOrigV1New},  {EditInTranfOrigV2New},
};

}  // namespace vixa::ctl
