/*
 * Holds the captions and drop-down item texts of the settings rows, and the per-type bit-name
 * tables of the system and configuration codes. Captions sit in one control-keyed table that
 * FindSettingRowCaption searches by name. The item lists and standalone captions are separate
 * named arrays, and a text's position in its array is its index in that list. The bit-name tables
 * hold one row of sixteen names per group of UPS types, and the grouping differs from table to
 * table.
 */
#include "texts/settings_texts.h"

#include "model/controls/settings_controls.h"

namespace vixa {

// Grouped by settings page in the order of the section comments. The initializer may not hold more
// than kSettingRowCaptionCount entries, or the array fails to compile.
const std::array<SettingRowCaption, kSettingRowCaptionCount> SettingRowCaptions = {{
    // Rated settings.
    {ctl::ComboBox16, {"机柜容量", "Cabinet Capacity", "機櫃容量"}},
    {ctl::EditUseCabCap, {"使用容量", "Used Capacity", "使用容量"}},
    {ctl::ComboBox17, {"模块容量", "ModuleKva", "模組容量"}},
    {ctl::EditUseModCap, {"使用容量", "ModuleUsed", "使用容量"}},
    {ctl::ComboBox18, {"输入电压", "Input Voltage", "輸入電壓"}},
    {ctl::ComboBox20, {"输入频率", "Input Frequency", "輸入頻率"}},
    {ctl::ComboBox19, {"输出电压", "Output Voltage", "輸出電壓"}},
    {ctl::ComboBox21, {"输出频率", "Output Frequency", "輸出頻率"}},
    {ctl::TabSheetSysCode1, {"系统码设置1", "System Code 1", "系統碼設置1"}},
    {ctl::TabSheetSysCode4, {"系统码设置2", "System Code 2", "系統碼設置2"}},
    {ctl::EditUPSModeNew, {"UPS模式", "UPS Mode", "UPS模式"}},
    {ctl::EditUPSTypeNew, {"UPS型号", "UPS Model", "UPS型號"}},
    {ctl::EditCompanyNameNew, {"公司名称", "Company Name", "公司名稱"}},
    // System settings.
    {ctl::ComboBoxMode, {"系统模式", "System Mode", "系統模式"}},
    {ctl::ComboBoxNum, {"机器数量", "Units in System", "機器數量"}},
    {ctl::ComboBoxID, {"系统ID", "System ID", "系統ID"}},
    {ctl::EditOutV, {"调整输出电压", "Output Voltage Adjust", "調整輸出電壓"}},
    {ctl::EditFreq1, {"频率跟踪速度", "Freq Track Rate", "頻率追蹤速度"}},
    {ctl::EditFreq2, {"频率跟踪限制", "Freq Track Limit", "頻率追蹤限制"}},
    {ctl::ComboBoxBklTime,
     {"单色屏背光时间(Min)", "LCD Backlight Time(Min)", "單色屏背光時間(Min)"}},
    {ctl::EditLogoShowTimeNew, {"Logo显示时间(秒)", "Logo Display Time(s)", "Logo顯示時間(秒)"}},
    {ctl::Edit4, {"系列号", "Serial Number", "序號"}},
    {ctl::ComboBoxSdEnable, {"开机密码使能", "Power On Password Enable", "開機密碼致能"}},
    {ctl::EditSdDays, {"倒计时天数", "Countdown Days", "倒數天數"}},
    {ctl::ComboBoxModRedundant, {"冗余模块数", "Redundant Modules", "冗餘模組數"}},
    {ctl::ComboBoxBypVoltUpLmt,
     {"旁路电压上限(%)", "Bypass Volt Upper Limit(%)", "旁路電壓上限(%)"}},
    {ctl::ComboBoxBypVoltDnLmt,
     {"旁路电压下限(%)", "Bypass Volt Lower Limit(%)", "旁路電壓下限(%)"}},
    {ctl::ComboBoxBypFreqRange, {"旁路频率范围(Hz)", "Bypass Freq Range(Hz)", "旁路頻率範圍(Hz)"}},
    {ctl::ComboBoxBattTxRecDly,
     {"回切主路延时(s)", "Battery Transfer to Main Delay(s)", "回切主路延時(s)"}},
    {ctl::ComboBoxEodEndSysStart, {"EOD后系统启动", "System Start after EOD", "EOD後系統啟動"}},
    {ctl::ComboBoxAgingCurr, {"自老化电流(%)", "Self-Aging Current(%)", "自老化電流(%)"}},
    {ctl::ComboBoxFan3Level, {"风扇3级调速", "Fan 3-Level Speed", "風扇3級調速"}},
    {ctl::ComboBoxAllowLostPhsWork, {"允许缺相工作", "Allow Phase Loss Operation", "允許缺相工作"}},
    {ctl::ComboBoxDeltaTmpErrRange, {"温升限制级别", "Temp Rise Limit Level", "溫升限制級別"}},
    {ctl::ComboBoxFanFaultOff, {"进风口温度级别", "Inlet Temp Level", "進風口溫度級別"}},
    {ctl::ComboBoxMotorMode, {"电动机模式", "Motor Mode", "電動機模式"}},
    {ctl::ComboBoxFreqTransMode, {"变频器模式", "Frequency Converter Mode", "變頻器模式"}},
    {ctl::ComboBoxBypBackfeedProtectEnable,
     {"旁路反灌保护使能", "Bypass Backfeed Protect Enable", "旁路反灌保護致能"}},
    {ctl::ComboBoxOverVoltFastCheck,
     {"输入高压快检使能", "Input Overvolt Fast Check Enable", "輸入高壓快檢致能"}},
    {ctl::ComboBoxChgFailAlmEn,
     {"充电器故障报警使能", "Charger Fail Alarm Enable", "充電器故障報警致能"}},
    {ctl::ComboBoxOpShortTxBypEn,
     {"输出短路切旁路使能", "Output Short to Bypass Enable", "輸出短路切旁路致能"}},
    {ctl::EditModFanRunTimeNew,
     {"模块风扇维护周期", "Module Fan Maint Period", "模組風扇維護週期"}},
    {ctl::EditBypFanRunTimeNew,
     {"旁路风扇维护周期", "Bypass Fan Maint Period", "旁路風扇維護週期"}},
    {ctl::EditModCapacitorRunTimeNew,
     {"模块电容维护周期", "Module Capacitor Maint Period", "模組電容維護週期"}},
    {ctl::EditSlaveStandbyTimeNew,
     {"从输出后备时间", "Slave Output Backup Time", "從輸出後備時間"}},
    {ctl::ComboBoxGenInChgOff,
     {"发电机接入关闭充电器使能", "Charger Off on Generator Enable", "發電機接入關閉充電器致能"}},
    {ctl::ComboBoxMainFBDetEn,
     {"主路反灌检测使能", "Mains Backfeed Detect Enable", "主路反灌檢測致能"}},
    {ctl::ComboBoxInvCtrWay,
     {"逆变控制方式使能", "Inverter Control Mode Enable", "逆變控制方式致能"}},
    {ctl::ComboBoxPowerMods,
     {"机柜基础功率模块数", "Base Power Modules per Cabinet", "機櫃基礎功率模組數"}},
    {ctl::ComboBoxGenInExtChgrModEn,
     {"发电机接入关闭充电模块使能", "Charger Modules Off on Generator Enable",
      "發電機接入關閉充電模組致能"}},
    {ctl::DateTimePickerDataNew, {"系统时间", "System Time", "系統時間"}},
    {ctl::EditCabDustMaintTimeNew,
     {"机柜防尘网维护周期(天)", "Cabinet Dust Filter Maint Period(Day)", "機櫃防塵網維護週期(天)"}},
    {ctl::ComboBoxSoftStartTime,
     {"逆变软起时间(毫秒)", "Inverter Soft Start Time(ms)", "逆變軟啟時間(毫秒)"}},
    // Battery settings.
    {ctl::ComboBoxBattType, {"电池类型", "Battery Type", "電池類型"}},
    {ctl::ComboBoxBattNum, {"电池节数", "Battery Blocks", "電池節數"}},
    {ctl::EditBattAhNew, {"电池AH", "Battery AH", "電池AH"}},
    {ctl::ComboBoxFloat, {"单体浮充电压(V)", "Float Voltage/Cell(V)", "單體浮充電壓(V)"}},
    {ctl::ComboBoxBoost, {"单体均充电压(V)", "Boost Voltage/Cell(V)", "單體均充電壓(V)"}},
    {ctl::ComboBoxChg,
     {"功率模块充电电流限值(%)", "PM Charge Current Percent Limit(%)", "功率模組充電電流限值(%)"}},
    {ctl::EditTempComp, {"充电温度补偿", "Charge Temp Compensation", "充電溫度補償"}},
    {ctl::EditBoostLmt, {"均充时间限制", "Boost Time Limit", "均充時間限制"}},
    {ctl::EditBoostPrd, {"自动均充周期", "Auto Boost Period", "自動均充週期"}},
    {ctl::EditDischgPrd, {"自动放电周期", "Auto Discharge Period", "自動放電週期"}},
    {ctl::EditDeepDischgTime,
     {"深度放电允许时间", "Deep Discharge Allowed Time", "深度放電允許時間"}},
    {ctl::EditNoBattDetPrd, {"电池无检测周期", "No Battery Check Period", "電池無檢測週期"}},
    {ctl::EditNoBattDetOffTime, {"电池无检测时间", "No Battery Check Time", "電池無檢測時間"}},
    {ctl::EditBattRunTimeNew,
     {"电池维护提示周期", "Battery Maint Reminder Period", "電池維護提示週期"}},
    {ctl::EditBattOvTmpNew, {"电池过温告警点", "Battery Over Temp Alarm Point", "電池過溫告警點"}},
    {ctl::EditBattAmbientOvTmpNew,
     {"环境过温告警点", "Ambient Over Temp Alarm Point", "環境過溫告警點"}},
    {ctl::EditStandbyTimeNew, {"电池备用时间", "Battery Backup Time", "電池備用時間"}},
    {ctl::EditChgModCurrLimitNew,
     {"充电模块(选件)充电电流限值", "Charger Module(Option) Current Limit",
      "充電模組(選件)充電電流限值"}},
    {ctl::ComboBoxBattLowVoltMult,
     {"电池低压点倍数", "Battery Low Volt Multiple", "電池低壓點倍數"}},
    {ctl::ComboBoxBattLmtChgCurrent,
     {"电池充电电流限值(C)", "Battery Charge Current Limit(C)", "電池充電電流限值(C)"}},
    // User configuration.
    {ctl::GroupBoxCfgCode1, {"定制码", "Customization Code", "定製碼"}},
    {ctl::ComboBoxDormancyLoadLevel, {"休眠负载级别(%)", "Sleep Load Level(%)", "休眠負載級別(%)"}},
    {ctl::ComboBoxRotationPrt,
     {"轮流休眠时间(月)", "Sleep Rotation Period(Month)", "輪流休眠時間(月)"}},
    {ctl::ComboBoxGenInChgCurrLevel,
     {"发电机接入充电级别", "Charge Level on Generator", "發電機接入充電級別"}},
    {ctl::ComboBoxAmbOvTmpShutdown,
     {"环境过温关机使能", "Ambient Over Temp Shutdown Enable", "環境過溫關機致能"}},
}};

// Scans the table from the start, comparing each stored string_view with control by content rather
// than by address. The returned pointer points into SettingRowCaptions, which has static storage,
// so it stays valid for the program's life.
const LocalText* FindSettingRowCaption(std::string_view control) {
  for (const SettingRowCaption& row : SettingRowCaptions)
    if (row.control == control) return &row.caption;
  // No row matched. Callers have to check for nullptr before using the result.
  return nullptr;
}

// Index 0 is No and index 1 is Yes. Position is the only link between a text and its index, so the
// order must stay.
const std::array<LocalText, 2> NoYesItems = {{{"否", "No", "否"}, {"是", "Yes", "是"}}};

// Full system-mode list of seven. ModeItemsType57 equals its first three entries, but
// ModeItemsType8 drops Parallel. As a result, "SingleECO" is index 2 here and in ModeItemsType57,
// but index 1 in ModeItemsType8.
const std::array<LocalText, 7> ModeItems = {{
    {"单机", "Single", "單機"},
    {"并机", "Parallel", "並機"},
    {"单机ECO", "SingleECO", "單機ECO"},
    {"并机ECO", "ParallelECO", "並機ECO"},
    {"LBS", "LBS", "LBS"},
    {"并机LBS", "ParallelLBS", "並機LBS"},
    {"自老化", "Self-Aging", "自老化"},
}};
const std::array<LocalText, 3> ModeItemsType57 = {{{"单机", "Single", "單機"},
                                                   {"并机", "Parallel", "並機"},
                                                   {"单机ECO", "SingleECO", "單機ECO"}}};
const std::array<LocalText, 2> ModeItemsType8 = {
    {{"单机", "Single", "單機"}, {"单机ECO", "SingleECO", "單機ECO"}}};
// All three language slots hold the same English text, so these four modes read the same whatever
// language is chosen.
const std::array<LocalText, 4> ModeItemsEn50171 = {{
    {"Single 50171 SA", "Single 50171 SA", "Single 50171 SA"},
    {"Eco 50171 EA", "Eco 50171 EA", "Eco 50171 EA"},
    {"Parallel 50171 PN", "Parallel 50171 PN", "Parallel 50171 PN"},
    {"50171 Stand by off SO", "50171 Stand by off SO", "50171 Stand by off SO"},
}};

// Index 0 is the word "Default". Indices 1 to 6 show minute counts, the unit in the
// ComboBoxBklTime caption, so index 4 shows 10.
const std::array<LocalText, 7> BacklightItems = {{{"默认", "Default", "預設"},
                                                  {"1", "1", "1"},
                                                  {"3", "3", "3"},
                                                  {"5", "5", "5"},
                                                  {"10", "10", "10"},
                                                  {"20", "20", "20"},
                                                  {"30", "30", "30"}}};

// Not in numeric order: index 0 is ±5, index 1 is ±1, index 2 is ±3 and index 3 is unlimited, with
// the unit given as Hz in the row caption. Sorting these would change what each index shows.
const std::array<LocalText, 4> BypassFreqItems = {{{"±5", "±5", "±5"},
                                                   {"±1", "±1", "±1"},
                                                   {"±3", "±3", "±3"},
                                                   {"频率不限", "Unlimited", "頻率不限"}}};

// Same three words as EodRestartItemsType8 but in a different order. Index 0 is Manual here and
// AutoInv there, so the two lists cannot stand in for each other.
const std::array<LocalText, 3> ReturnModeItemsType8 = {{{"手动", "Manual", "手動"},
                                                        {"自动逆变", "AutoInv", "自動逆變"},
                                                        {"自动旁路", "AutoByp", "自動旁路"}}};
// Generic EOD restart choices. The Type8 list below holds different words, not a translation of
// these, so index 1 is BypOnly here but AutoByp there.
const std::array<LocalText, 3> EodRestartItems = {{{"正常启动", "Normal", "正常啟動"},
                                                   {"仅旁路工作", "BypOnly", "僅旁路工作"},
                                                   {"禁止输出", "NoneOp", "禁止輸出"}}};
const std::array<LocalText, 3> EodRestartItemsType8 = {{{"自动逆变", "AutoInv", "自動逆變"},
                                                        {"自动旁路", "AutoByp", "自動旁路"},
                                                        {"手动", "Manual", "手動"}}};

// The shown level number is the index plus one; for example, index 2 shows "Level 3".
const std::array<LocalText, 4> LevelItems = {{{"1级", "Level 1", "1級"},
                                              {"2级", "Level 2", "2級"},
                                              {"3级", "Level 3", "3級"},
                                              {"4级", "Level 4", "4級"}}};

// Index 0 is lead-acid and index 1 is lithium.
const std::array<LocalText, 2> BattTypeItems = {
    {{"铅酸电池", "Lead-acid", "鉛酸電池"}, {"锂电池", "Lithium", "鋰電池"}}};

// Indices 0 and 1 are words (no rotation, test mode). Indices 2 to 7 show month counts from 3 to
// 24, the Month unit of the ComboBoxRotationPrt caption, so index 5 shows 12.
const std::array<LocalText, 8> RotationItems = {{{"不轮休", "No Rotation", "不輪休"},
                                                 {"测试模式", "Test Mode", "測試模式"},
                                                 {"3", "3", "3"},
                                                 {"6", "6", "6"},
                                                 {"9", "9", "9"},
                                                 {"12", "12", "12"},
                                                 {"18", "18", "18"},
                                                 {"24", "24", "24"}}};

// Eleven input dry-contact functions, indexed by position. InputContactItemsType6 is a separate
// four-item list with none of these words, not a subset of this one.
const std::array<LocalText, 11> InputContactItems = {{
    {"发电机接入", "Generator Input", "發電機接入"},
    {"维修空开闭合", "Maint CB Close", "維修空開閉合"},
    {"消音", "Mute", "消音"},
    {"BCB状态", "BCB Status", "BCB狀態"},
    {"切逆变", "Transfer Inverter", "切逆變"},
    {"BCB在线", "BCB Online", "BCB在線"},
    {"切旁路", "Transfer Bypass", "切旁路"},
    {"故障清除", "Fault Clear", "故障清除"},
    {"电池过充", "Batt Over Charge", "電池過充"},
    {"电池过放", "Batt Over Discharge", "電池過放"},
    {"电解液漏液", "Electrolyte Leakage", "電解液漏液"},
}};

// Fourteen output dry-contact functions. OutputContactItemsType6 reuses many of these words in
// another order; for example, "Utility Fail" is index 6 here and index 0 there.
const std::array<LocalText, 14> OutputContactItems = {{
    {"BCB脱扣", "BCB Trip", "BCB脫扣"},
    {"旁路反灌", "Byp Backfeed Trip", "旁路反灌"},
    {"过载", "Overload", "過載"},
    {"告警", "General Alarm", "告警"},
    {"无输出", "Output Lost", "無輸出"},
    {"电池模式", "Batt Mode", "電池模式"},
    {"市电异常", "Utility Fail", "市電異常"},
    {"逆变模式", "On Inverter", "逆變模式"},
    {"电池充电", "Batt Charge", "電池充電"},
    {"正常模式", "Normal Mode", "正常模式"},
    {"电池电压低", "Batt Volt Low", "電池電壓低"},
    {"旁路模式", "On Bypass", "旁路模式"},
    {"电池放电", "Batt Discharge", "電池放電"},
    {"整流开启", "Rectifier Ready", "整流開啟"},
}};

// English text in every language slot, unlike the Chinese-first lists around it.
const std::array<LocalText, 4> InputContactItemsType6 = {{
    {"CPI", "CPI", "CPI"},
    {"Transformer over temp", "Transformer over temp", "Transformer over temp"},
    {"Emergency BC line", "Emergency BC line", "Emergency BC line"},
    {"Switch off charger", "Switch off charger", "Switch off charger"},
}};

// Adds two entries that OutputContactItems lacks, "UPS Fault" and "Main Backfeed Trip", and leaves
// out several of its others.
const std::array<LocalText, 10> OutputContactItemsType6 = {{
    {"市电异常", "Utility Fail", "市電異常"},
    {"电池电压低", "Batt Volt Low", "電池電壓低"},
    {"告警", "General Alarm", "告警"},
    {"UPS故障", "UPS Fault", "UPS故障"},
    {"主路反灌", "Main Backfeed Trip", "主路反灌"},
    {"过载", "Overload", "過載"},
    {"无输出", "Output Lost", "無輸出"},
    {"旁路模式", "On Bypass", "旁路模式"},
    {"电池放电", "Batt Discharge", "電池放電"},
    {"旁路反灌", "Byp Backfeed Trip", "旁路反灌"},
}};

// Captions kept outside the table for use by name. ModuleKvaCaption and ModuleUsedCaption repeat
// the ComboBox17 and EditUseModCap table captions string for string.
const LocalText ModuleKvaCaption = {"模块容量", "ModuleKva", "模組容量"};
const LocalText ModuleUsedCaption = {"使用容量", "ModuleUsed", "使用容量"};
const LocalText RateKvaCaption = {"额定容量", "RateKva", "額定容量"};
// UsedKvaCaption, UsedVaCaption and ModuleUsedCaption share both Chinese strings and differ only
// in English. A Chinese reader therefore sees no kVA or VA distinction.
const LocalText UsedKvaCaption = {"使用容量", "UsedKva", "使用容量"};
const LocalText UsedVaCaption = {"使用容量", "UsedVA", "使用容量"};
// Same three strings as the ComboBoxBattTxRecDly row in the table.
const LocalText ReturnDelayCaption = {"回切主路延时(s)", "Battery Transfer to Main Delay(s)",
                                      "回切主路延時(s)"};
// Caption with no counterpart row in SettingRowCaptions.
const LocalText PowerOnOffCaption = {"开关机模式", "Power On Off Mode", "開關機模式"};
// ChgFailEnableCaption matches the ComboBoxChgFailAlmEn row. ChgFailDisableCaption is the same
// phrase with the disable wording in each language.
const LocalText ChgFailEnableCaption = {"充电器故障报警使能", "Charger Fail Alarm Enable",
                                        "充電器故障報警致能"};
const LocalText ChgFailDisableCaption = {"充电器故障报警禁止", "Charger Fail Alarm Disable",
                                         "充電器故障報警禁止"};
// The percent caption equals the ComboBoxChg table row. The ampere caption below differs from it
// in each string only by the (A) unit.
const LocalText ChgLimitPercentCaption = {
    "功率模块充电电流限值(%)", "PM Charge Current Percent Limit(%)", "功率模組充電電流限值(%)"};
const LocalText ChgLimitAmpereCaption = {
    "功率模块充电电流限值(A)", "PM Charge Current Percent Limit(A)", "功率模組充電電流限值(A)"};
// EOD cell-voltage captions for two discharge currents, 0.6C and 0.15C, each with the unit V.
const LocalText Eod06CCaption = {"单体EOD电压,0.6C电流(V)", "EOD Voltage/Cell,@0.6C Current(V)",
                                 "單體EOD電壓,0.6C電流(V)"};
const LocalText Eod015CCaption = {"单体EOD电压,0.15C电流(V)", "EOD Voltage/Cell,@0.15C Current(V)",
                                  "單體EOD電壓,0.15C電流(V)"};
// Two more EOD voltage captions: one for starting on battery, and one for the transfer from
// utility to battery.
const LocalText BootEodCaption = {"电池启动EOD(V)", "Battery Boot EOD(V)", "電池啟動EOD(V)"};
const LocalText MainsToBattEodCaption = {"市电转电池EOD(V)", "Utility to Battery EOD(V)",
                                         "市電轉電池EOD(V)"};
// Unit hint naming VA in all three languages.
const LocalText UnitVaHint = {"单位VA", "Unit VA", "單位VA"};

// Five rows of system-code-1 bit names, one row per group of UPS types as the row comments give
// them. The row index is not the type number: type 0 is in row 1 and type 8 in row 4. Each row has
// sixteen single-language names, and the hex suffix (0 to F) in each name is its bit position.
// "Reserved" marks a bit with no named use for that group.
const std::array<BitNames, 5> SysCode1Names = {{
    // UpsType 1, 2, 4
    {"Derate(0)", "33/31(1)", "AutoBoost(2)", "AutoMaint(3)", "RmOrHt(4)", "NotTxTLmt(5)",
     "FreqSelfAdpt(6)", "LogoType(7)", "RecCtrWay(8)", "PFFlag(9)", "AllowDcOvRst(A)",
     "OvLdToutExt(B)", "InhibitAdj(C)", "DcBusLevel(D)", "PFExterm(E)", "Reserved(F)"},
    // UpsType 0, 3
    {"Derate(0)", "Out 3/1(1)", "AutoBoost(2)", "AutoMaint(3)", "RmOrHt(4)", "NotTxTLmt(5)",
     "Hi2LowVoltSys(6)", "LogoType(7)", "RecCtrWay(8)", "PFFlag(9)", "AllowDcOvRst(A)",
     "OvLdToutExt(B)", "InhibitAdj(C)", "DcBusLevel(D)", "PFExterm(E)", "ModFanFailOff(F)"},
    // UpsType 5, 7
    {"Derate(0)", "11/31(1)", "DCBusLevel(2)", "AutoMaint(3)", "Transformer(4)", "NotTxTLmt(5)",
     "FreqSelfAdpt(6)", "LogoType(7)", "InvAutoStart(8)", "PFFlag(9)", "AllowDcOvRst(A)",
     "OvLdToutExt(B)", "InhibitAdj(C)", "NoBattExistChk(D)", "DisPhsErrStart(E)", "ParallelPm(F)"},
    // UpsType 6
    {"Derate(0)", "11/31(1)", "AutoBoost(2)", "AutoMaint(3)", "Transformer(4)", "NotTxTLmt(5)",
     "FreqSelfAdpt(6)", "LogoType(7)", "RecCtrWay(8)", "PFFlag(9)", "AllowDcOvRst(A)",
     "OvLdToutExt(B)", "InhibitAdj(C)", "DcBusLevel(D)", "PFExterm(E)", "FanFailBzOnEn(F)"},
    // UpsType 8
    {"Reserved(0)", "FanFullSpeed(1)", "Reserved(2)", "Reserved(3)", "Transformer(4)",
     "Reserved(5)", "FreqSelfAdpt(6)", "LogoType(7)", "FanLow(8)", "PFFlag(9)", "Generator(A)",
     "OvLdToutExt(B)", "Reserved(C)", "Reserved(D)", "DisPhsErrStart(E)", "DisBattSocEn(F)"},
}};

// Six rows, grouped differently from SysCode1Names because types 0 and 3 come first here. So type
// 4, which is row 0 in SysCode1Names, is row 2 here, and type 0 is row 0.
const std::array<BitNames, 6> SysCode2Names = {{
    // UpsType 0, 3
    {"Reserved(0)", "In 3/1(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)", "SntComAlmEn(5)",
     "Reserved(6)", "Reserved(7)", "Reserved(8)", "Reserved(9)", "AgeTxBattEn(A)", "Reserved(B)",
     "Reserved(C)", "Reserved(D)", "Reserved(E)", "Reserved(F)"},
    // UpsType 1, 2
    {"RB(0)", "Reserved(1)", "ButtFncPwdL1(2)", "DispLLVolt(3)", "NeutralLostClr(4)",
     "SntComAlmEn(5)", "Reserved(6)", "Reserved(7)", "Reserved(8)", "Reserved(9)", "AgeTxBattEn(A)",
     "Reserved(B)", "Reserved(C)", "Reserved(D)", "Reserved(E)", "Reserved(F)"},
    // UpsType 4
    {"Reserved(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)", "Reserved(5)",
     "Reserved(6)", "Reserved(7)", "Reserved(8)", "Reserved(9)", "AgeTxBattEn(A)", "Reserved(B)",
     "Reserved(C)", "Reserved(D)", "Reserved(E)", "Reserved(F)"},
    // UpsType 5, 7
    {"Reserved(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)", "PFExtern(5)",
     "EpoNormClose(6)", "DryNormOpen(7)", "Reserved(8)", "Eod2LevelEn(9)", "Reserved(A)",
     "Reserved(B)", "Reserved(C)", "Reserved(D)", "Reserved(E)", "Reserved(F)"},
    // UpsType 6
    {"Reserved(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)", "Reserved(5)",
     "Reserved(6)", "Reserved(7)", "EpoEn(8)", "Eod2LevelEn(9)", "AgeTxBattEn(A)", "Reserved(B)",
     "Reserved(C)", "Reserved(D)", "Reserved(E)", "Reserved(F)"},
    // UpsType 8
    {"Reserved(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)", "Reserved(5)",
     "EpoNormClose(6)", "DryNormOpen(7)", "HiEfficiency(8)", "Eod2LevelEn(9)", "Reserved(A)",
     "Reserved(B)", "Reserved(C)", "Reserved(D)", "Reserved(E)", "FanFailBzOnEn(F)"},
}};

// Seven rows, the finest grouping of the three tables, since types 0 and 3 each have their own
// row. Type 3 is row 2 here, against row 1 in SysCode1Names and row 0 in SysCode2Names. Type 4 is
// row 3.
const std::array<BitNames, 7> CfgCodeNames = {{
    // UpsType 1, 2
    {"Tx2InvIntEnable(0)", "ModOnOffEnable(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)",
     "Reserved(5)", "Reserved(6)", "ForbidTx2Byp(7)", "EpoDisable(8)", "Reserved(9)", "Reserved(A)",
     "NoBattery(B)", "BypTxInstalled(C)", "FBDetOnlyAtBatt(D)", "OpTxInstalled(E)",
     "IpTxInstalled(F)"},
    // UpsType 0
    {"Tx2InvIntEnable(0)", "ModOnOffEnable(1)", "SleepEnable(2)", "DeepSleepEnable(3)",
     "BypTxInstalled(4)", "SciLcdEnable(5)", "InletOvTmpAlmEn(6)", "ForbidTx2Byp(7)",
     "LocalEpoDisable(8)", "RemoteEpoDisable(9)", "BypOvTmpForbidByp(A)", "NoBattery(B)",
     "DisablePmNumErr(C)", "FBDetOnlyAtBatt(D)", "OpTxInstalled(E)", "IpTxInstalled(F)"},
    // UpsType 3
    {"Tx2InvIntEnable(0)", "ModOnOffEnable(1)", "Reserved(2)", "Reserved(3)", "BypTxInstalled(4)",
     "Reserved(5)", "InletOvTmpAlmEn(6)", "ForbidTx2Byp(7)", "LocalEpoDisable(8)",
     "RemoteEpoDisable(9)", "Reserved(A)", "NoBattery(B)", "DisablePmNumErr(C)", "Reserved(D)",
     "ColoredPortraitMode(E)", "ColoredLcdFourLang(F)"},
    // UpsType 4
    {"Reserved(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)", "Reserved(5)",
     "Reserved(6)", "ForbidTx2Byp(7)", "Reserved(8)", "Reserved(9)", "Reserved(A)", "Reserved(B)",
     "Reserved(C)", "Reserved(D)", "Reserved(E)", "Reserved(F)"},
    // UpsType 5, 7
    {"Reserved(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "KoreaEco(4)", "2PhaseOut(5)",
     "usedAsOne(6)", "Reserved(7)", "Reserved(8)", "Reserved(9)", "Reserved(A)", "Reserved(B)",
     "Reserved(C)", "PhaseErrStart(D)", "Reserved(E)", "Reserved(F)"},
    // UpsType 6
    {"Tx2InvIntEnable(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "Reserved(4)",
     "Reserved(5)", "Reserved(6)", "ForbidTx2Byp(7)", "Reserved(8)", "Reserved(9)", "Reserved(A)",
     "Reserved(B)", "Reserved(C)", "phaseErrStart(D)", "OpTxInstalled(E)", "IpTxInstalled(F)"},
    // UpsType 8
    {"Reserved(0)", "Reserved(1)", "Reserved(2)", "Reserved(3)", "KoreaEco(4)", "Reserved(5)",
     "Reserved(6)", "Reserved(7)", "Reserved(8)", "Reserved(9)", "Reserved(A)", "Reserved(B)",
     "Reserved(C)", "Reserved(D)", "Reserved(E)", "Reserved(F)"},
}};

}  // namespace vixa
