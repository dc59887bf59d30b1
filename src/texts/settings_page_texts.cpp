/*
 * Defines the settings-page texts declared in the header. One table gives twenty control-keyed
 * captions for tabs, group boxes and the Set, Save and time buttons. Two further strings serve the
 * access-code panels. Each LocalText holds simplified Chinese, English and traditional Chinese, in
 * that order.
 */
#include "texts/settings_page_texts.h"

#include "model/controls/record_controls.h"
#include "model/controls/settings_controls.h"

namespace vixa {

// Several controls show identical words: five "Set" buttons, two "UPS Information" and one "User
// Configuration" that also appears as a settings row caption. Each still needs its own row because
// lookup is by control name. Adding a row means raising kSettingsPageTextCount to match.
const std::array<ControlText, kSettingsPageTextCount> SettingsPageTexts = {{
    // Rated settings.
    {ctl::GroupBoxRateSet, {"额定参数设置", "Rated Settings", "額定參數設置"}},
    {ctl::TabSheetSysCode5, {"UPS信息", "UPS Information", "UPS資訊"}},
    {ctl::GroupBoxUpsInfo, {"UPS信息", "UPS Information", "UPS資訊"}},
    {ctl::ButtonRateSettingSend, {"设置", "Set", "設置"}},
    // User service.
    {ctl::TabSheet15, {"系统设置", "System", "系統設置"}},
    {ctl::TabSheet16, {"电池设置", "Battery", "電池設置"}},
    {ctl::TabSheet17, {"用户配置", "User Configuration", "用戶配置"}},
    {ctl::TabSheet24, {"干接点", "Dry Contacts", "乾接點"}},
    {ctl::GroupBoxSeverSet, {"系统参数设置", "System Settings", "系統參數設置"}},
    {ctl::GroupBoxBattSet, {"电池参数设置", "Battery Settings", "電池參數設置"}},
    {ctl::GroupBoxCfgCode2, {"用户配置", "User Configuration", "用戶配置"}},
    {ctl::GroupBoxDryContact, {"干接点设置", "Dry Contact Settings", "乾接點設置"}},
    {ctl::ButtonSeverSend, {"设置", "Set", "設置"}},
    {ctl::ButtonSaveSet, {"保存", "Save", "保存"}},
    {ctl::ButtonBattSetSend, {"设置", "Set", "設置"}},
    {ctl::ButtonCfgCodeSet, {"设置", "Set", "設置"}},
    {ctl::ButtonDryContactSet, {"设置", "Set", "設置"}},
    {ctl::SpeedButtonTime, {"获取当前时间", "PC Time", "獲取當前時間"}},
    // Maintenance-code triggers.
    {ctl::TabSheet14, {"触发控制", "Trigger Control", "觸發控制"}},
    {ctl::GroupBoxSCode, {"维护码触发位设置", "Maintenance Code Trigger Bits", "維護碼觸發位設置"}},
}};

const LocalText AccessCodeCaption = {"密码", "Password", "密碼"};
const LocalText AccessCodeButton = {"确定", "OK", "確定"};

}  // namespace vixa
