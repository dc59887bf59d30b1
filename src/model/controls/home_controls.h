// Controls of the home page: the summary labels of the bypass, mains, output and battery
// sections, the hidden corner label that switches the language, and the bars, pictures and label
// groups of the power-flow diagram (drawn by the diagram itself, not as widgets of their own).
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(LabelByA);
VIXA_CONTROL(LabelByB);
VIXA_CONTROL(LabelByC);
VIXA_CONTROL(LabelMainA);
VIXA_CONTROL(LabelMainB);
VIXA_CONTROL(LabelMainC);
VIXA_CONTROL(LabelOutA);
VIXA_CONTROL(LabelOutB);
VIXA_CONTROL(LabelOutC);
VIXA_CONTROL(LabelBattP);
VIXA_CONTROL(LabelBattN);
VIXA_CONTROL(Label100);  // invisible corner label
// Bars of the cabinet diagram.
VIXA_CONTROL(Shape2);   // main line
VIXA_CONTROL(Shape3);   // bypass to output
VIXA_CONTROL(Shape4);   // bypass line
VIXA_CONTROL(Shape5);   // maintenance bypass
VIXA_CONTROL(Shape9);   // maintenance bypass
VIXA_CONTROL(Shape11);  // maintenance bypass
VIXA_CONTROL(Shape25);  // battery branch
// Bars of the single-unit diagram.
VIXA_CONTROL(Shape1);  // battery branch
VIXA_CONTROL(ShapeByp1);
VIXA_CONTROL(ShapeByp2);
// Blocks of the single-unit diagram: bypass, rectifier ("REC"), inverter ("INV"), battery.
VIXA_CONTROL(PanelBypass);
VIXA_CONTROL(PanelRec);
VIXA_CONTROL(PanelInv);
VIXA_CONTROL(PanelBatt);
// Pictures of the cabinet diagram: static switch, maintenance breaker, power module.
VIXA_CONTROL(Panel2);
VIXA_CONTROL(Panel4);
VIXA_CONTROL(Panel8);
// Label groups: mains ("Main" or "Input") and bypass.
VIXA_CONTROL(GroupBox5);
VIXA_CONTROL(GroupBox6);
// Pictures that follow the UPS state, each pair showing one of its two.
VIXA_CONTROL(ImageMaintCbClose);
VIXA_CONTROL(ImageMaintCbOpen);
VIXA_CONTROL(ImageBypScrClose);
VIXA_CONTROL(ImageBypScrOpen);
VIXA_CONTROL(ImageBattDisConn);
VIXA_CONTROL(ImageBattConned);
VIXA_CONTROL(ImageBypFail);
VIXA_CONTROL(ImageBypassOK);

inline constexpr std::string_view kInsideDiagram = "drawn inside the power-flow diagram";

inline constexpr ControlDecl kHomePageControls[] = {
    {LabelByA},   {LabelByB},   {LabelByC},   {LabelMainA}, {LabelMainB}, {LabelMainC},
    {LabelOutA},  {LabelOutB},  {LabelOutC},  {LabelBattP}, {LabelBattN}, {Label100},
    {Shape2, kInsideDiagram},            {Shape3, kInsideDiagram},
    {Shape4, kInsideDiagram},            {Shape5, kInsideDiagram},
    {Shape9, kInsideDiagram},            {Shape11, kInsideDiagram},
    {Shape25, kInsideDiagram},           {Shape1, kInsideDiagram},
    {ShapeByp1, kInsideDiagram},         {ShapeByp2, kInsideDiagram},
    {PanelBypass, kInsideDiagram},       {PanelRec, kInsideDiagram},
    {PanelInv, kInsideDiagram},          {PanelBatt, kInsideDiagram},
    {Panel2, kInsideDiagram},            {Panel4, kInsideDiagram},
    {Panel8, kInsideDiagram},            {GroupBox5, kInsideDiagram},
    {GroupBox6, kInsideDiagram},         {ImageMaintCbClose, kInsideDiagram},
    {ImageMaintCbOpen, kInsideDiagram},  {ImageBypScrClose, kInsideDiagram},
    {ImageBypScrOpen, kInsideDiagram},   {ImageBattDisConn, kInsideDiagram},
    {ImageBattConned, kInsideDiagram},   {ImageBypFail, kInsideDiagram},
    {ImageBypassOK, kInsideDiagram},
};

}  // namespace vixa::ctl
