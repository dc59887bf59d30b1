/*
 * Defines the three-language texts declared for the PC shutdown: the countdown window and its
 * buttons, the messages of the shutdown sequence, the close-file record's captions and the caption
 * table of the shutdown settings page. Each LocalText lists simplified Chinese, English and
 * traditional Chinese in that order. The table entries pair a control name from the ctl headers
 * with its caption.
 */
#include "texts/shutdown_texts.h"

#include "model/controls/settings_controls.h"
#include "model/controls/shutdown_controls.h"

namespace vixa {

const LocalText CountDownCaption{"关机倒计时", "Shutdown countdown", "關機倒計時"};
const LocalText CountDownPrompt{"UPS供电异常，计算机将在以下时间后关闭(秒):",
                                "UPS power problem: the computer shuts down in (seconds):",
                                "UPS供電異常，電腦將在以下時間後關閉(秒):"};
const LocalText ButtonCancelCaption{"取消关机", "Cancel shutdown", "取消關機"};
const LocalText ButtonShutCaption{"立刻关机", "Shut down now", "立刻關機"};
// This message and PowerOffNotAllowed, RunningProgramText, ProgramNotStarted, ProgramTimedOut and
// UpsOffQueued end in a colon and space because a reason, path, answer or number of seconds is
// appended after them.
const LocalText PowerOffRefused{"关机请求被拒绝: ", "The power-off request was refused: ",
                                "關機請求被拒絕: "};
const LocalText PowerOffRequested{"已请求关闭计算机", "Power-off requested",
                                  "已請求關閉電腦"};
const LocalText PowerOffNotAllowed{
    "登录管理器不允许关机，未向UPS发送关机命令: ",
    "The login manager will not allow the power-off; the UPS was not told to switch off: ",
    "登入管理器不允許關機，未向UPS傳送關機命令: "};
const LocalText RunningProgramText{"正在执行外部程序: ", "Running the program: ",
                                   "正在執行外部程式: "};
const LocalText ProgramNotStarted{"外部程序无法启动: ", "The program could not be started: ",
                                  "外部程式無法啟動: "};
// ProgramOpenQuote and ProgramTrailingBackslash carry no colon: they are the reason appended after
// ProgramNotStarted and the program text when the program field does not split into words.
const LocalText ProgramOpenQuote{"引号未闭合", "a quote is not closed", "引號未閉合"};
const LocalText ProgramTrailingBackslash{"末尾的反斜杠后没有字符", "it ends in a backslash",
                                         "末尾的反斜線後沒有字元"};
const LocalText ProgramTimedOut{"外部程序超过最大允许时间，继续关机: ",
                                "The program ran too long and is left running: ",
                                "外部程式超過最大允許時間，繼續關機: "};
const LocalText SavingDocumentsText{"正在关闭应用程序并保存文档", "Closing applications",
                                    "正在關閉應用程式並保存文檔"};
const LocalText UpsOffQueued{"UPS将在以下时间后关闭(秒): ", "UPS switches off after (seconds): ",
                             "UPS將在以下時間後關閉(秒): "};
// Also the caption of TabSheet25, the first entry of ShutdownPageTexts, so the page tab and the
// page's name always show the same text.
const LocalText ShutdownPageName{"关机设置", "Shutdown settings", "關機設置"};
const LocalText CloseFileCaption{"关机文件记录", "Shutdown file record", "關機文件記錄"};
const LocalText CloseFileAppsLabel{"上次关闭系统时关闭的应用程序:",
                                   "Applications closed at the last system shutdown:",
                                   "上次關閉系統時關閉的應用程式:"};
const LocalText CloseFileDocsLabel{"上次关闭系统时应用程序的文档另存为:",
                                   "Their documents were saved as:",
                                   "上次關閉系統時應用程式的文檔另存為:"};
const LocalText OkCaption{"确定", "OK", "確定"};

// The double braces initialise the std::array's inner array. There are 14 entries to match
// kShutdownPageTextCount: a fifteenth would not compile, and a missing one would leave a trailing
// entry with an empty control name. The two UPS-off check boxes share one caption, placed under
// the mains-failure and low-battery labels.
const std::array<ShutdownPageText, kShutdownPageTextCount> ShutdownPageTexts = {{
    {ctl::TabSheet25, ShutdownPageName},
    {ctl::GroupBoxShutdownSet, {"关机设置", "Shutdown Settings", "關機設置"}},
    {ctl::GroupBox10, {"关机延时(分钟)", "Shutdown Delay (minutes)", "關機延時(分鐘)"}},
    {ctl::CheckBoxShutdownEnable, {"关机使能", "Enable shutdown", "關機使能"}},
    {ctl::CheckBoxSaveFile,
     {"自动保存打开的文档", "Save open documents automatically", "自動保存打開的文檔"}},
    {ctl::CheckBoxRunExProcedure,
     {"关机前想要执行的外部程序", "Program to run before shutdown", "關機前想要執行的外部程式"}},
    {ctl::Button9, {"浏览...", "Browse...", "瀏覽..."}},
    {ctl::CheckBoxShowSaveFile,
     {"重新启动时显示自动保存的文件", "Show the saved documents at the next start",
      "重新啟動時顯示自動保存的文件"}},
    {ctl::LabelMaxRunTime,
     {"外部程序执行最大允许时间(分钟)", "Longest run time of the program (minutes)",
      "外部程式執行最大允許時間(分鐘)"}},
    {ctl::LabelUtilityFailShutDelay, {"市电异常发生时:", "On mains failure:", "市電異常發生時:"}},
    {ctl::CheckBoxUtilityFailUpsShutDelay,
     {"服务器关闭后经过此时间关闭UPS(秒)", "Switch the UPS off this long after the PC (s)",
      "伺服器關閉後經過此時間關閉UPS(秒)"}},
    {ctl::LabelBattVoltLowShutDelay, {"电池电压低时:", "On low battery:", "電池電壓低時:"}},
    {ctl::CheckBoxBattVoltLowUpsShutDelay,
     {"服务器关闭后经过此时间关闭UPS(秒)", "Switch the UPS off this long after the PC (s)",
      "伺服器關閉後經過此時間關閉UPS(秒)"}},
    {ctl::ButtonShutSet, {"设  置", "Set", "設  置"}},
}};
// Title of the program file dialog. Its filter, kProgramFileFilter, is the same in every language
// and is defined in the header.
const LocalText ProgramFileDialogTitle{"选择关机前执行的程序", "Program to run before shutdown",
                                       "選擇關機前執行的程式"};

}  // namespace vixa
