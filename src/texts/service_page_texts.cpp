/*
 * Defines the fixed texts of the remote-control and calibration pages that no command or
 * calibration row carries. Both tables pair a ctl:: control name with three strings, and their
 * lengths come from the header's count constants. The last item is the one caption shared by the
 * calibration row buttons.
 */
#include "texts/service_page_texts.h"

#include "model/controls/calibration_controls.h"
#include "model/controls/control_controls.h"

namespace vixa {

// Each entry pairs a ctl:: control name with its three strings. An initializer longer than
// kControlPageTextCount (3) fails to compile.
const std::array<ControlText, kControlPageTextCount> ControlPageTexts = {{
    {ctl::GroupBoxFuncKey, {"功能按键", "Function Keys", "功能按鍵"}},
    {ctl::GroupBoxTestCmd, {"测试命令", "Test Commands", "測試命令"}},
    {ctl::GroupBoxModOnOff, {"模块操作命令", "Module Commands", "模組操作命令"}},
}};

// Three of the heading labels reuse the same "Present" words under different control names. They
// stay separate rows because the key is the control name, not the text.
const std::array<ControlText, kCalibPageTextCount> CalibPageTexts = {{
    {ctl::TabSheetModVoltAdj, {"模块校正", "Module Calibration", "模組校正"}},
    {ctl::TabSheetCabVoltAdj, {"机柜校正", "Cabinet Calibration", "機櫃校正"}},
    {ctl::TabSheetTransfAdj, {"变压器校正", "Transformer Calibration", "變壓器校正"}},
    {ctl::LabelAdjAcCurrentHead, {"当前值", "Present", "當前值"}},
    {ctl::LabelAdjAcMsrHead, {"AC实测值", "AC Measured", "AC實測值"}},
    {ctl::LabelAdjDcCurrentHead, {"当前值", "Present", "當前值"}},
    {ctl::LabelAdjDcMsrHead, {"DC实测值", "DC Measured", "DC實測值"}},
    {ctl::LabelCabCurrentHead, {"当前值", "Present", "當前值"}},
    {ctl::LabelCabMsrHead, {"实测值", "Measured", "實測值"}},
    {ctl::LabelTransfMsrHead, {"实测值", "Measured", "實測值"}},
}};

const LocalText CalibButtonCaption = {"校正", "Calibrate", "校正"};

}  // namespace vixa
