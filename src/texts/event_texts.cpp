/*
 * Defines the constant texts of the event header: the 31 UPS event warnings, the alarm window's
 * title, column captions and acknowledge button, the alarm-settings page's captions and the home
 * diagram's two mains captions. Every entry is a LocalText, so callers pick the language by index
 * and nothing is built at run time.
 */
#include "texts/event_texts.h"

namespace vixa {

// Position is the event index, as the trailing numbers mark. kUpsEventCount makes the compiler
// reject more than 31 rows, but fewer would leave the last entries as empty views, so a new event
// needs both a larger count and a row here.
const std::array<LocalText, kUpsEventCount> UpsEventNames = {{
    {"电池无", "Batt Not Connected", "電池無"},                   // 0
    {"维修空开闭合", "Maint CB Closed", "維修空開閉合"},          // 1
    {"紧急关机", "EPO", "緊急關機"},                              // 2
    {"发电机接入", "Generator Input", "發電機接入"},              // 3
    {"市电异常", "Utility Abnormal", "市電異常"},                 // 4
    {"旁路相序错误", "Byp Sequence Err", "旁路相序錯誤"},         // 5
    {"旁路电压异常", "Byp Volt Abnormal", "旁路電壓異常"},        // 6
    {"旁路模块故障", "Byp Module Fail", "旁路模組故障"},          // 7
    {"旁路过载", "Byp Ov Load", "旁路過載"},                      // 8
    {"旁路过载超时", "Byp Over Load Tout", "旁路過載超時"},       // 9
    {"旁路超跟踪", "Byp Freq Ov Track", "旁路超跟蹤"},            // 10
    {"切换次数超限", "Exceed Tx Time Lmt", "切換次數超限"},       // 11
    {"输出短路", "Output Shorted", "輸出短路"},                   // 12
    {"电池放电终止", "Batt EOD", "電池放電終止"},                 // 13
    {"禁止逆变供电", "On Ups Inhibited", "禁止逆變供電"},         // 14
    {"手动旁路", "Manual Transfer Byp", "手動旁路"},              // 15
    {"电池电压低", "Batt Volt Low", "電池電壓低"},                // 16
    {"电池接反", "Batt Reverse", "電池接反"},                     // 17
    {"输入零线丢失", "Ip Neutral Lost", "輸入零線丟失"},          // 18
    {"旁路风扇故障", "Byp Fan Fail", "旁路風扇故障"},             // 19
    {"冗余丢失", "Lost N+X Redundant", "冗餘丟失"},               // 20
    {"放电终止禁止开机", "EOD Sys Inhibited", "放電終止禁止開機"},  // 21
    {"整流故障", "REC Fail", "整流故障"},                         // 22
    {"逆变故障", "INV Fail", "逆變故障"},                         // 23
    {"整流过温", "REC Ov Temp.", "整流過溫"},                     // 24
    {"风扇故障", "Fan Fail", "風扇故障"},                         // 25
    {"输出过载", "Output Ov Load", "輸出過載"},                   // 26
    {"逆变过载超时", "INV Ov LoadTout", "逆變過載超時"},          // 27
    {"逆变过温", "INV Ov Temp.", "逆變過溫"},                     // 28
    {"逆变保护", "INV Protect", "逆變保護"},                      // 29
    {"手动关机", "Manual Shutdown", "手動關機"},                  // 30
}};

const LocalText AlarmWindowTitleText = {"UPS 告警", "UPS Alarms", "UPS 告警"};
// In column order: time, event, count, first raise; kAlarmColumns fixes four.
const std::array<LocalText, kAlarmColumns> AlarmColumnTexts = {{
    {"时间", "Time", "時間"},
    {"事件", "Event", "事件"},
    {"次数", "Count", "次數"},
    {"首次发生", "First Raised", "首次發生"},
}};
const LocalText AlarmAckText = {"确认", "Acknowledge", "確認"};

const LocalText UpsEventTabText = {"告警设置", "Alarm Settings", "告警設置"};
const LocalText UpsEventGroupText = {"UPS 事件", "UPS Events", "UPS 事件"};
const LocalText BeeperLabelText = {"蜂鸣器", "Beeper", "蜂鳴器"};
// Order matters: item 0 is off and item 1 on, matching the combo's item order.
const std::array<LocalText, 2> BeeperOnOffItems = {{{"关", "Off", "關"}, {"开", "On", "開"}}};
const LocalText SelectAllText = {"全选", "Select All", "全選"};
const LocalText ClearAllText = {"全部清除", "Clear All", "全部清除"};
const LocalText EventOkText = {"确定", "OK", "確定"};

// One label group, two captions: the cabinet diagram uses this one, the single-unit diagram the
// next.
const LocalText HomeMainsGroupCabinet = {"主路", "Main", "主路"};
const LocalText HomeMainsGroupSingle = {"输入", "Input", "輸入"};

}  // namespace vixa
