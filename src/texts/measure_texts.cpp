/*
 * Defines the row captions of the measurement tables, one LocalText list per group, picked by row
 * position and language; units sit inside the captions.
 */
#include "texts/measure_texts.h"

namespace vixa {

// Bypass and mains share the same four rows; output adds power and load rows; the battery rows use
// longer English words and write degrees as "oC".
const MeasureRowLabelTables MeasureRowLabels = {
    .bypass = {{
        {"电压V", "Volt(V)", "電壓V"},
        {"电流A", "Curr(A)", "電流A"},
        {"频率Hz", "Freq(Hz)", "頻率Hz"},
        {"功率因数", "PF", "功率因數"},
    }},
    .mains = {{
        {"电压V", "Volt(V)", "電壓V"},
        {"电流A", "Curr(A)", "電流A"},
        {"频率Hz", "Freq(Hz)", "頻率Hz"},
        {"功率因数", "PF", "功率因數"},
    }},
    .output = {{
        {"电压V", "Volt(V)", "電壓V"},
        {"电流A", "Curr(A)", "電流A"},
        {"频率Hz", "Freq(Hz)", "頻率Hz"},
        {"功率因数", "PF", "功率因數"},
        {"视在功率kVA", "Power S(kVA)", "視在功率kVA"},
        {"有功功率kW", "Power P(kW)", "有功功率kW"},
        {"无功功率kVar", "Power Q(kVar)", "無功功率kVar"},
        {"负载率%", "Load(%)", "負載率%"},
    }},
    .battery = {{
        {"电压V", "Voltage(V)", "電壓V"},
        {"电流A", "Current(A)", "電流A"},
        {"容量%", "Capacity(%)", "容量%"},
        {"后备时间min", "RmdTime(min)", "後備時間min"},
        {"电池温度℃", "BattTemp.(oC)", "電池溫度℃"},
        {"环境温度℃", "EnvTemp.(oC)", "環境溫度℃"},
    }},
};

}  // namespace vixa
