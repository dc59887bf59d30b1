// History event names. Codes that share a name are distinct codes of the UPS (usually the
// fault and its second source), so the tables list ranges of codes.
#include "texts/hislog_event_texts.h"

#include <string_view>

namespace vixa {

namespace {

// One run of consecutive event codes sharing a name: every code from first to last inclusive gets
// text, so a single code has first equal to last. Example: {10, 11, EPO} names codes 10 and 11.
struct EventRange {
  // Lowest code of the run; first and last must both stay within 0..197, because the builders
  // write t[code] through std::array's operator[], which does not check bounds.
  int first;
  // Highest code, inclusive; a run whose first exceeds last writes nothing.
  int last;
  // In kStandard, the full name in all three languages; in kSciLcdChanges, only the languages that
  // differ from the standard name, the others left empty.
  LocalText text;
};

// Standard names.
constexpr EventRange kStandard[] = {
    {0, 0, {"逆变供电", "Load On UPS", "逆變供電"}},
    {1, 1, {"旁路供电", "Load On Byp", "旁路供電"}},
    {2, 2, {"无输出", "No Load", "無輸出"}},
    {3, 3, {"电池均充", "Batt Boost", "電池均充"}},
    {4, 4, {"电池浮充", "Batt Float", "電池浮充"}},
    {5, 5, {"电池放电", "Batt Discharge", "電池放電"}},
    {6, 6, {"电池已接入", "Batt Connected", "電池已接入"}},
    {7, 7, {"电池未接入", "Batt Not Connected", "電池未接入"}},
    {8, 8, {"维修开关闭合", "Maint CB Closed", "維修開關閉合"}},
    {9, 9, {"维修开关断开", "Maint CB Open", "維修開關斷開"}},
    {10, 11, {"紧急关机", "EPO", "緊急關機"}},
    {12, 13, {"开机模块数不足", "Inv On Less", "開機模塊數不足"}},
    {14, 15, {"发电机接入", "Generator Input", "發電機接入"}},
    {16, 17, {"市电异常", "Utility Abnormal", "市電異常"}},
    {18, 19, {"旁路相序错误", "Bypass Sequence Error", "旁路相序錯誤"}},
    {20, 21, {"旁路电压异常", "Byp Volt Abnormal", "旁路電壓異常"}},
    {22, 23, {"旁路模块故障", "Byp Module Fail", "旁路模塊故障"}},
    {24, 25, {"旁路过载", "Byp Ov Load", "旁路過載"}},
    {26, 27, {"旁路过载超时", "Byp Ov Load Tout", "旁路過載超時"}},
    {28, 29, {"旁路频率超跟踪范围", "Byp Freq Ov Track", "旁路頻率超跟蹤範圍"}},
    {30, 31, {"切换次数超限", "Exceed Tx Times Lmt", "切換次數超限"}},
    {32, 33, {"输出短路", "Output Shorted", "輸出短路"}},
    {34, 35, {"电池放电终止", "Batt EOD", "電池放電終止"}},
    {36, 36, {"电池自检", "Batt Test", "電池自檢"}},
    {37, 37, {"电池自检成功", "Batt Test OK", "電池自檢成功"}},
    {38, 38, {"电池自检失败", "Batt Test Fail", "電池自檢失敗"}},
    {39, 39, {"电池维护", "Batt Maint", "電池維護"}},
    {40, 40, {"电池维护成功", "Batt Maint OK", "電池維護成功"}},
    {41, 41, {"电池维护失败", "Batt Maint Fail", "電池維護失敗"}},
    {42, 42, {"停止测试", "Stop Test", "停止測試"}},
    {43, 43, {"故障清除", "Fault Clr", "故障清除"}},
    {44, 44, {"历史记录清除", "Log Clr", "歷史記錄清除"}},
    {45, 45, {"模块接入", "Comm Node Join", "模塊接入"}},
    {46, 46, {"模块退出", "Comm Node Exit", "模塊退出"}},
    {47, 48, {"整流故障", "REC Fail", "整流故障"}},
    {49, 50, {"逆变故障", "INV Fail", "逆變故障"}},
    {51, 52, {"整流过温", "REC OV Temp.", "整流過溫"}},
    {53, 54, {"风扇故障", "Fan Fail", "風扇故障"}},
    {55, 56, {"输出过载", "Output Ov Load", "輸出過載"}},
    {57, 58, {"过载超时", "INV Ov Load Tout", "超載超時"}},
    {59, 60, {"逆变过温", "INV Ov Temp.", "逆變過溫"}},
    {61, 62, {"禁止逆变供电", "On Ups Inhibited", "禁止逆變供電"}},
    {63, 63, {"手动切旁路", "Manual Transfer Byp", "手動切旁路"}},
    {64, 64, {"取消手动旁路", "Esc Manual Byp", "取消手動旁路"}},
    {65, 66, {"电池电压低", "Batt Volt Low", "電池電壓低"}},
    {67, 68, {"电池接线错误", "Batt Wiring Error", "電池接線錯誤"}},
    {69, 70, {"逆变保护", "INV Protect", "逆變保護"}},
    {71, 71, {"输入零线丢失", "Ip Neutral Lost", "輸入零線丟失"}},
    {72, 73, {"旁路风扇故障", "Byp Fan Fail", "旁路風扇故障"}},
    {74, 74, {"手动关机", "Manual Shutdown", "手動關機"}},
    {75, 75, {"手动均充", "Man Boost", "手動均充"}},
    {76, 76, {"手动浮充", "Man Float", "手動浮充"}},
    {77, 77, {"UPS锁定", "UPS Locked", "UPS鎖定"}},
    {78, 79, {"并机线故障", "Para Cab Err", "並機線故障"}},
    {80, 80, {"本机定时", "This Timer", "本機定時"}},
    {81, 82, {"电池或充电器故障", "Batt or Charger fail", "電池或充電器故障"}},
    {83, 84, {"N+X冗余丢失", "Lost N+X Redundant", "N+X冗餘丟失"}},
    {85, 86, {"放电终止禁止开机", "EOD Sys Inhibited", "放電終止禁止開機"}},
    {87, 88, {"信号线故障", "Signal Cable Fail", "信號線故障"}},
    {89, 90, {"环境过温", "Ambient Over Temp.", "環境過溫"}},
    // The standard table repeats these English names in simplified Chinese.
    {91, 92, {"CPI", "CPI", "整流CAN異常"}},
    {93, 94, {"Transformer over temperature", "Transformer over temperature", "逆變信號CAN異常"}},
    {95, 96, {"Emergency BC line", "Emergency BC line", "逆變數據CAN異常"}},
    {97, 98, {"均流故障", "Power Share Fail", "均流故障"}},
    {99, 100, {"同步脉冲故障", "Sync Pulse Fail", "同步脈衝故障"}},
    {101, 102, {"输入电压检测故障", "Input Volt Detect Fail", "輸入電壓檢測故障"}},
    {103, 103, {"电池电压检测故障", "Battery Volt Detect Fail", "電池電壓檢測故障"}},
    {104, 104, {"电池电压检测故障", "Batt Volt Detect Fail", "電池電壓檢測故障"}},
    {105, 105, {"输出电压故障", "Output Volt Fai", "輸出電壓故障"}},
    {106, 106, {"输出电压故障", "Output Volt Fail", "輸出電壓故障"}},
    {107, 108, {"旁路电压检测故障", "Bypass Volt Detect Fail", "旁路電壓檢測故障"}},
    {109, 110, {"逆变桥故障", "INV Bridge Fail", "逆變橋故障"}},
    {111, 112, {"出风口温度异常", "Outlet Temp. Error", "出風口溫度異常"}},
    {113, 114, {"输入电流不平衡", "Input Curr Unbalance", "輸入電流不平衡"}},
    {115, 116, {"直流母线过压", "DC Bus Over Volt", "直流母線過壓"}},
    {117, 118, {"整流软启动失败", "REC Soft Start Fail", "整流軟啟動失敗"}},
    {119, 120, {"继电器吸合故障", "Relay Connect Fail", "繼電器吸合故障"}},
    {121, 122, {"继电器短路", "Relay Short Circuit", "繼電器短路"}},
    {123, 124, {"PWM同步故障", "PWM Sync Fail", "PWM同步故障"}},
    {125, 126, {"智能休眠", "Intelligent Sleep", "智能休眠"}},
    {127, 127, {"手动切逆变", "Manual Transfer to INV", "手動切逆變"}},
    {128, 129, {"输入过流超时", "Input Over Curr Tout", "輸入過流超時"}},
    {130, 130, {"无进风口温度传感器", "No Inlet Temp. Sensor", "無進風口溫度傳感器"}},
    {131, 131, {"无进风口温度传感器", "No Inlet Temp Sensor", "無進風口溫度傳感器"}},
    {132, 132, {"无出风口温度传感器", "No Outlet Temp. Sensor", "無出風口溫度傳感器"}},
    {133, 133, {"无出风口温度传感器", "No Outlet TmpSensor", "無出風口溫度傳感器"}},
    {134, 135, {"进风口过温", "Inlet Over Temp.", "進風口過溫"}},
    {136, 136, {"电容使用时间清零", "Capacitor Time Reset", "電容使用時間清零"}},
    {137, 137, {"风扇使用时间清零", "Fan Time Reset", "風扇使用時間清零"}},
    {138, 138, {"电池历史数据清零", "Battery History Reset", "電池歷史數據清零"}},
    {139, 139, {"旁路风扇使用时间清零", "Bypass Fan Time Reset", "旁路風扇使用時間清零"}},
    {140, 141, {"电池过温", "Battery Over Temp.", "電池過溫"}},
    {142, 143, {"旁路风扇寿命到期", "Bypass Fan Expired", "旁路風扇壽命到期"}},
    {144, 145, {"电容寿命到期", "Capacitor Expired", "電容壽命到期"}},
    {146, 147, {"风扇寿命到期", "Fan Expired", "風扇壽命到期"}},
    {148, 149, {"逆变IGBT驱动封锁", "INV IGBT Driver Block", "逆變IGBT驅動封鎖"}},
    {150, 151, {"防尘网到期", "Dust Filter Expired", "防塵網到期"}},
    {152, 153, {"电池寿命到期", "Battery Expired", "電池壽命到期"}},
    {154, 155, {"RS485通信异常", "RS485 Error", "RS485通信異常"}},
    {156, 157, {"BMS故障", "BMS Fail", "BMS故障"}},
    {158, 159, {"CAN通信异常", "CAN Error", "CAN通信異常"}},
    {160, 161, {"单体欠压", "Cell Undervoltage", "單體欠壓"}},
    {162, 163, {"单体过压", "Cell Overvoltage", "單體過壓"}},
    {164, 165, {"单体压差异常", "Cell Volt Difference Fail", "單體壓差異常"}},
    {166, 167, {"电池低温", "Batt Low Temperature", "電池低溫"}},
    {168, 169, {"电池高温", "Batt High Temperature", "電池高溫"}},
    {170, 171, {"BMS禁止充电", "BMS ChargeInhibited", "BMS禁止充電"}},
    {172, 173, {"BMS禁止放电", "BMS DischargeInhibited", "BMS禁止放電"}},
    {174, 174, {"录波触发", "Wave Trigger", "錄波觸發"}},
    {175, 176, {"旁路CAN故障", "Bypass CAN Fail", "旁路CAN故障"}},
    {177, 178, {"旁路功率熔丝故障", "Bypass Power Fuse Fail", "旁路功率熔絲故障"}},
    {179, 180, {"固件错误", "Firmware Error", "韌體錯誤"}},
    {181, 182, {"无输入SCR温度传感器", "No Ip SCR Temp.Sensor", "無輸入SCR溫度傳感器"}},
    {183, 184, {"输入SCR过温", "Ip SCR Over Temp.", "輸入SCR過溫"}},
    {185, 186, {"额定容量设置超范围", "Rated KVA Set OvRange", "額定容量設置超範圍"}},
    {187, 188, {"IGBT或旁路风扇故障", "IGBT Or Byp Fan Fail", "IGBT或旁路風扇故障"}},
    {189, 190, {"输入SCR风扇故障", "Input SCR Fan Fail", "輸入SCR風扇故障"}},
    {191, 191, {"系统设置错误", "Sys Setting Error", "系統設置錯誤"}},
    {192, 193, {"旁路过温", "Byp Over Temp.", "旁路過溫"}},
    {194, 195, {"模块ID重复", "Mod ID Duplicate", "模塊ID重複"}},
    {196, 197, {"电解液泄漏", "Electrolyte Leakage", "電解液洩漏"}},
};

// Where the 20-character display's names differ from the standard ones. An empty language
// variant keeps the standard text of that language.
constexpr EventRange kSciLcdChanges[] = {
    {1, 1, {"", "Load On Bypass", ""}},
    {3, 3, {"", "Battery Boost", ""}},
    {4, 4, {"", "Battery Float", ""}},
    {5, 5, {"", "Battery Discharge", ""}},
    {6, 6, {"", "Battery Connected", ""}},
    {7, 7, {"", "Battery Not Connected", ""}},
    {8, 8, {"", "Maintenance CB Close", ""}},
    {9, 9, {"", "Maintenance CB Open", ""}},
    {12, 13, {"", "Module On Less", ""}},
    {20, 20, {"", "Bypass Volt Abnormal", ""}},
    {22, 23, {"", "Bypass Module Fail", ""}},
    {24, 25, {"", "Bypass Overload", ""}},
    {26, 26, {"", "Bypass Overload Tout", ""}},
    {27, 27, {"", "Byp Overload Tout", ""}},
    {28, 29, {"", "Byp Freq Over Track", ""}},
    {32, 33, {"", "Output Short Circuit", ""}},
    {34, 35, {"", "Battery EOD", ""}},
    {36, 36, {"", "Battery Test", ""}},
    {37, 37, {"", "Battery Test OK", ""}},
    {38, 38, {"", "Battery Test Fail", ""}},
    {39, 39, {"", "Battery Maintenance", ""}},
    {40, 40, {"", "Batt Maintenance OK", ""}},
    {41, 41, {"", "Batt Maintenance Fai", ""}},
    {43, 43, {"", "Fault Clear", ""}},
    {44, 44, {"", "Log Clear", ""}},
    {45, 45, {"", "Module Inserted", ""}},
    {46, 46, {"", "Module Exit", ""}},
    {47, 48, {"", "Rectifier Fail", ""}},
    {49, 50, {"", "Inverter Fail", ""}},
    {51, 52, {"", "Rectifier Over Temp.", ""}},
    {55, 56, {"", "Output Overload", ""}},
    {57, 58, {"逆变过载超时", "Inverter Overload Tout", "逆變過載超時"}},
    {59, 60, {"", "Inverter Over Temp.", ""}},
    {61, 62, {"", "On UPS Inhibited", ""}},
    {64, 64, {"", "Esc Manual Bypass", ""}},
    {65, 66, {"", "Battery Volt Low", ""}},
    {67, 68, {"电池接反", "", ""}},
    {69, 70, {"", "Inverter Protect", ""}},
    {71, 71, {"", "Input Neutral Lost", ""}},
    {72, 73, {"", "Bypass Fan Fail", ""}},
    {75, 75, {"", "Manual Boost Charge", ""}},
    {76, 76, {"", "Manual Float Charge", ""}},
    {78, 79, {"", "Parallel Cable Error", ""}},
    {81, 81, {"", "Battery or Charger F", ""}},
    {82, 82, {"", "Batt or Charger Fail", ""}},
    {83, 84, {"", "N+X Redundant Lost", ""}},
    {85, 86, {"", "EOD System Inhibited", ""}},
    {91, 92, {"整流CAN异常", "REC CAN Fail", ""}},
    {93, 94, {"逆变信号CAN异常", "INV IO CAN Fail", ""}},
    {95, 96, {"逆变数据CAN异常", "INV DATA CAN Fail", ""}},
    {101, 102, {"", "Input Volt Detect Fa", ""}},
    {103, 103, {"", "Battery Volt Detect ", ""}},
    {104, 104, {"", "Batt Volt Detect Fai", ""}},
    {105, 105, {"", "Output Volt Fail", ""}},
    {107, 107, {"", "Bypass Volt Detect F", ""}},
    {108, 108, {"", "Byp Volt Detect Fail", ""}},
    {130, 131, {"", "No Inlet Temp. Senso", ""}},
    {132, 133, {"", "No Outlet Temp. Sens", ""}},
    {138, 138, {"", "Battery History Rese", ""}},
    {139, 139, {"", "Bypass Fan Time Rese", ""}},
    {164, 164, {"", "Cell Volt Difference", ""}},
};

// Fills the standard table by walking each run of kStandard and copying its text to every code in
// it. Codes no run covers would keep an empty LocalText, so their lookup would yield empty names
// rather than fail; as listed, the runs cover every code 0..197 exactly once. Runs apply in table
// order, so with overlaps the later run would win.
HislogEventTable BuildStandard() {
  // Value-initialized: all 198 entries start as three empty views before any run writes.
  HislogEventTable t{};
  for (const EventRange& r : kStandard)
    for (int code = r.first; code <= r.last; ++code) t[static_cast<std::size_t>(code)] = r.text;
  // Returned by value, so the standard static and BuildSciLcd each get their own table.
  return t;
}

// Starts from a full copy of the standard table and overlays kSciLcdChanges, so every code without
// a change row keeps its standard names in all three languages.
HislogEventTable BuildSciLcd() {
  HislogEventTable t = BuildStandard();
  // Change rows apply in order; a later row covering a code already changed would overwrite the
  // languages it sets.
  for (const EventRange& r : kSciLcdChanges) {
    for (int code = r.first; code <= r.last; ++code) {
      // Taken by reference so the overlay edits the copied table in place.
      LocalText& e = t[static_cast<std::size_t>(code)];
      // A language is replaced only when the change row gives non-empty text, so a row can never
      // blank a name. Example: code 67 takes the row's simplified Chinese text while its English
      // and traditional names stay standard; code 57 replaces all three; code 93 replaces two and
      // keeps the standard traditional name.
      if (!r.text.cn.empty()) e.cn = r.text.cn;
      if (!r.text.en.empty()) e.en = r.text.en;
      if (!r.text.cht.empty()) e.cht = r.text.cht;
    }
  }
  return t;
}

}  // namespace

// Builds the standard table once, on the first call, into a function-local static; C++11 makes
// that first initialization thread-safe, and every later call returns the same reference, valid
// for the program's life. Callers index it by event code and must keep the code below
// kHislogEventCount.
const HislogEventTable& HislogEventText() {
  static const HislogEventTable table = BuildStandard();
  return table;
}

// The same build-once pattern for the 20-character display table. BuildSciLcd builds its own
// standard copy, so this table does not depend on HislogEventText having been called, and the two
// statics never share storage.
const HislogEventTable& HislogEventTextSciLcd() {
  static const HislogEventTable table = BuildSciLcd();
  return table;
}

}  // namespace vixa
