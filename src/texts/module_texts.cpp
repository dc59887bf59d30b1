/*
 * Defines the translated texts that module_texts.h declares: module status flag names, module
 * column headers, module data item names, module command names and the all-modules choice. Each
 * entry holds a simplified Chinese, an English and a traditional Chinese form, in that order, and
 * callers pick one by language. Every table is positional: an entry's index is the flag bit,
 * module ID, data item number or action number it names. Entries may therefore be renamed, but not
 * inserted, dropped or reordered without changing every place that indexes them. Data item names
 * cover all 152 items, and the "Reserved" rows hold their places so later items keep their
 * numbers: item 73, "Fan Running Time", stays at index 72 after the reserved items 65 to 72. Array
 * sizes come from the header's counts, and an initializer list longer than its count does not
 * compile.
 */
#include "texts/module_texts.h"

namespace vixa {

// Entry k names status flag k, read as bit k mod 16 of flag word k div 16. Flag 17, "Outlet Temp.
// Error", is word 1 bit 1. Flag 32, "Mod ID Duplicate", is word 2 bit 0, so with 33 flags the
// third word uses only its lowest bit. The trailing numbers are these flag indexes. Because
// position equals bit number, a new flag goes at the end with kModuleFlagCount raised to match.
const std::array<LocalText, kModuleFlagCount> ModuleFlagNames = {{
    {"整流器故障", "Rectifier Fail", "整流器故障"},                          // 0
    {"逆变器故障", "Inverter Fail", "逆變器故障"},                           // 1
    {"整流器过温", "Rectifier Over Temp.", "整流器過溫"},                    // 2
    {"风扇故障", "Fan Fail", "風扇故障"},                                    // 3
    {"输出过载", "Over Load", "輸出過載"},                                   // 4
    {"过载超时", "Over Load Timeout", "過載超時"},                           // 5
    {"逆变器过温", "Inverter Over Temp.", "逆變器過溫"},                     // 6
    {"逆变器保护", "Inverter Protect", "逆變器保護"},                        // 7
    {"手动关机", "Manual Shutdown", "手動關機"},                             // 8
    {"电池或充电器故障", "Battery or Charger Fail", "電池或充電器故障"},     // 9
    {"均流故障", "Power Share Fail", "均流故障"},                            // 10
    {"同步脉冲故障", "Sync Pulse Fail", "同步脈衝故障"},                     // 11
    {"输入电压检测故障", "Input Volt Detect Fail", "輸入電壓檢測故障"},      // 12
    {"电池电压检测故障", "Batt Volt Detect Fail", "電池電壓檢測故障"},       // 13
    {"输出电压故障", "Output Volt Fail", "輸出電壓故障"},                    // 14
    {"旁路电压检测故障", "Bypass Volt Detect Fail", "旁路電壓檢測故障"},     // 15
    {"逆变桥故障", "INV Bridge Fail", "逆變橋故障"},                         // 16
    {"出风口温度异常", "Outlet Temp. Error", "出風口溫度異常"},              // 17
    {"输入电流不平衡", "Input Curr Unbalance", "輸入電流不平衡"},            // 18
    {"直流母线过压", "DC Bus Over Volt", "直流母線過壓"},                    // 19
    {"整流软启动失败", "REC Soft Start Fail", "整流軟啟動失敗"},             // 20
    {"继电器吸合故障", "Relay Connect Fail", "繼電器吸合故障"},              // 21
    {"继电器短路", "Relay Short Circuit", "繼電器短路"},                     // 22
    {"PWM同步故障", "PWM Sync Fail", "PWM同步故障"},                         // 23
    {"智能休眠", "Intelligent Sleep", "智慧休眠"},                           // 24
    {"输入过流超时", "Input Over Curr Tout", "輸入過流超時"},                // 25
    {"无进风口温度传感器", "No Inlet Temp. Sensor", "無進風口溫度感測器"},   // 26
    {"无出风口温度传感器", "No Outlet Temp. Sensor", "無出風口溫度感測器"},  // 27
    {"电容寿命到期", "Capacitor Expired", "電容壽命到期"},                   // 28
    {"风扇寿命到期", "Fan Expired", "風扇壽命到期"},                         // 29
    {"模块连接器异常", "Module Connector Error", "模組連接器異常"},          // 30
    {"固件错误", "Firmware Error", "韌體錯誤"},                              // 31
    {"模块ID重复", "Mod ID Duplicate", "模組ID重複"},                        // 32
}};

// Entry m - 1 is the column header for module ID m, so IDs run from 1 to 30: ID 7 maps to entry 6,
// "U_7" in English. Callers must keep an ID within 1 to 30 before subtracting 1 and indexing,
// since ID 0 or 31 has no entry.
const std::array<LocalText, kModuleNameCount> ModuleNames = {{
    {"单元1", "U_1", "單元1"},    {"单元2", "U_2", "單元2"},    {"单元3", "U_3", "單元3"},
    {"单元4", "U_4", "單元4"},    {"单元5", "U_5", "單元5"},    {"单元6", "U_6", "單元6"},
    {"单元7", "U_7", "單元7"},    {"单元8", "U_8", "單元8"},    {"单元9", "U_9", "單元9"},
    {"单元10", "U_10", "單元10"}, {"单元11", "U_11", "單元11"}, {"单元12", "U_12", "單元12"},
    {"单元13", "U_13", "單元13"}, {"单元14", "U_14", "單元14"}, {"单元15", "U_15", "單元15"},
    {"单元16", "U_16", "單元16"}, {"单元17", "U_17", "單元17"}, {"单元18", "U_18", "單元18"},
    {"单元19", "U_19", "單元19"}, {"单元20", "U_20", "單元20"}, {"单元21", "U_21", "單元21"},
    {"单元22", "U_22", "單元22"}, {"单元23", "U_23", "單元23"}, {"单元24", "U_24", "單元24"},
    {"单元25", "U_25", "單元25"}, {"单元26", "U_26", "單元26"}, {"单元27", "U_27", "單元27"},
    {"单元28", "U_28", "單元28"}, {"单元29", "U_29", "單元29"}, {"单元30", "U_30", "單元30"},
}};

// Entry i - 1 names item i.
const std::array<LocalText, kModDataItemCount> ModDataItemNames = {{
    {"主路输入A相电压(V)", "Main Input Voltage Phase A(V)", "主路輸入A相電壓(V)"},           // 1
    {"主路输入B相电压(V)", "Main Input Voltage Phase B(V)", "主路輸入B相電壓(V)"},           // 2
    {"主路输入C相电压(V)", "Main Input Voltage Phase C(V)", "主路輸入C相電壓(V)"},           // 3
    {"主路输入A相电流(A)", "Main Input Current Phase A(A)", "主路輸入A相電流(A)"},           // 4
    {"主路输入B相电流(A)", "Main Input Current Phase B(A)", "主路輸入B相電流(A)"},           // 5
    {"主路输入C相电流(A)", "Main Input Current Phase C(A)", "主路輸入C相電流(A)"},           // 6
    {"主路输入A相频率(Hz)", "Main Input Frequency Phase A(Hz)", "主路輸入A相頻率(Hz)"},      // 7
    {"主路输入B相频率(Hz)", "Main Input Frequency Phase B(Hz)", "主路輸入B相頻率(Hz)"},      // 8
    {"主路输入C相频率(Hz)", "Main Input Frequency Phase C(Hz)", "主路輸入C相頻率(Hz)"},      // 9
    {"输入A相功率因数", "Input PF Phase A", "輸入A相功率因數"},                              // 10
    {"输入B相功率因数", "Input PF Phase B", "輸入B相功率因數"},                              // 11
    {"输入C相功率因数", "Input PF Phase C", "輸入C相功率因數"},                              // 12
    {"正直流母线电压(V)", "Postive DC Bus Voltage(V)", "正直流母線電壓(V)"},                 // 13
    {"负直流母线电压(V)", "Negative DC Bus Voltage(V)", "負直流母線電壓(V)"},                // 14
    {"正组电池电压(V)", "Postive Battery String Voltage(V)", "正組電池電壓(V)"},             // 15
    {"负组电池电压(V)", "Negative Battery String Voltage(V)", "負組電池電壓(V)"},            // 16
    {"正组充电电压(V)", "Postive Charger Voltage(V)", "正組充電電壓(V)"},                    // 17
    {"负组充电电压(V)", "Negative Charger Voltage(V)", "負組充電電壓(V)"},                   // 18
    {"正组充电电流(A)", "Postive Charger Current(A)", "正組充電電流(A)"},                    // 19
    {"负组充电电流(A)", "Negative Charger Current(A)", "負組充電電流(A)"},                   // 20
    {"正组放电电流(A)", "Postive Discharge Current(A)", "正組放電電流(A)"},                  // 21
    {"负组放电电流(A)", "Negative Discharge Current(A)", "負組放電電流(A)"},                 // 22
    {"逆变A相电压(V)", "Inverter Voltage Phase A(V)", "逆變A相電壓(V)"},                     // 23
    {"逆变B相电压(V)", "Inverter Voltage Phase B(V)", "逆變B相電壓(V)"},                     // 24
    {"逆变C相电压(V)", "Inverter Voltage Phase C(V)", "逆變C相電壓(V)"},                     // 25
    {"输出A相电流(A)", "Output Current Phase A(A)", "輸出A相電流(A)"},                       // 26
    {"输出B相电流(A)", "Output Current Phase B(A)", "輸出B相電流(A)"},                       // 27
    {"输出C相电流(A)", "Output Current Phase C(A)", "輸出C相電流(A)"},                       // 28
    {"输出A相频率(Hz)", "Output Frequency Phase A(Hz)", "輸出A相頻率(Hz)"},                  // 29
    {"输出B相频率(Hz)", "Output Frequency Phase B(Hz)", "輸出B相頻率(Hz)"},                  // 30
    {"输出C相频率(Hz)", "Output Frequency Phase C(Hz)", "輸出C相頻率(Hz)"},                  // 31
    {"输出A相功率因数", "Output PF Phase A", "輸出A相功率因數"},                             // 32
    {"输出B相功率因数", "Output PF Phase B", "輸出B相功率因數"},                             // 33
    {"输出C相功率因数", "Output PF Phase C", "輸出C相功率因數"},                             // 34
    {"输出A相电压(V)", "Output Voltage Phase A(V)", "輸出A相電壓(V)"},                       // 35
    {"输出B相电压(V)", "Output Voltage Phase B(V)", "輸出B相電壓(V)"},                       // 36
    {"输出C相电压(V)", "Output Voltage Phase C(V)", "輸出C相電壓(V)"},                       // 37
    {"旁路A相电压(V)", "Bypass Voltage Phase A(V)", "旁路A相電壓(V)"},                       // 38
    {"旁路B相电压(V)", "Bypass Voltage Phase B(V)", "旁路B相電壓(V)"},                       // 39
    {"旁路C相电压(V)", "Bypass Voltage Phase C(V)", "旁路C相電壓(V)"},                       // 40
    {"输出A相视在功率(kVA)", "Output Apparent Power Phase A(kVA)", "輸出A相視在功率(kVA)"},  // 41
    {"输出B相视在功率(kVA)", "Output Apparent Power Phase B(kVA)", "輸出B相視在功率(kVA)"},  // 42
    {"输出C相视在功率(kVA)", "Output Apparent Power Phase C(kVA)", "輸出C相視在功率(kVA)"},  // 43
    {"输出A相有功功率(kW)", "Output Active Power Phase A(kW)", "輸出A相有功功率(kW)"},       // 44
    {"输出B相有功功率(kW)", "Output Active Power Phase B(kW)", "輸出B相有功功率(kW)"},       // 45
    {"输出C相有功功率(kW)", "Output Active Power Phase C(kW)", "輸出C相有功功率(kW)"},       // 46
    {"输出A相无功功率(kVar)", "Output Reactive Power Phase A(kVar)",
     "輸出A相無功功率(kVar)"},  // 47
    {"输出B相无功功率(kVar)", "Output Reactive Power Phase B(kVar)",
     "輸出B相無功功率(kVar)"},  // 48
    {"输出C相无功功率(kVar)", "Output Reactive Power Phase C(kVar)",
     "輸出C相無功功率(kVar)"},                                                                 // 49
    {"输出A相负载率(%)", "Output Load Percentage Phase A(%)", "輸出A相負載率(%)"},             // 50
    {"输出B相负载率(%)", "Output Load Percentage Phase B(%)", "輸出B相負載率(%)"},             // 51
    {"输出C相负载率(%)", "Output Load Percentage Phase C(%)", "輸出C相負載率(%)"},             // 52
    {"并机A相视在功率(kVA)", "Parallel Apparent Power Phase A(kVA)", "並機A相視在功率(kVA)"},  // 53
    {"并机B相视在功率(kVA)", "Parallel Apparent Power Phase B(kVA)", "並機B相視在功率(kVA)"},  // 54
    {"并机C相视在功率(kVA)", "Parallel Apparent Power Phase C(kVA)", "並機C相視在功率(kVA)"},  // 55
    {"并机A相有功功率(kW)", "Parallel Active Power Phase A(kW)", "並機A相有功功率(kW)"},       // 56
    {"并机B相有功功率(kW)", "Parallel Active Power Phase B(kW)", "並機B相有功功率(kW)"},       // 57
    {"并机C相有功功率(kW)", "Parallel Active Power Phase C(kW)", "並機C相有功功率(kW)"},       // 58
    {"并机A相无功功率(kVar)", "Parallel Reactive Power Phase A(kVar)",
     "並機A相無功功率(kVar)"},  // 59
    {"并机B相无功功率(kVar)", "Parallel Reactive Power Phase B(kVar)",
     "並機B相無功功率(kVar)"},  // 60
    {"并机C相无功功率(kVar)", "Parallel Reactive Power Phase C(kVar)",
     "並機C相無功功率(kVar)"},                                                        // 61
    {"并机A相负载率(%)", "Parallel Load Percentage Phase A(%)", "並機A相負載率(%)"},  // 62
    {"并机B相负载率(%)", "Parallel Load Percentage Phase B(%)", "並機B相負載率(%)"},  // 63
    {"并机C相负载率(%)", "Parallel Load Percentage Phase C(%)", "並機C相負載率(%)"},  // 64
    {"保留", "Reserved", "保留"},                                                     // 65
    {"保留", "Reserved", "保留"},                                                     // 66
    {"保留", "Reserved", "保留"},                                                     // 67
    {"保留", "Reserved", "保留"},                                                     // 68
    {"保留", "Reserved", "保留"},                                                     // 69
    {"保留", "Reserved", "保留"},                                                     // 70
    {"保留", "Reserved", "保留"},                                                     // 71
    {"保留", "Reserved", "保留"},                                                     // 72
    {"风扇运行时间(小时)", "Fan Running Time (hour)", "風扇運行時間(小時)"},          // 73
    {"直流母线电容运行时间(小时)", "DC Bus Capacitor Running Time (hour)",
     "直流母線電容運行時間(小時)"},  // 74
    {"保留", "Reserved", "保留"},    // 75
    {"保留", "Reserved", "保留"},    // 76
    {"禁止整流开机标志汇总", "Forbid Rectifier Power On  Sign Integration",
     "禁止整流開機標誌彙總"},  // 77
    {"市电与电池标志汇总", "Utility Power  And Battery Sign Integration",
     "市電與電池標誌彙總"},                                                                    // 78
    {"保留", "Reserved", "保留"},                                                              // 79
    {"保留", "Reserved", "保留"},                                                              // 80
    {"整流DSP输入端口", "Rectifier DSP Input Port", "整流DSP輸入埠"},                          // 81
    {"整流DSP输出端口", "Rectifier DSP Output Port", "整流DSP輸出埠"},                         // 82
    {"逆变DSP输入端口", "Inverter DSP Input Port", "逆變DSP輸入埠"},                           // 83
    {"逆变DSP输出端口", "Inverter DSP Output", "逆變DSP輸出埠"},                               // 84
    {"允许逆变开机标志汇总", "Allow Inverter  On Sign Integration ", "允許逆變開機標誌彙總"},  // 85
    {"允许切逆变标志汇总", "Allow Transfer to Invert  Sign Integration",
     "允許切逆變標誌彙總"},  // 86
    {"切旁路锁定标志汇总", "Transfer to Bypass Locked Sign Integration",
     "切旁路鎖定標誌彙總"},  // 87
    {"逆变关机锁定标志汇总", "Inverter Power Off Locked Sign Integration",
     "逆變關機鎖定標誌彙總"},                                                                // 88
    {"保留", "Reserved", "保留"},                                                            // 89
    {"逆变IO CAN", "Inverter IO CAN", "逆變IO CAN"},                                         // 90
    {"逆变数据CAN", "Inverter  DATA CAN", "逆變數據CAN"},                                    // 91
    {"并机信号", "Parallel Signal", "並機訊號"},                                             // 92
    {"读整流变量", "Read Rectifier Variate ", "讀整流變數"},                                 // 93
    {"写整流变量", "Write Rectifier Variate", "寫整流變數"},                                 // 94
    {"读逆变变量", "Read Inverter Variate", "讀逆變變數"},                                   // 95
    {"写逆变变量", "Write Inverter Variate ", "寫逆變變數"},                                 // 96
    {"进风口温度(℃)", "Inlet Temperature(oC)", "進風口溫度(℃)"},                             // 97
    {"出风口温度(℃)", "Outlet Temperature(oC)", "出風口溫度(℃)"},                            // 98
    {"整流A相IGBT温度(℃)", "Rectifier IGBT Temperature Phase A(oC)", "整流A相IGBT溫度(℃)"},  // 99
    {"整流B相IGBT温度(℃)", "Rectifier IGBT Temperature Phase B(oC)", "整流B相IGBT溫度(℃)"},  // 100
    {"整流C相IGBT温度(℃)", "Rectifier IGBT Temperature Phase C(oC)", "整流C相IGBT溫度(℃)"},  // 101
    {"逆变A相IGBT温度(℃)", "Inverter IGBT Temperature Phase A(oC)", "逆變A相IGBT溫度(℃)"},   // 102
    {"逆变B相IGBT温度(℃)", "Inverter IGBT Temperature Phase B(oC)", "逆變B相IGBT溫度(℃)"},   // 103
    {"逆变C相IGBT温度(℃)", "Inverter IGBT Temperature Phase C(oC)", "逆變C相IGBT溫度(℃)"},   // 104
    {"保留", "Reserved", "保留"},                                                            // 105
    {"保留", "Reserved", "保留"},                                                            // 106
    {"保留", "Reserved", "保留"},                                                            // 107
    {"保留", "Reserved", "保留"},                                                            // 108
    {"保留", "Reserved", "保留"},                                                            // 109
    {"保留", "Reserved", "保留"},                                                            // 110
    {"保留", "Reserved", "保留"},                                                            // 111
    {"保留", "Reserved", "保留"},                                                            // 112
    {"保留", "Reserved", "保留"},                                                            // 113
    {"保留", "Reserved", "保留"},                                                            // 114
    {"保留", "Reserved", "保留"},                                                            // 115
    {"保留", "Reserved", "保留"},                                                            // 116
    {"保留", "Reserved", "保留"},                                                            // 117
    {"保留", "Reserved", "保留"},                                                            // 118
    {"保留", "Reserved", "保留"},                                                            // 119
    {"保留", "Reserved", "保留"},                                                            // 120
    {"保留", "Reserved", "保留"},                                                            // 121
    {"保留", "Reserved", "保留"},                                                            // 122
    {"保留", "Reserved", "保留"},                                                            // 123
    {"保留", "Reserved", "保留"},                                                            // 124
    {"保留", "Reserved", "保留"},                                                            // 125
    {"保留", "Reserved", "保留"},                                                            // 126
    {"保留", "Reserved", "保留"},                                                            // 127
    {"保留", "Reserved", "保留"},                                                            // 128
    {"保留", "Reserved", "保留"},                                                            // 129
    {"保留", "Reserved", "保留"},                                                            // 130
    {"保留", "Reserved", "保留"},                                                            // 131
    {"保留", "Reserved", "保留"},                                                            // 132
    {"保留", "Reserved", "保留"},                                                            // 133
    {"保留", "Reserved", "保留"},                                                            // 134
    {"保留", "Reserved", "保留"},                                                            // 135
    {"保留", "Reserved", "保留"},                                                            // 136
    {"保留", "Reserved", "保留"},                                                            // 137
    {"保留", "Reserved", "保留"},                                                            // 138
    {"保留", "Reserved", "保留"},                                                            // 139
    {"保留", "Reserved", "保留"},                                                            // 140
    {"保留", "Reserved", "保留"},                                                            // 141
    {"保留", "Reserved", "保留"},                                                            // 142
    {"保留", "Reserved", "保留"},                                                            // 143
    {"保留", "Reserved", "保留"},                                                            // 144
    {"整流器标识", "Rectifier Identifer", "整流器標識"},                                     // 145
    {"整流器序列号", "Rectifier Series Number", "整流器序列號"},                             // 146
    {"整流器主版本号", "Rectifier First Version Number", "整流器主版本號"},                  // 147
    {"整流器次版本号", "Rectifier Second Version Number", "整流器次版本號"},                 // 148
    {"逆变器标识", "Inverter Identifer", "逆變器標識"},                                      // 149
    {"逆变器序列号", "Inverter Series Number", "逆變器序列號"},                              // 150
    {"逆变器主版本号", "Inverter First Version Number", "逆變器主版本號"},                   // 151
    {"逆变器次版本号", "Inverter Second Version Number", "逆變器次版本號"},                  // 152
}};

// Entries 0 to 3 switch a module's rectifier or inverter off or on. Entries 4 to 9 reset the fan
// or capacitor running time, latched fault waveforms or adjusted values, or clear the history.
// kFirstAllModulesAction is 4, so the all-modules list offers the last 10 - 4 = 6 entries. Adding
// an action before entry 4, or moving a reset below it, would change which commands are offered
// for all modules at once.
const std::array<LocalText, kModActionCount> ModActionNames = {{
    {"关闭整流", "Rectifier OFF", "關閉整流"},                                                // 0
    {"开启整流", "Rectifier ON", "開啟整流"},                                                 // 1
    {"关闭逆变", "Invertor OFF", "關閉逆變"},                                                 // 2
    {"开启逆变", "Invertor ON", "開啟逆變"},                                                  // 3
    {"风扇运行时间清零", "Reset Fan Running Timer", "風扇運行時間清零"},                      // 4
    {"母线电容运行时间清零", "Reset DC Bus Capacitor Running Time", "母線電容運行時間清零"},  // 5
    {"清除故障锁存波形", "Reset Fault Latch Waveform", "清除故障鎖存波形"},                   // 6
    {"整流校正值复位", "Reset Rectifier Adjusted Value", "整流校正值復位"},                   // 7
    {"逆变校正值复位", "Reset Invertor Adjusted Value", "逆變校正值復位"},                    // 8
    {"清除全部历史数据", "Reset All History Data", "清除全部歷史數據"},                       // 9
}};

// Text of the all-modules choice in ComboBoxModID. It is kept outside ModuleNames, whose index m -
// 1 stays tied to module ID m. When it is chosen, only the actions from kFirstAllModulesAction on
// apply.
const LocalText AllModulesText = {"全部", "All", "全部"};

}  // namespace vixa
