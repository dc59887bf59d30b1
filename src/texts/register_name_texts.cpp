/*
 * Builds a map from register number to display name, once per language, and answers lookups from
 * it. Name patterns are stored as runs of consecutive registers. AddRuns expands each run into one
 * map entry per register, filling in the phase letter or the position through Fill. Build adds
 * four run tables plus a computed block of ten twelve-register module status groups. Names builds
 * all three language maps together on its first call and keeps them for the program's life, so the
 * references Name returns stay valid. ModuleAlarmName uses no table and computes its text from the
 * register number alone.
 */
#include "texts/register_name_texts.h"

#include <array>
#include <map>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

namespace {

// How a run of registers is named from one pattern: "{p}" becomes the phase letter A, B, C;
// "{n}" the position 1..count in the run; "{u}" is filled by the module status builder.
enum class Run { Same, Phase, Numbered };

// One row of a run table: registers first to first + count - 1 all take their names from text,
// filled in the way run selects.
struct NameRun {
  // First register of the run. In every table each run starts where the previous one ended, so the
  // table covers one unbroken range.
  int first;
  // Number of consecutive registers. Every Phase run uses 3, giving letters A, B and C, because
  // the letter is 'A' + i and a larger count would continue past C.
  int count;
  // Selects the substitution in AddRuns. Same copies text unchanged into every register of the
  // run, so the run {57, 11, Same} yields eleven identical names.
  Run run;
  // Pattern in the three languages, indexed by lang in AddRuns and Build.
  LocalText text;
};

// Shared texts for runs of unused registers. They hold no placeholder, so Fill leaves them
// unchanged wherever they are used, including as the last two entries of the module status block.
constexpr LocalText kReserved = {"保留", "Reserved", "保留"};
constexpr LocalText kRecerve = {"保留", "Recerve", "保留"};
constexpr LocalText kForbidden = {"禁用", "Forbidden", "禁用"};

// Live data registers 1 to 80: per-phase measurements in threes, then battery, monitor and
// module-N values. For example, the run at 72 names 72, 73 and 74 for phases A, B and C.
const NameRun kDataRuns[] = {
    {1, 3, Run::Phase, {"旁路{p}相电压", "Bypass Voltage Phase {p}", "旁路{p}相電壓"}},
    {4, 3, Run::Phase, {"旁路{p}相电流", "Bypass Current Phase {p}", "旁路{p}相電流"}},
    {7, 3, Run::Phase, {"旁路{p}相频率", "Bypass Frequency Phase {p}", "旁路{p}相頻率"}},
    {10, 3, Run::Phase, {"旁路{p}相功率因数", "Bypass PF Phase {p}", "旁路{p}相功率因數"}},
    {13, 3, Run::Phase, {"主路输入{p}相电压", "Main Input Voltage Phase {p}", "主路輸入{p}相電壓"}},
    {16, 3, Run::Phase, {"主路输入{p}相电流", "Main Input Current Phase {p}", "主路輸入{p}相電流"}},
    {19, 3, Run::Phase, {"主路输入{p}相频率", "Main Input Frequency Phase {p}", "主路輸入{p}相頻率"}},
    {22, 3, Run::Phase, {"输入{p}相功率因数", "Input PF Phase {p}", "輸入{p}相功率因數"}},
    {25, 3, Run::Phase, {"输出{p}相电压", "Output Voltage Phase {p}", "輸出{p}相電壓"}},
    {28, 3, Run::Phase, {"输出{p}相电流", "Output Current Phase {p}", "輸出{p}相電流"}},
    {31, 3, Run::Phase, {"输出{p}相频率", "Output Frequency Phase {p}", "輸出{p}相頻率"}},
    {34, 3, Run::Phase, {"输出{p}相功率因数", "Output PF Phase {p}", "輸出{p}相功率因數"}},
    {37, 3, Run::Phase, {"输出{p}相视在功率", "Output Apparent Power Phase {p}", "輸出{p}相視在功率"}},
    {40, 3, Run::Phase, {"输出{p}相有功功率", "Output Active Power Phase {p}", "輸出{p}相有功功率"}},
    {43, 3, Run::Phase, {"输出{p}相无功功率", "Output Reactive Power Phase {p}", "輸出{p}相無功功率"}},
    {46, 3, Run::Phase, {"{p}相负载百分比", "Load Percentage Phase {p}", "{p}相負載百分比"}},
    {49, 1, Run::Same, {"环境温度", "Ambient Temperature", "環境溫度"}},
    {50, 1, Run::Same, {"正电池组电压", "Postive Battery String Voltage", "正電池組電壓"}},
    {51, 1, Run::Same, {"负电池组电压", "Negative Battery String Voltage", "負電池組電壓"}},
    {52, 1, Run::Same, {"正电池组电流", "Postive Battery String Current", "正電池組電流"}},
    {53, 1, Run::Same, {"负电池组电流", "Negative Battery String Current", "負電池組電流"}},
    {54, 1, Run::Same, {"电池组温度", "Battery String Temperature", "電池組溫度"}},
    {55, 1, Run::Same, {"电池组剩余时间", "Battery String Remain Time", "電池組剩餘時間"}},
    {56, 1, Run::Same, {"电池组容量", "Battery String Capacity", "電池組容量"}},
    {57, 11, Run::Same, kRecerve},
    {68, 1, Run::Same, {"监控系列号", "Monitor Series Number", "監控系列號"}},
    {69, 1, Run::Same, {"监控主版本号", "Monitor First Version Number", "監控主版本號"}},
    {70, 1, Run::Same, {"监控次版本号", "Monitor Second Version Number", "監控次版本號"}},
    {71, 1, Run::Same, {"当前校准模块号N", "Current Adjustable Module Number N", "當前校準模塊號N"}},
    {72, 3, Run::Phase,
     {"模块N逆变{p}相电压", "Module Number N Inverter Voltage Phase {p}", "模塊N逆變{p}相電壓"}},
    {75, 3, Run::Phase,
     {"模块N旁路{p}相电压", "Module Number N Bypass Voltage Phase {p}", "模塊N旁路{p}相電壓"}},
    {78, 1, Run::Same, {"UPS系列号", "UPS Series Number", "UPS系列號"}},
    {79, 1, Run::Same, kRecerve},
    {80, 1, Run::Same, {"VIXA_IP_PORT", "VIXA_IP_PORT", "VIXA_IP_PORT"}},
};

// Status registers 81 to 120, all single names except the four reserved ones at 115 to 118.
// Registers 121 to 240 come from kModuleStatus in Build, not from a run table.
const NameRun kStatusRuns[] = {
    {81, 1, Run::Same, {"供电方式", "Supply Source", "供電方式"}},
    {82, 1, Run::Same, {"电池工作状态", "Battery Work Status", "電池工作狀態"}},
    {83, 1, Run::Same, {"电池连接状态", "Battery Connect Status", "電池連接狀態"}},
    {84, 1, Run::Same, {"维修空开状态", "Maintenance CB Status", "維修空開狀態"}},
    {85, 1, Run::Same, {"紧急关机", "EPO", "緊急關機"}},
    {86, 1, Run::Same, {"逆变就绪容量", "Inverter Ready Capacity", "逆變就緒容量"}},
    {87, 1, Run::Same, {"发电机接入状态", "Generator Connect Status", "發電機接入狀態"}},
    {88, 1, Run::Same, {"输入异常", "Input Fail", "輸入異常"}},
    {89, 1, Run::Same, {"旁路相序异常", "Bypass Sequence Fail", "旁路相序異常"}},
    {90, 1, Run::Same, {"旁路电压异常", "Bypass Voltage Fail", "旁路電壓異常"}},
    {91, 1, Run::Same, {"旁路故障", "Bypass Fail", "旁路故障"}},
    {92, 1, Run::Same, {"旁路过载", "Bypass Overlode", "旁路過載"}},
    {93, 1, Run::Same, {"旁路过载超时", "Bypass Overlode Timeout", "旁路過載超時"}},
    {94, 1, Run::Same, {"旁路频率超跟踪", "Bypass Untrack", "旁路頻率超跟蹤"}},
    {95, 1, Run::Same, {"切换次数到", "Translate Times Limit Out", "切換次數到"}},
    {96, 1, Run::Same, {"输出短路", "Output Short", "輸出短路"}},
    {97, 1, Run::Same, {"电池放电终止", "Battery EOD", "電池放電終止"}},
    {98, 1, Run::Same, {"电池自检开始", "Battery Test Begin", "電池自檢開始"}},
    {99, 1, Run::Same, {"电池自检状态", "Battery Test Status", "電池自檢狀態"}},
    {100, 1, Run::Same, {"电池手动自检开始", "Battery Manual Test Begin", "電池手動自檢開始"}},
    {101, 1, Run::Same, {"电池维护状态", "Battery Maintain Status", "電池維護狀態"}},
    {102, 1, Run::Same, {"停止自检", "Stop Test", "停止自檢"}},
    {103, 1, Run::Same, {"故障清除", "Fail Clear", "故障清除"}},
    {104, 1, Run::Same, {"历史记录清除", "History Clear", "歷史記錄清除"}},
    {105, 1, Run::Same, {"禁止开机", "Prohibit Power On", "禁止開機"}},
    {106, 1, Run::Same, {"手动旁路", "Manual Bypass", "手動旁路"}},
    {107, 1, Run::Same, {"电池电压低", "Battery Voltage Low", "電池電壓低"}},
    {108, 1, Run::Same, {"电池反接", "Battery Reverse", "電池反接"}},
    {109, 1, Run::Same, {"整流状态", "Rectifier Status", "整流狀態"}},
    {110, 1, Run::Same, {"输入零线丢失", "Input Neutral Lost", "輸入零線丟失"}},
    {111, 1, Run::Same, {"旁路风扇故障", "Bypass Fan Fail", "旁路風扇故障"}},
    {112, 1, Run::Same, {"N+X冗余丢失", "N+X Redundant Lost", "N+X冗餘丟失"}},
    {113, 1, Run::Same, {"放电终止系统禁止", "EOD System Inhibited", "放電終止系統禁止"}},
    {114, 1, Run::Same, {"CT接反", "CT Weld Reverse", "CT接反"}},
    {115, 4, Run::Same, kReserved},
    {119, 1, Run::Same, {"在线模块标志高字", "Online Module Flag High Word", "在線模塊標誌高字"}},
    {120, 1, Run::Same, {"在线模块标志低字", "Online Module Flag Low Word", "在線模塊標誌低字"}},
};

// Twelve status registers per module unit u = 1..10 from register 121.
const LocalText kModuleStatus[12] = {
    {"模块{u}插入", "Module {u} Inserted", "模塊{u}插入"},
    {"模块{u}整流故障", "Module {u} Rectifier Fail", "模塊{u}整流故障"},
    {"模块{u}逆变故障", "Module {u} Inverter Fail", "模塊{u}逆變故障"},
    {"模块{u}整流过温", "Module {u} Rectifier Over Temperature", "模塊{u}整流過溫"},
    {"模块{u}风扇故障", "Module {u} Fan Fail", "模塊{u}風扇故障"},
    {"模块{u}过载", "Module {u} Over Lode", "模塊{u}過載"},
    {"模块{u}过载超时", "Module {u} Over Lode Timeout", "模塊{u}過載超時"},
    {"模块{u}逆变过温", "Module {u} Inverter Over Temperature", "模塊{u}逆變過溫"},
    {"模块{u}逆变保护", "Module {u} Inverter Protect", "模塊{u}逆變保護"},
    {"模块{u}手动关机", "Module {u} Manual Shutdown", "模塊{u}手動關機"},
    kReserved,
    kReserved,
};

// Per-module registers 2000 to 2152. Some texts repeat those of kDataRuns at different numbers
// (main input voltage at 2001 and at 13), so both sets share one map without clashing keys.
const NameRun kModuleRuns[] = {
    {2000, 1, Run::Same, {"当前模拟量模块号", "Current Analog Data Module Number", "當前類比量模塊號"}},
    {2001, 3, Run::Phase, {"主路输入{p}相电压", "Main Input Voltage Phase {p}", "主路輸入{p}相電壓"}},
    {2004, 3, Run::Phase, {"主路输入{p}相电流", "Main Input Current Phase {p}", "主路輸入{p}相電流"}},
    {2007, 3, Run::Phase, {"主路输入{p}相频率", "Main Input Frequency Phase {p}", "主路輸入{p}相頻率"}},
    {2010, 3, Run::Phase, {"输入{p}相功率因数", "Input PF Phase {p}", "輸入{p}相功率因數"}},
    {2013, 1, Run::Same, {"正直流母线电压", "Postive DC Bus Voltage", "正直流母線電壓"}},
    {2014, 1, Run::Same, {"负直流母线电压", "Negative DC Bus Voltage", "負直流母線電壓"}},
    {2015, 1, Run::Same, {"正电池组电压", "Postive Battery String Voltage", "正電池組電壓"}},
    {2016, 1, Run::Same, {"负电池组电压", "Negative Battery String Voltage", "負電池組電壓"}},
    {2017, 1, Run::Same, {"正充电器电压", "Postive Charger Voltage", "正充電器電壓"}},
    {2018, 1, Run::Same, {"负充电器电压", "Negative Charger Voltage", "負充電器電壓"}},
    {2019, 1, Run::Same, {"正充电器电流", "Postive Charger Current", "正充電器電流"}},
    {2020, 1, Run::Same, {"负充电器电流", "Negative Charger Current", "負充電器電流"}},
    {2021, 1, Run::Same, {"正放电电流", "Postive Discharge Current", "正放電電流"}},
    {2022, 1, Run::Same, {"负放电电流", "Negative Discharge Current", "負放電電流"}},
    {2023, 3, Run::Phase, {"逆变{p}相电压", "Inverter Voltage Phase {p}", "逆變{p}相電壓"}},
    {2026, 3, Run::Phase, {"输出{p}相电流", "Output Current Phase {p}", "輸出{p}相電流"}},
    {2029, 3, Run::Phase, {"输出{p}相频率", "Output Frequency Phase {p}", "輸出{p}相頻率"}},
    {2032, 3, Run::Phase, {"输出{p}相功率因数", "Output PF Phase {p}", "輸出{p}相功率因數"}},
    {2035, 3, Run::Phase, {"输出{p}相电压", "Output Voltage Phase {p}", "輸出{p}相電壓"}},
    {2038, 3, Run::Phase, {"旁路{p}相电压", "Bypass Voltage Phase {p}", "旁路{p}相電壓"}},
    {2041, 3, Run::Phase, {"输出{p}相视在功率", "Output Apparent Power Phase {p}", "輸出{p}相視在功率"}},
    {2044, 3, Run::Phase, {"输出{p}相有功功率", "Output Active Power Phase {p}", "輸出{p}相有功功率"}},
    {2047, 3, Run::Phase, {"输出{p}相无功功率", "Output Reactive Power Phase {p}", "輸出{p}相無功功率"}},
    {2050, 3, Run::Phase,
     {"输出{p}相负载百分比", "Output Load Percentage Phase {p}", "輸出{p}相負載百分比"}},
    {2053, 3, Run::Phase,
     {"并机系统{p}相视在功率", "Parallel System Apparent Power Phase {p}", "並機系統{p}相視在功率"}},
    {2056, 3, Run::Phase,
     {"并机系统{p}相有功功率", "Parallel System Active Power Phase {p}", "並機系統{p}相有功功率"}},
    {2059, 3, Run::Phase,
     {"并机系统{p}相无功功率", "Parallel System Reactive Power Phase {p}", "並機系統{p}相無功功率"}},
    {2062, 3, Run::Phase,
     {"并机系统{p}相负载百分比", "Parallel System Load Percentage Phase {p}",
      "並機系統{p}相負載百分比"}},
    {2065, 8, Run::Same, kReserved},
    {2073, 1, Run::Same, {"风扇运行时间(小时)", "Fan Running Time (hour)", "風扇運行時間(小時)"}},
    {2074, 1, Run::Same,
     {"直流母线电容运行时间(小时)", "DC Bus Capacitor Running Time (hour)",
      "直流母線電容運行時間(小時)"}},
    {2075, 2, Run::Same, kReserved},
    {2077, 1, Run::Same,
     {"禁止整流开机标志综合", "Forbid Rectifier Power On Sign Integration", "禁止整流開機標誌綜合"}},
    {2078, 1, Run::Same,
     {"市电和电池标志综合", "Utility Power And Battery Sign Integration", "市電和電池標誌綜合"}},
    {2079, 2, Run::Same, kReserved},
    {2081, 1, Run::Same, {"整流DSP输入端口", "Rectifier DSP Input Port", "整流DSP輸入埠"}},
    {2082, 1, Run::Same, {"整流DSP输出端口", "Rectifier DSP Output Port", "整流DSP輸出埠"}},
    {2083, 1, Run::Same, {"逆变DSP输入端口", "Inverter DSP Input Port", "逆變DSP輸入埠"}},
    {2084, 1, Run::Same, {"逆变DSP输出端口", "Inverter DSP Output", "逆變DSP輸出埠"}},
    {2085, 1, Run::Same,
     {"允许逆变开机标志综合", "Allow Inverter On Sign Integration", "允許逆變開機標誌綜合"}},
    {2086, 1, Run::Same,
     {"允许切换到逆变标志综合", "Allow Transfer to Invert Sign Integration", "允許切換到逆變標誌綜合"}},
    {2087, 1, Run::Same,
     {"切换到旁路锁定标志综合", "Transfer to Bypass Locked Sign Integration", "切換到旁路鎖定標誌綜合"}},
    {2088, 1, Run::Same,
     {"逆变关机锁定标志综合", "Inverter Power Off Locked Sign Integration", "逆變關機鎖定標誌綜合"}},
    {2089, 1, Run::Same, kReserved},
    {2090, 1, Run::Same, {"逆变IO CAN", "Inverter IO CAN", "逆變IO CAN"}},
    {2091, 1, Run::Same, {"逆变数据CAN", "Inverter DATA CAN", "逆變數據CAN"}},
    {2092, 1, Run::Same, {"并机信号", "Parallel Signal", "並機信號"}},
    {2093, 1, Run::Same, {"读整流变量", "Read Rectifier Variate", "讀整流變量"}},
    {2094, 1, Run::Same, {"写整流变量", "Write Rectifier Variate", "寫整流變量"}},
    {2095, 1, Run::Same, {"读逆变变量", "Read Inverter Variate", "讀逆變變量"}},
    {2096, 1, Run::Same, {"写逆变变量", "Write Inverter Variate", "寫逆變變量"}},
    {2097, 1, Run::Same, {"进风口温度", "Inlet Temperature", "進風口溫度"}},
    {2098, 1, Run::Same, {"出风口温度", "Outlet Temperature", "出風口溫度"}},
    {2099, 3, Run::Phase,
     {"整流{p}相IGBT温度", "Rectifier IGBT Temperature Phase {p}", "整流{p}相IGBT溫度"}},
    {2102, 3, Run::Phase,
     {"逆变{p}相IGBT温度", "Inverter IGBT Temperature Phase {p}", "逆變{p}相IGBT溫度"}},
    {2105, 3, Run::Same, kReserved},
    {2108, 1, Run::Same, {"输入SCR温度", "Input SCR Temperature", "輸入SCR溫度"}},
    {2109, 36, Run::Same, kReserved},
    {2145, 1, Run::Same, {"整流标识", "Rectifier Identifer", "整流標識"}},
    {2146, 1, Run::Same, {"整流系列号", "Rectifier Series Number", "整流系列號"}},
    {2147, 1, Run::Same, {"整流主版本号", "Rectifier First Version Number", "整流主版本號"}},
    {2148, 1, Run::Same, {"整流次版本号", "Rectifier Second Version Number", "整流次版本號"}},
    {2149, 1, Run::Same, {"逆变标识", "Inverter Identifer", "逆變標識"}},
    {2150, 1, Run::Same, {"逆变系列号", "Inverter Series Number", "逆變系列號"}},
    {2151, 1, Run::Same, {"逆变主版本号", "Inverter First Version Number", "逆變主版本號"}},
    {2152, 1, Run::Same, {"逆变次版本号", "Inverter Second Version Number", "逆變次版本號"}},
};

// Setting registers 301 to 480, the only table with Numbered runs. In English, 427 to 431 become
// Model Setting 1 to Model Setting 5, and 432 to 439 become Company Name 1 to Company Name 8.
const NameRun kSettingRuns[] = {
    {301, 1, Run::Same, {"系统模式", "System Mode", "系統模式"}},
    {302, 1, Run::Same, {"并机数量", "United Number", "並機數量"}},
    {303, 1, Run::Same, {"系统ID", "System ID", "系統ID"}},
    {304, 1, Run::Same, {"输出电压微调", "Adjusted Output Voltage", "輸出電壓微調"}},
    {305, 1, Run::Same, {"频率跟踪速率", "Frequency Slew Rate", "頻率跟蹤速率"}},
    {306, 1, Run::Same, {"频率同步窗口", "Frequency Synchronization Window", "頻率同步窗口"}},
    {307, 1, Run::Same, {"温度补偿", "Temperature Compensate", "溫度補償"}},
    {308, 1, Run::Same, {"序列号首段", "SNFirstNum", "序列號首段"}},
    {309, 1, Run::Same, {"序列号次段", "SNSecondNum", "序列號次段"}},
    {310, 1, Run::Same, kReserved},
    {311, 1, Run::Same, {"电池节数", "Battery Number", "電池節數"}},
    {312, 1, Run::Same, {"电池容量(AH)", "Battery AH", "電池容量(AH)"}},
    {313, 1, Run::Same, {"浮充电压/节(V)", "Float Charge Voltage/Cell(V)", "浮充電壓/節(V)"}},
    {314, 1, Run::Same, {"均充电压/节(V)", "Boost Charge Voltage/Cell(V)", "均充電壓/節(V)"}},
    {315, 1, Run::Same,
     {"放电终止电压/节,@0.6C电流(V)", "EOD Voltage/Cell,@0.6C Current(V)",
      "放電終止電壓/節,@0.6C電流(V)"}},
    {316, 1, Run::Same,
     {"放电终止电压/节,@0.15C电流(V)", "EOD Voltage/Cell,@0.15C Current(V)",
      "放電終止電壓/節,@0.15C電流(V)"}},
    {317, 1, Run::Same, {"充电电流限制百分比%", "Charge Current Percent Limit%", "充電電流限制百分比%"}},
    {318, 1, Run::Same, {"均充时间限制", "Boost Charge Time Limit", "均充時間限制"}},
    {319, 1, Run::Same, {"自动均充周期", "Auto Boost Period", "自動均充週期"}},
    {320, 1, Run::Same, {"自动维护放电时间", "Auto Maintenance Discharge Time", "自動維護放電時間"}},
    {321, 1, Run::Same, {"机柜容量", "Cab Capcity", "機櫃容量"}},
    {322, 1, Run::Same, {"机柜使用容量", "Cab Used Capcity", "機櫃使用容量"}},
    {323, 1, Run::Same, {"模块容量", "Module Capcity", "模塊容量"}},
    {324, 1, Run::Same, {"模块使用容量", "Module Used Capcity", "模塊使用容量"}},
    {325, 1, Run::Same, {"输入电压", "Input Voltage", "輸入電壓"}},
    {326, 1, Run::Same, {"输入频率", "Input Frequency", "輸入頻率"}},
    {327, 1, Run::Same, {"输出电压", "Output Voltage", "輸出電壓"}},
    {328, 1, Run::Same, {"输出频率", "Output Frequency", "輸出頻率"}},
    {329, 1, Run::Same, {"系统代码", "System Code", "系統代碼"}},
    {330, 1, Run::Same, {"系统代码4", "System Code 4", "系統代碼4"}},
    {331, 1, Run::Same, {"系统代码5", "System Code 5", "系統代碼5"}},
    {332, 4, Run::Same, kReserved},
    {336, 3, Run::Phase,
     {"模块N逆变{p}相交流电压测量", "Module N Inverter Measure AC Voltage Phase {p}",
      "模塊N逆變{p}相交流電壓測量"}},
    {339, 3, Run::Phase,
     {"模块N旁路{p}相交流电压测量", "Module N Bypass Measure AC Voltage Phase {p}",
      "模塊N旁路{p}相交流電壓測量"}},
    {342, 3, Run::Phase,
     {"模块N逆变{p}相直流电压测量", "Module N Inverter Measure DC Voltage Phase {p}",
      "模塊N逆變{p}相直流電壓測量"}},
    {345, 3, Run::Phase,
     {"模块N输入{p}相交流电压测量", "Module N Input Measure AC Voltage Phase {p}",
      "模塊N輸入{p}相交流電壓測量"}},
    {348, 1, Run::Same,
     {"模块N正电池组电压", "Module N Postive Battery String Voltage", "模塊N正電池組電壓"}},
    {349, 1, Run::Same,
     {"模块N负电池组电压", "Module N Negative Battery String Voltage", "模塊N負電池組電壓"}},
    {350, 1, Run::Same, kReserved},
    {351, 10, Run::Same, kForbidden},
    {361, 1, Run::Same, {"S0触发", "S0 Trigger", "S0觸發"}},
    {362, 1, Run::Same, {"S1触发", "S1 Trigger", "S1觸發"}},
    {363, 1, Run::Same, {"A0触发", "A0 Trigger", "A0觸發"}},
    {364, 1, Run::Same, {"A1触发", "A1 Trigger", "A1觸發"}},
    {365, 1, Run::Same, {"A2触发", "A2 Trigger", "A2觸發"}},
    {366, 1, Run::Same, {"A3触发", "A3 Trigger", "A3觸發"}},
    {367, 1, Run::Same, {"A4触发", "A4 Trigger", "A4觸發"}},
    {368, 1, Run::Same, {"A5触发", "A5 Trigger", "A5觸發"}},
    {369, 1, Run::Same, {"客户代码1", "Custom Code1", "客戶代碼1"}},
    {370, 1, Run::Same, {"客户代码2", "Custom Code2", "客戶代碼2"}},
    {371, 1, Run::Same, {"UPS锁定使能", "UPS Lock Enable", "UPS鎖定使能"}},
    {372, 1, Run::Same, {"关机天数", "Shutdown Days", "關機天數"}},
    {373, 1, Run::Same, {"LCD背光时间(分)", "LCD Time(Min)", "LCD背光時間(分)"}},
    {374, 1, Run::Same, {"冗余模块数", "Redundant Module Number", "冗餘模塊數"}},
    {375, 1, Run::Same, {"系统代码2", "System Code 2", "系統代碼2"}},
    {376, 1, Run::Same, {"系统代码3", "System Code 3", "系統代碼3"}},
    {377, 1, Run::Same, {"输入干接点1,2", "Input Dry Contact 1,2", "輸入乾接點1,2"}},
    {378, 1, Run::Same, {"输入干接点3,4", "Input Dry Contact 3,4", "輸入乾接點3,4"}},
    {379, 1, Run::Same, {"输出干接点1,2", "Output Dry Contact 1,2", "輸出乾接點1,2"}},
    {380, 1, Run::Same, {"输出干接点3,4", "Output Dry Contact 3,4", "輸出乾接點3,4"}},
    {381, 1, Run::Same, {"电池深度放电时间", "Battery Deep Discharge Time", "電池深度放電時間"}},
    {382, 1, Run::Same, {"无电池检测周期", "No Battery Detect Period", "無電池檢測週期"}},
    {383, 1, Run::Same, {"无电池检测时间", "No Battery Detect Time", "無電池檢測時間"}},
    {384, 1, Run::Same, {"电池维护周期", "Battery Maintenance Period", "電池維護週期"}},
    {385, 1, Run::Same, {"电池临界温度", "Critical Battery Temperature", "電池臨界溫度"}},
    {386, 1, Run::Same, {"电池配置", "Battery Configuration", "電池配置"}},
    {387, 1, Run::Same, {"电池后备时间", "Battery Backup Time", "電池後備時間"}},
    {388, 3, Run::Same, kReserved},
    {391, 10, Run::Same, kForbidden},
    {401, 3, Run::Phase, {"输出{p}相电压", "Output Voltage Phase {p}", "輸出{p}相電壓"}},
    {404, 3, Run::Phase, {"旁路{p}相电压", "Bypass Voltage Phase {p}", "旁路{p}相電壓"}},
    {407, 14, Run::Same, kReserved},
    {421, 1, Run::Same, {"旁路风扇维护周期", "Bypass Fan Maintenance Period", "旁路風扇維護週期"}},
    {422, 1, Run::Same, {"模块风扇维护周期", "Module Fan Maintenance Period", "模塊風扇維護週期"}},
    {423, 1, Run::Same,
     {"模块电容维护周期", "Module Capacitor Maintenance Period", "模塊電容維護週期"}},
    {424, 1, Run::Same,
     {"系统时间设置(分,秒)", "System Time Setting(Minute,Second)", "系統時間設置(分,秒)"}},
    {425, 1, Run::Same, {"系统时间设置(日,时)", "System Time Setting(Day,Hour)", "系統時間設置(日,時)"}},
    {426, 1, Run::Same,
     {"系统时间设置(年,月)", "System Time Setting(Year,Month)", "系統時間設置(年,月)"}},
    {427, 5, Run::Numbered, {"机型设置{n}", "Model Setting {n}", "機型設置{n}"}},
    {432, 8, Run::Numbered, {"公司名称{n}", "Company Name {n}", "公司名稱{n}"}},
    {440, 1, Run::Same, {"Logo显示时间(秒)", "Logo show time(second)", "Logo顯示時間(秒)"}},
    {441, 40, Run::Same, kReserved},
};

// Copies pattern and replaces only the first occurrence of key with value; a pattern without key
// comes back unchanged. Example: Fill("Module {u} Inserted", "{u}", "3") gives "Module 3
// Inserted". No pattern in these tables holds its placeholder more than once.
std::string Fill(std::string_view pattern, std::string_view key, const std::string& value) {
  std::string s(pattern);
  const std::size_t at = s.find(key);
  if (at != std::string::npos) s.replace(at, key.size(), value);
  return s;
}

using NameMap = std::map<int, std::string>;

// Expands every run of one table into map entries for language lang. For register first + i, Phase
// runs replace {p} with the character 'A' + i and Numbered runs replace {n} with i + 1, so {4, 3,
// Phase} names 4, 5 and 6 for phases A, B and C. Assigning through operator[] means a later run
// would overwrite a register already present. The tables and the module block cover the disjoint
// ranges 1-80, 81-120, 121-240, 301-480 and 2000-2152.
template <std::size_t N>
void AddRuns(NameMap& names, const NameRun (&runs)[N], int lang) {
  for (const auto& r : runs) {
    for (int i = 0; i < r.count; ++i) {
      std::string name(r.text[lang]);
      if (r.run == Run::Phase) name = Fill(name, "{p}", std::string(1, static_cast<char>('A' + i)));
      if (r.run == Run::Numbered) name = Fill(name, "{n}", std::to_string(i + 1));
      names[r.first + i] = std::move(name);
    }
  }
}

// Fills one language's map from the data, status, module status, module and settings sources in
// that order. Order would matter only for shared keys, and the ranges do not overlap.
NameMap Build(int lang) {
  NameMap names;
  AddRuns(names, kDataRuns, lang);
  AddRuns(names, kStatusRuns, lang);
  // Module status block: unit u and item k map to register 121 + 12(u - 1) + k, so u = 1..10 and k
  // = 0..11 cover exactly 121 to 240. Example: u = 2, k = 1 gives 134, named "Module 2 Rectifier
  // Fail" in English. u = 10, k = 11 gives 240, which takes kReserved unchanged.
  for (int u = 1; u <= 10; ++u) {
    for (int k = 0; k < 12; ++k) {
      names[121 + 12 * (u - 1) + k] = Fill(kModuleStatus[k][lang], "{u}", std::to_string(u));
    }
  }
  AddRuns(names, kModuleRuns, lang);
  AddRuns(names, kSettingRuns, lang);
  return names;
}

// Builds all three maps in one initialisation on the first call for any language; C++11 static
// rules run it once even if first calls happen at the same time. Positions 0, 1 and 2 hold the
// kLangCn, kLangEn and kLangCht maps, so indexing directly by lang needs those constants to equal
// 0, 1 and 2. Any lang outside 0..2, such as -1 or 3, gets the kLangEn map.
const NameMap& Names(int lang) {
  static const std::array<NameMap, 3> all = {Build(kLangCn), Build(kLangEn), Build(kLangCht)};
  return all[static_cast<std::size_t>(lang >= 0 && lang <= 2 ? lang : kLangEn)];
}

}  // namespace

