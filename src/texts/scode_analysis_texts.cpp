/*
 * Supplies the three-language texts used to decode SCode status and alarm words into a grid of
 * named rows. Each table is built once by a helper on the first call to its accessor and then
 * returned by reference. The tables hold item names for grid rows 0 to 127, state texts by value
 * for status rows 0 to 31, and three-column texts for the 96 alarm rows. Item and alarm tables
 * each come in a first-type variant that renames grid rows 53 and 54 and regrades them to match.
 * SCodeColourWord and the message and caption constants supply the remaining fixed words.
 */
#include "texts/scode_analysis_texts.h"

namespace vixa {

namespace {

// ---- state words ----
constexpr LocalText kUndefined{"未定义", "Undefined", "未定義"};
// Cell texts shared by the state and alarm builders. kUndefined marks a value with no listed
// meaning, and kReserved fills unused rows.
constexpr LocalText kReserved{"保留", "Reserved", "保留"};
constexpr LocalText kNormal{"正常", "Normal", "正常"};
constexpr LocalText kFault{"故障", "Fault", "故障"};
constexpr LocalText kLow{"低压", "Low", "低壓"};
constexpr LocalText kHigh{"过压", "High", "過壓"};
constexpr LocalText kAsync{"不同步", "Asynchronize", "不同步"};
constexpr LocalText kSync{"同步", "Synchronized", "同步"};
constexpr LocalText kPass{"通过", "Pass", "通過"};
constexpr LocalText kFail{"失败", "Fail", "失敗"};
constexpr LocalText kNone{"无", "None", "無"};
constexpr LocalText kUps{"逆变", "UPS", "逆變"};
constexpr LocalText kBypass{"旁路", "Bypass", "旁路"};
constexpr LocalText kOtherUnit{"其他机组", "Other Unit", "其他機組"};
constexpr LocalText kOff{"关闭", "OFF", "關閉"};
constexpr LocalText kSoftStart{"软启动", "Soft Start", "軟啟動"};
constexpr LocalText kNormalWork{"正常工作", "Normal Work", "正常工作"};
constexpr LocalText kAbnormal{"异常", "Abnormal", "異常"};
constexpr LocalText kDisconnect{"断开", "Disconnect", "斷開"};
constexpr LocalText kBoost{"均充", "Boost Charging", "均充"};
constexpr LocalText kFloat{"浮充", "Float Charging", "浮充"};
constexpr LocalText kDischarging{"放电", "Discharging", "放電"};
constexpr LocalText kNotWorking{"不工作", "Not Working", "不工作"};
constexpr LocalText kOpen{"断开", "Open", "斷開"};
constexpr LocalText kClose{"闭合", "Close", "閉合"};
constexpr LocalText kConnect{"连接", "Connect", "連接"};
constexpr LocalText kEnable{"允许", "Enable", "允許"};
constexpr LocalText kDisable{"禁止", "Disable", "禁止"};
constexpr LocalText kNotReady{"未就绪", "Not Ready", "未就緒"};
constexpr LocalText kReady{"就绪", "Ready", "就緒"};
constexpr LocalText kSupplying{"供电中", "Supplying", "供電中"};
constexpr LocalText kNo{"否", "No", "否"};
constexpr LocalText kYes{"是", "Yes", "是"};
constexpr LocalText kEnough{"足够", "Enough", "足夠"};
constexpr LocalText kLess{"不足", "Less", "不足"};
constexpr LocalText kInvMore{"逆变容量大", "Inverter Capacity More", "逆變容量大"};
constexpr LocalText kLoadMore{"负载容量大", "Load Capacity More", "負載容量大"};
constexpr LocalText kNoAction{"无动作", "No Action", "無動作"};
constexpr LocalText kTrip{"脱扣", "Trip", "脫扣"};
constexpr LocalText kNotInstall{"未安装", "Not Install", "未安裝"};
constexpr LocalText kInstall{"已安装", "Install", "已安裝"};
constexpr LocalText kEpo{"紧急关机", "EPO", "緊急關機"};
constexpr LocalText kPullOut{"拔出", "Pull Out", "拔出"};
constexpr LocalText kInset{"插入", "Inset", "插入"};

// ---- item names, by grid row ----
struct ItemName {
  // Inclusive range of grid rows that share one text; every entry except the two reserved ranges
  // names a single row.
  int first;
  int last;
  LocalText text;
};

// Grid rows in groups of sixteen, one group per word: S0 at 0 to 15, S1 at 16 to 31, then A0 to A5
// at 32 to 127, so row = 16 × word position + item index. The ranges cover 0 to 127 with no gap or
// overlap; grid row 53, for example, is A1 item 5.
constexpr ItemName kItems[] = {
    // S0
    {0, 0, {"输出供电来源", "Output Power Source", "輸出供電來源"}},
    {1, 1, {"整流器状态", "Rectifier Status", "整流器狀態"}},
    {2, 2, {"逆变器状态", "Inverter Status", "逆變器狀態"}},
    {3, 3, {"旁路状态", "Bypass Status", "旁路狀態"}},
    {4, 4, {"电池状态", "Battery Status", "電池狀態"}},
    {5, 5, {"输入开关状态", "Input CB Status", "輸入開關狀態"}},
    {6, 6, {"旁路开关状态", "Bypass CB Status", "旁路開關狀態"}},
    {7, 7, {"输出开关状态", "Output CB Status", "輸出開關狀態"}},
    {8, 8, {"维修开关状态", "Maintenance CB Status", "維修開關狀態"}},
    {9, 9, {"正电池组开关状态", "Postive Battery String CB Status", "正電池組開關狀態"}},
    {10, 10, {"负电池组开关状态", "Negative Battery String CB Status", "負電池組開關狀態"}},
    {11, 11, {"正电池组连接状态", "Postive Battery String Connect Status", "正電池組連接狀態"}},
    {12, 12, {"负电池组连接状态", "Negative Battery String Connect Status", "負電池組連接狀態"}},
    {13, 13, {"逆变器允许开机状态", "Inverter On Allow Status", "逆變器允許開機狀態"}},
    {14, 14, {"逆变器工作状态", "Inverter Working Status", "逆變器工作狀態"}},
    {15, 15, {"发电机接入状态", "Generator Connect Status", "發電機接入狀態"}},
    // S1
    {16, 16, {"维修模式", "Service Mode", "維修模式"}},
    {17, 17, {"逆变器就绪容量", "Inverter Ready Capacity", "逆變器就緒容量"}},
    {18, 18, {"负载容量与逆变容量比较", "Load Capacity VS Inverter Capacity", "負載容量與逆變容量比較"}},
    {19, 19, {"电池开关分励脱扣状态", "BCB Shunt Trip Status", "電池開關分勵脫扣狀態"}},
    {20, 20, {"电池开关安装状态", "BCB Install Status", "電池開關安裝狀態"}},
    {21, 21, {"电池开关状态", "BCB Status", "電池開關狀態"}},
    {22, 22, {"紧急关机状态", "EPO Status", "緊急關機狀態"}},
    {23, 23, {"模块插拔状态", "Module Pull Status", "模塊插拔狀態"}},
    {24, 31, {"保留", "Reserved", "保留"}},
    // A0
    {32, 32, {"同步状态", "Synchronization Status", "同步狀態"}},
    {33, 33, {"市电", "Utility Power", "市電"}},
    {34, 34, {"整流器", "Rectifier", "整流器"}},
    {35, 35, {"逆变器", "Inverter", "逆變器"}},
    {36, 36, {"旁路电源", "Bypass Power", "旁路電源"}},
    {37, 37, {"正电池组电压", "Postive Battery String Voltage", "正電池組電壓"}},
    {38, 38, {"负电池组电压", "Negative Battery String Voltage", "負電池組電壓"}},
    {39, 39, {"正电池组温度", "Postive Battery String Temperature", "正電池組溫度"}},
    {40, 40, {"负电池组温度", "Negative Battery String Temperature", "負電池組溫度"}},
    {41, 41, {"输入A相电压", "Input Voltage Phase A", "輸入A相電壓"}},
    {42, 42, {"输入B相电压", "Input Voltage Phase B", "輸入B相電壓"}},
    {43, 43, {"输入C相电压", "Input Voltage Phase C", "輸入C相電壓"}},
    {44, 44, {"输入A相电流", "Input Current Phase A", "輸入A相電流"}},
    {45, 45, {"输入B相电流", "Input Current Phase B", "輸入B相電流"}},
    {46, 46, {"输入C相电流", "Input Current Phase C", "輸入C相電流"}},
    {47, 47, {"输出A相电压", "Output Voltage Phase A", "輸出A相電壓"}},
    // A1
    {48, 48, {"输出B相电压", "Output Voltage Phase B", "輸出B相電壓"}},
    {49, 49, {"输出C相电压", "Output Voltage Phase C", "輸出C相電壓"}},
    {50, 50, {"输出A相电流", "Output Current Phase A", "輸出A相電流"}},
    {51, 51, {"输出B相电流", "Output Current Phase B", "輸出B相電流"}},
    {52, 52, {"输出C相电流", "Output Current Phase C", "輸出C相電流"}},
    {53, 53, {"正直流母线电压", "Postive DC Bus Voltage", "正直流母線電壓"}},
    {54, 54, {"负直流母线电压", "Negative DC Bus Voltage", "負直流母線電壓"}},
    {55, 55, {"输入电流不平衡", "Input Current Unbalance", "輸入電流不平衡"}},
    {56, 56, {"市电电压状态", "Utility Voltage Status", "市電電壓狀態"}},
    {57, 57, {"市电频率状态", "Utility Frequency Status", "市電頻率狀態"}},
    {58, 58, {"主路输入相序状态", "Main Input Sequence Status", "主路輸入相序狀態"}},
    {59, 59, {"整流软启动状态", "REC Soft Start Status", "整流軟啟動狀態"}},
    {60, 60, {"整流IGBT过流", "REC IGBT Over Current", "整流IGBT過流"}},
    {61, 61, {"输入电感过温", "Input Inductance Over Temperature", "輸入電感過溫"}},
    {62, 62, {"整流器过温", "Rectifier Over Temperature", "整流器過溫"}},
    {63, 63, {"正直流母线过压", "Postive DC Bus Over Voltage", "正直流母線過壓"}},
    // A2
    {64, 64, {"负直流母线过压", "Negative DC Bus Over Voltage", "負直流母線過壓"}},
    {65, 65, {"风扇故障(全部)", "Fan Fail(All)", "風扇故障(全部)"}},
    {66, 66, {"主路反灌保护", "Main BackFeed Protect", "主路反灌保護"}},
    {67, 67, {"直流母线不平衡", "DC Bus Unbalance", "直流母線不平衡"}},
    {68, 68, {"正直流母线欠压", "Postive DC Bus Low Voltage", "正直流母線欠壓"}},
    {69, 69, {"负直流母线欠压", "Negative DC Bus Low Voltage", "負直流母線欠壓"}},
    {70, 70, {"正电池组反接", "Postive Battery String Reverse", "正電池組反接"}},
    {71, 71, {"负电池组反接", "Negative Battery String Reverse", "負電池組反接"}},
    {72, 72, {"电池漏电", "Battery leakage", "電池漏電"}},
    {73, 73, {"电池冷启动", "Battery Cool Start", "電池冷啟動"}},
    {74, 74, {"正充电器过压", "Postive Charger Over Voltage", "正充電器過壓"}},
    {75, 75, {"负充电器过压", "Negative Charger Over Voltage", "負充電器過壓"}},
    {76, 76, {"正充电器过温", "Postive Charger Over Temperature", "正充電器過溫"}},
    {77, 77, {"负充电器过温", "Negative Charger Over Temperature", "負充電器過溫"}},
    {78, 78, {"正充电器状态", "Postive Charger Status", "正充電器狀態"}},
    {79, 79, {"负充电器状态", "Negative Charger Status", "負充電器狀態"}},
    // A3
    {80, 80, {"正电池组欠压", "Postive Battery String Low Voltage", "正電池組欠壓"}},
    {81, 81, {"负电池组欠压", "Negative Battery String Low Voltage", "負電池組欠壓"}},
    {82, 82, {"正电池组放电终止", "Postive Battery String EOD", "正電池組放電終止"}},
    {83, 83, {"负电池组放电终止", "Negative Battery String EOD", "負電池組放電終止"}},
    {84, 84, {"输入零线丢失", "Input Neutral Lost", "輸入零線丟失"}},
    {85, 85, {"旁路相序状态", "Bypass Sequence Status", "旁路相序狀態"}},
    {86, 86, {"旁路电压状态", "Bypass Voltage Status", "旁路電壓狀態"}},
    {87, 87, {"旁路SCR状态", "Bypass SCR Status", "旁路SCR狀態"}},
    {88, 88, {"旁路过载", "Bypass Overload", "旁路過載"}},
    {89, 89, {"旁路过载超时", "Bypass Overload Time Out", "旁路過載超時"}},
    {90, 90, {"旁路频率超跟踪范围", "Bypass Freqence Over Track", "旁路頻率超跟蹤範圍"}},
    {91, 91, {"旁路反灌保护", "Bypass BackFeed Protect", "旁路反灌保護"}},
    {92, 92, {"冲击负载转旁路", "Pulse Load To Bypass", "衝擊負載轉旁路"}},
    {93, 93, {"过载超时", "Overload Time Out", "過載超時"}},
    {94, 94, {"旁路故障并关机", "Bypass Fail and Shutdown", "旁路故障並關機"}},
    {95, 95, {"辅助电源丢失", "Auxiliary Power Lost", "輔助電源丟失"}},
    // A4
    {96, 96, {"手动关机", "Manual Shutdown", "手動關機"}},
    {97, 97, {"逆变保护", "Invert Protect", "逆變保護"}},
    {98, 98, {"切换次数超限(每小时)", "Exceed Tx Times Limit (Per hour)", "切換次數超限(每小時)"}},
    {99, 99, {"输出反灌", "Output Power BackFeed", "輸出反灌"}},
    {100, 100, {"输入熔丝熔断", "Input Fuse Breakdown", "輸入熔絲熔斷"}},
    {101, 101, {"旁路过流锁定", "Bypass Over Current Lock", "旁路過流鎖定"}},
    {102, 102, {"逆变电感过温", "Inverter Inductance Over Temperature", "逆變電感過溫"}},
    {103, 103, {"逆变器过温", "Inverter Over Temperature", "逆變器過溫"}},
    {104, 104, {"逆变IGBT过流", "Inverter IGBT Over Current", "逆變IGBT過流"}},
    {105, 105, {"输出熔丝熔断", "Output Fuse Breakdown", "輸出熔絲熔斷"}},
    {106, 106, {"输出过载", "Output Overload", "輸出過載"}},
    {107, 107, {"逆变继电器状态", "Inverter Relay Status", "逆變繼電器狀態"}},
    {108, 108, {"逆变器通信状态", "Inverter Communication Status", "逆變器通信狀態"}},
    {109, 109, {"手动开机动作", "Manual Starting Action", "手動開機動作"}},
    {110, 110, {"并机线状态", "Parallel Cable Status", "並機線狀態"}},
    {111, 111, {"并机均流状态", "Parallel Share Status", "並機均流狀態"}},
    // A5
    {112, 112, {"用户操作错误", "User Operation Error", "用戶操作錯誤"}},
    {113, 113, {"输出短路", "Output Shorted Circuit", "輸出短路"}},
    {114, 114, {"电池自检", "Battery Test", "電池自檢"}},
    {115, 115, {"电池维护", "Battery Maintenance", "電池維護"}},
    {116, 116, {"系统自检", "System Test", "系統自檢"}},
    {117, 127, {"保留", "Reserved", "保留"}},
};

// Copies every kItems range into its rows. For the first type it then replaces rows 53 and 54,
// otherwise the positive and negative DC bus voltages, with the two synchronisation signal names.
// BuildAlarms keeps those rows on the Normal/Fault texts for the first type to match.
SCodeItemTable BuildItems(bool firstType) {
  SCodeItemTable t{};
  for (const ItemName& n : kItems)
    for (int row = n.first; row <= n.last; ++row) t[static_cast<std::size_t>(row)] = n.text;
  if (firstType) {
    t[53] = {"线路同步信号", "Line Synchronization Signal", "線路同步信號"};
    t[54] = {"PWM同步信号", "PWM Synchronization Signal", "PWM同步信號"};
  }
  return t;
}

// State texts for status rows 0 to 31, indexed by state value. Each row starts filled with
// kUndefined, and set writes its list into positions 0, 1, 2 and so on in order. Values past the
// list read Undefined, so in row 4 value 3 reads Discharging and any later value Undefined. Rows 0
// to 23 each get a list, and rows 24 to 31 are reserved throughout.
std::array<SCodeStateRow, 32> BuildStates() {
  std::array<SCodeStateRow, 32> t{};
  for (auto& row : t) row.fill(kUndefined);
  // set does no bounds check of its own, so each list must be no longer than a row and item must
  // lie in 0..31.
  auto set = [&](int item, std::initializer_list<LocalText> texts) {
    int i = 0;
    for (const LocalText& x : texts) t[static_cast<std::size_t>(item)][static_cast<std::size_t>(i++)] = x;
  };
  set(0, {kNone, kUps, kBypass, kOtherUnit});
  set(1, {kOff, kSoftStart, kNormalWork});
  set(2, {kOff, kSoftStart, kNormalWork});
  set(3, {kAbnormal, kNormal});
  set(4, {kDisconnect, kBoost, kFloat, kDischarging, kNotWorking});
  // Rows 5 to 10 are the six breaker rows (input, bypass, output, maintenance and the two battery
  // strings), all two-valued open/close.
  for (int item = 5; item <= 10; ++item) set(item, {kOpen, kClose});
  // Rows 11, 12 and 15 share disconnect/connect. Row 15 is not next to the other two, hence the
  // explicit list.
  for (int item : {11, 12, 15}) set(item, {kDisconnect, kConnect});
  set(13, {kEnable, kDisable});
  set(14, {kNotReady, kReady, kSupplying});
  set(16, {kNo, kYes});
  set(17, {kEnough, kLess});
  set(18, {kInvMore, kLoadMore});
  set(19, {kNoAction, kTrip});
  set(20, {kNotInstall, kInstall});
  set(21, {kOpen, kClose});
  set(22, {kNoAction, kEpo});
  set(23, {kPullOut, kInset});
  // Reserved rows get kReserved in every cell, overwriting the initial kUndefined.
  for (int item = 24; item <= 31; ++item) t[static_cast<std::size_t>(item)].fill(kReserved);
  return t;
}

// Three texts per alarm row, with row = grid row - 32, so row 0 is A0 item 0 and row 95 is A5 item
// 15. Every row starts as Normal/Fault/Undefined, and the special cases are then overwritten in
// place.
std::array<SCodeAlarmRow, 96> BuildAlarms(bool firstType) {
  std::array<SCodeAlarmRow, 96> t{};
  const SCodeAlarmRow fault = {kNormal, kFault, kUndefined};
  const SCodeAlarmRow level = {kNormal, kLow, kHigh};
  t.fill(fault);
  // Rows counted from A0 item 0.
  t[0] = {kSync, kAsync, kUndefined};
  // Rows graded Normal/Low/High: 5 and 6 (battery string voltages, grid 37 and 38), 9 to 11 (input
  // voltages A to C, grid 41 to 43), and 15 to 17 (output voltages A to C, grid 47 to 49). Rows 42
  // and 43, written as 16 × 2 + 10 and + 11, are grid 74 and 75, the charger over-voltage rows.
  for (int row : {5, 6, 9, 10, 11, 15, 16, 17, 16 * 2 + 10, 16 * 2 + 11})
    t[static_cast<std::size_t>(row)] = level;
  // Only the non-first type grades rows 21 and 22 (grid 53 and 54, the DC bus voltages) as
  // Low/High. In the first type those rows carry the synchronisation signal names from BuildItems
  // and stay Normal/Fault.
  if (!firstType) {
    t[16 + 5] = level;
    t[16 + 6] = level;
  }
  // Rows 82 to 84 are grid 114 to 116 (battery test, battery maintenance, system test), which read
  // Pass and Fail in columns 1 and 2.
  for (int row = 16 * 5 + 2; row <= 16 * 5 + 4; ++row)
    t[static_cast<std::size_t>(row)] = {kUndefined, kPass, kFail};
  // Rows 85 to 95 are grid 117 to 127, the trailing reserved range of kItems, so all three columns
  // read Reserved.
  for (int row = 16 * 5 + 5; row <= 16 * 5 + 15; ++row)
    t[static_cast<std::size_t>(row)] = {kReserved, kReserved, kReserved};
  return t;
}

}  // namespace

// Each accessor builds its table on the first call into a function-local static and returns that
// same object afterwards, so the reference stays valid for the program's life. The first-type and
// plain variants are separate objects.
const SCodeItemTable& SCodeItemNamesFirstType() {
  static const SCodeItemTable t = BuildItems(true);
  return t;
}
const SCodeItemTable& SCodeItemNames() {
  static const SCodeItemTable t = BuildItems(false);
  return t;
}
const std::array<SCodeStateRow, 32>& SCodeStateTexts() {
  static const std::array<SCodeStateRow, 32> t = BuildStates();
  return t;
}
const std::array<SCodeAlarmRow, 96>& SCodeAlarmTextsFirstType() {
  static const std::array<SCodeAlarmRow, 96> t = BuildAlarms(true);
  return t;
}
const std::array<SCodeAlarmRow, 96>& SCodeAlarmTexts() {
  static const std::array<SCodeAlarmRow, 96> t = BuildAlarms(false);
  return t;
}

// Uses the enumerator's underlying value as the position in the list, so only SCodeWord values 0
// to 6, in the order Normal, Fault, Undefined, Reserved, Low, High, Async, have an entry. kSync
// has no entry here.
const LocalText& SCodeColourWord(SCodeWord w) {
  static const LocalText words[] = {kNormal, kFault, kUndefined, kReserved, kLow, kHigh, kAsync};
  return words[static_cast<int>(w)];
}

// Messages by index: 0 for input in the wrong format or with too many present, 1 for no SCode
// found.
const std::array<LocalText, 2> SCodeAnalyzeMessages = {{
    {"输入格式不正确或存在多个", "input format not correct or exist too many",
     "輸入格式不正確或存在多個"},
    {"没有查询到可解析的SCode", "Not found SCode", "沒有查詢到可解析的SCode"},
}};
// Captions for the alarm part and for the window, in the same three-language form.
const LocalText SCodeAlarmCaption = {"告警", "Alarm", "告警"};
const LocalText SCodeWindowCaption = {"SCode解析", "SCode Analysis", "SCode解析"};

}  // namespace vixa
