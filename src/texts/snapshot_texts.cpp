/*
 * Defines the snapshot workbook's sheet names, headers and titles, the texts of the field-data
 * buttons and restore dialog, and builds the two load messages that carry numbers. Fixed texts are
 * LocalText in simplified Chinese, English, traditional Chinese order. The two builders pick one
 * language with Str and fill placeholders through Fill.
 */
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

const LocalText SaveCurDataCaption = {"数据保存", "Save Field Data", "數據保存"};
const LocalText SaveCurDataHint = {"保存现场监控的所有数据", "Save all monitored field data",
                                   "保存現場監控的所有數據"};
const LocalText ResumeCurDataCaption = {"数据恢复", "Restore Field Data", "數據恢復"};
const LocalText ResumeCurDataHint = {"恢复现场数据", "Restore field data", "恢復現場數據"};

const LocalText RestoreConfirmTitle = {"数据恢复", "Restore Field Data", "數據恢復"};
const LocalText RestoreConfirmQuestion = {
    "以下设置将按文件中的值写入UPS，是否继续？",
    "These settings will be written into the UPS with the values from the file. Continue?",
    "以下設置將按檔案中的值寫入UPS，是否繼續？"};
// Order matches the restore list's columns: register, setting, value in the UPS now, value in the
// file.
const std::array<LocalText, 4> RestoreConfirmColumns = {{
    {"寄存器", "Register", "寄存器"},
    {"设置项", "Setting", "設置項"},
    {"当前值", "Now", "當前值"},
    {"文件中的值", "In the file", "檔案中的值"},
}};
// Both answers end an online restore that wrote nothing. This one applies when every editable
// value already matches the file, RestorePortBusy when the port could not be used.
const LocalText RestoreNothingToWrite = {
    "UPS中可设置的参数已与文件相同，未写入任何数据。",
    "Every setting the pages can edit already holds the file's value; nothing was written.",
    "UPS中可設置的參數已與檔案相同，未寫入任何數據。"};
const LocalText RestorePortBusy = {"通信端口未打开或正忙，未写入任何数据。",
                                   "The port is closed or busy; nothing was written.",
                                   "通訊埠未打開或正忙，未寫入任何數據。"};
const LocalText SnapshotBusyText = {"正在处理数据文件……", "Working on the data file...",
                                    "正在處理數據檔案……"};

namespace {

// Replaces only the first occurrence of key; a missing key leaves s as it was. Each template below
// holds each placeholder once, so one call per key is enough.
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

// line counts from 1, as the header states; value is inserted as given, without quoting or
// escaping.
std::string SnapshotBadLineText(int lang, int line, const std::string& value) {
  static const LocalText text = {
      "数据文件第%l行不是整数：\"%v\"。载入已停止，此行之前的数据已载入。",
      "Line %l of the data file is not a whole number: \"%v\". Loading stopped; the values "
      "before this line were loaded.",
      "數據檔案第%l行不是整數：\"%v\"。載入已停止，此行之前的數據已載入。"};
  // %l is filled before %v, so a value text that itself holds "%l" is inserted last and left as it
  // is.
  return Fill(Fill(text.Str(lang), "%l", std::to_string(line)), "%v", value);
}

}  // namespace vixa