// Looks reg up in the map for lang and returns a reference valid for the program's life. The
// reference points either to the map entry or to a function-local empty string for any register
// the tables do not name (for example 0, 250 or 1000). The empty result is the only sign that a
// register is unnamed.
const std::string& RegisterNameTables::Name(int reg, int lang) {
  static const std::string empty;
  const auto& names = Names(lang);
  const auto it = names.find(reg);
  return it == names.end() ? empty : it->second;
}

// Computes the name from the number alone for registers 3071 to 3190, four words per module over
// 30 modules; any register outside that range returns an empty string. The offset reg - 3071
// splits into module m = offset / 4 + 1 and word w = offset % 4, and w + 1 is appended directly
// after the word register. Example: reg 3080 gives offset 9, m = 3, w = 1, and the English text "#
// 3 integrated alarm register2".
std::string RegisterNameTables::ModuleAlarmName(int reg, int lang) {
  if (reg < 3071 || reg > 3190) return {};
  const int m = (reg - 3071) / 4 + 1;
  const int w = (reg - 3071) % 4;
  // Only kLangCn and kLangCht get the Chinese forms; every other lang value, including
  // out-of-range ones, falls to the English default.
  switch (lang) {
    case kLangCn: return "# " + std::to_string(m) + " 模块综合告警寄存器" + std::to_string(w + 1);
    case kLangCht: return "# " + std::to_string(m) + " 模塊綜合告警寄存器" + std::to_string(w + 1);
    default: return "# " + std::to_string(m) + " integrated alarm register" + std::to_string(w + 1);
  }
}

}  // namespace vixa
