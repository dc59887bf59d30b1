#include "texts/record_texts.h"

namespace vixa {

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

const LocalText HislogSaveLabel = {"保存历史记录到本地文件", "Save the history to a local file",
                                   "儲存歷史記錄到本地檔案"};

namespace {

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

std::string SCodeAbortText(int lang, int record) {
  static const LocalText text = {
      "维护代码下载已中止：UPS多次未能正确应答第%d条记录，已下载的记录保留。",
      "SCode download stopped: the UPS did not answer record %d correctly after repeated "
      "requests. The records already received are kept.",
      "維護代碼下載已中止：UPS多次未能正確應答第%d條記錄，已下載的記錄保留。"};
  return Fill(text, lang, record);
}

}  // namespace vixa
