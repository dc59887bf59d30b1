/*
 * Holds the confirmation questions of the remote control page's irreversible commands and the two
 * texts that name a command's target. The module questions carry "{module}", filled from
 * ModuleTargetText or AllModulesTargetText; the two clear questions take no target.
 */
#include "texts/command_confirm_texts.h"

namespace vixa {

const LocalText ConfirmClearHistoryText = {"清除UPS的历史记录？此操作无法撤销。",
                                           "Clear the UPS's history log? This cannot be undone.",
                                           "清除UPS的歷史記錄？此操作無法撤銷。"};
const LocalText ConfirmClearAllText = {
    "清除UPS的全部记录（历史记录、电池历史数据及各项使用时间）？此操作无法撤销。",
    "Clear all of the UPS's records (history log, battery history and the running times)? This "
    "cannot be undone.",
    "清除UPS的全部記錄（歷史記錄、電池歷史資料及各項使用時間）？此操作無法撤銷。"};
const LocalText ConfirmRectifierOffText = {
    "关闭{module}的整流？", "Switch off the rectifier of {module}?", "關閉{module}的整流？"};
const LocalText ConfirmInvertorOffText = {
    "关闭{module}的逆变？", "Switch off the invertor of {module}?", "關閉{module}的逆變？"};
const LocalText ConfirmResetHistoryText = {
    "清除{module}的全部历史数据？此操作无法撤销。",
    "Clear all history data of {module}? This cannot be undone.",
    "清除{module}的全部歷史數據？此操作無法撤銷。"};

// Example: for module 3 in English, "{n}" gives "module 3", and the rectifier question becomes
// "Switch off the rectifier of module 3?".
const LocalText ModuleTargetText = {"{n}号模块", "module {n}", "{n}號模組"};
const LocalText AllModulesTargetText = {"全部模块", "all modules", "全部模組"};

}  // namespace vixa
