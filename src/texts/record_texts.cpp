/*
 * Defines the history-log and maintenance-code page texts declared in record_texts.h, and builds
 * the four download-ended messages, two of which insert the number of the record that failed. Each
 * message text is a function-local static, built once on the first call. The chosen language
 * string is returned as a new std::string.
 */
#include "texts/record_texts.h"

#include "model/controls/record_controls.h"

namespace vixa {

// Indexed by the action code: 0 is "Clear" and 1 is "Set". Codes 2 and 3 fall outside this array,
// so callers must check the code before indexing.
const std::array<LocalText, 2> HislogActionText = {{
    {"消失", "Clear", "消失"},
    {"发生", "Set", "發生"},
}};

const std::array<LocalText, 5> HislogGridHeaders = {{
    {"序号", "Num.", "序號"},
    {"编号", "ID", "編號"},
    {"事件", "EventLog", "事件"},
    {"动作", "Action", "動作"},
    {"时间", "DateAndTime", "時間"},
}};

const LocalText HislogSaveButton = {"保存", "Save", "保存"};
// Pairs control IDs from record_controls.h with their captions; the count 7 is fixed in the type.
const std::array<ControlText, 7> SCodePageTexts = {{
    {ctl::TabSheet13, {"维护码下载", "SCode Download", "維護碼下載"}},
    {ctl::ButtonSCodeSave, {"保存", "Save", "保存"}},
    {ctl::ButtonSCodeAnalyze, {"解析", "Analyse", "解析"}},
    {ctl::LabelSCodePath, {"保存维护码到本地文件", "Save the SCode to a local file",
                           "儲存維護碼到本地檔案"}},
    {ctl::Label90,
     {"可在下框中输入或粘贴一条维护码，再按“解析”按钮进行解析。",
      "Type or paste one SCode into the box below, then press \"Analyse\" to analyse it.",
      "可在下框中輸入或貼上一條維護碼，再按「解析」按鈕進行解析。"}},
    {ctl::ButtonSCodeTriggerSend, {"设置", "Set", "設置"}},
    {ctl::ButtonSCodeDefault, {"恢复默认", "Default", "恢復默認"}},
}};

const LocalText HislogSaveLabel = {"保存历史记录到本地文件", "Save the history to a local file",
                                   "儲存歷史記錄到本地檔案"};

namespace {

// Replaces only the first "%d" with the record number; a text without "%d" comes back unchanged.
// For record 12, the English abort text reads "... did not answer record 12 correctly ...".
std::string Fill(const LocalText& t, int lang, int record) {
  std::string s = t.Str(lang);
  const std::size_t at = s.find("%d");
  if (at != std::string::npos) s.replace(at, 2, std::to_string(record));
  return s;
}

}  // namespace

std::string HislogAbortText(int lang, int record) {
  static const LocalText text = {
      "历史记录下载已中止：UPS多次未能正确应答第%d条记录，已下载的记录保留。",
      "History download stopped: the UPS did not answer record %d correctly after repeated "
      "requests. The records already received are kept.",
      "歷史記錄下載已中止：UPS多次未能正確應答第%d條記錄，已下載的記錄保留。"};
  return Fill(text, lang, record);
}

// Unlike the abort texts, these take no record number, so the string is returned without passing
// through Fill.
std::string HislogLineLostText(int lang) {
  static const LocalText text = {
      "历史记录下载已中止：通讯中断（线路断开或端口故障），已下载的记录保留。",
      "History download stopped: link lost (the line hung up or the port failed). The records "
      "already received are kept.",
      "歷史記錄下載已中止：通訊中斷（線路斷開或埠故障），已下載的記錄保留。"};
  return text.Str(lang);
}

std::string SCodeLineLostText(int lang) {
  static const LocalText text = {
      "维护代码下载已中止：通讯中断（线路断开或端口故障），已下载的记录保留。",
      "SCode download stopped: link lost (the line hung up or the port failed). The records "
      "already received are kept.",
      "維護代碼下載已中止：通訊中斷（線路斷開或埠故障），已下載的記錄保留。"};
  return text.Str(lang);
}

std::string SCodeAbortText(int lang, int record) {
  static const LocalText text = {
      "维护代码下载已中止：UPS多次未能正确应答第%d条记录，已下载的记录保留。",
      "SCode download stopped: the UPS did not answer record %d correctly after repeated "
      "requests. The records already received are kept.",
      "維護代碼下載已中止：UPS多次未能正確應答第%d條記錄，已下載的記錄保留。"};
  return Fill(text, lang, record);
}

}  // namespace vixa
