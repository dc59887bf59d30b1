#include "texts/snapshot_texts.h"

namespace vixa {

const std::array<LocalText, 4> SnapshotSheetNames = {{
    {"遥测量", "Analog Data", "遙測量"},
    {"遥信量", "Status Data", "遙信量"},
    {"设置寄存器", "Setting Register", "設置寄存器"},
    {"下载历史记录", "History log", "下載歷史記錄"},
}};

const std::array<LocalText, 3> SnapshotColumnHeaders = {{
    {"寄存器号", "Register Number", "寄存器號"},
    {"名称", "Name", "名稱"},
    {"寄存器值", "Register Value", "寄存器值"},
}};

const LocalText SnapshotVersionHeader = {"PowerVIXA Version", "PowerVIXA Version",
                                         "PowerVIXA Version"};
const LocalText SnapshotModuleDataTitle = {"以下为模块数据", "The flowing is module data",
                                           "以下為模塊數據"};
const LocalText SnapshotModuleAlarmTitle = {"以下为模块告警量综合",
                                            "The flowing is integrated module alarm data",
                                            "以下為模塊告警量綜合"};
const LocalText SnapshotOpenTitle = {"打开", "Open", "打開"};

namespace {

std::string Fill(std::string s, const std::string& key, const std::string& value) {
  const std::size_t at = s.find(key);
  if (at != std::string::npos) s.replace(at, key.size(), value);
  return s;
}

}  // namespace

std::string SnapshotTooShortText(int lang, int lines, int needed) {
  static const LocalText text = {
      "数据文件不完整：文件只有%l行，至少需要%n行。文件中已有的数据已载入。",
      "The data file is incomplete: it has %l lines, at least %n are needed. The values it "
      "holds were loaded.",
      "數據檔案不完整：檔案只有%l行，至少需要%n行。檔案中已有的數據已載入。"};
  return Fill(Fill(text.Str(lang), "%l", std::to_string(lines)), "%n", std::to_string(needed));
}

std::string SnapshotBadLineText(int lang, int line, const std::string& value) {
  static const LocalText text = {
      "数据文件第%l行不是整数：\"%v\"。载入已停止，此行之前的数据已载入。",
      "Line %l of the data file is not a whole number: \"%v\". Loading stopped; the values "
      "before this line were loaded.",
      "數據檔案第%l行不是整數：\"%v\"。載入已停止，此行之前的數據已載入。"};
  return Fill(Fill(text.Str(lang), "%l", std::to_string(line)), "%v", value);
}

}  // namespace vixa
