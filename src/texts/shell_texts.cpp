/*
 * Defines the shell's texts: page names, numbered status messages, file-dialog and settings-file
 * texts, help and about texts, the tray menu and the password dialog. Plain lists are indexed by
 * position. Keyed tables pair a ctl:: control name with three strings. The sizes of the page,
 * message and help-note arrays come from count constants in the header, so entries and constants
 * change together.
 */
#include "texts/shell_texts.h"

#include "model/controls/help_about_controls.h"
#include "model/controls/main_form_controls.h"
#include "model/controls/password_dialog_controls.h"

namespace vixa {

// Sixteen page names, indexed as the trailing comments mark. The spaces inside the Chinese Home,
// Help and About names are part of the shown text and do not appear in the English.
const std::array<LocalText, kPageCount> PageNames = {{
    {"首        页", "Home", "首        頁"},   // 0
    {"旁路数据", "BypassData", "旁路數據"},     // 1
    {"主路数据", "MainIpData", "主路數據"},     // 2
    {"输出数据", "OutputData", "輸出數據"},     // 3
    {"电池数据", "BatteryData", "電池數據"},    // 4
    {"整机状态", "CabStatus", "整機狀態"},      // 5
    {"单元状态", "UnitStatus", "單元狀態"},     // 6
    {"记录下载", "HisLogDown", "記錄下載"},     // 7
    {"维护代码", "SCodeDown", "維護代碼"},      // 8
    {"额定设置", "RateSetting", "額定設定"},    // 9
    {"服务设置", "ServSetting", "服務設定"},    // 10
    {"检测校正", "DetectAdjust", "檢測校正"},   // 11
    {"控制命令", "ControlCmd", "控制命令"},     // 12
    {"程序烧录", "FwProgram", "程式燒錄"},      // 13
    {"帮        助", "Help", "幫        助"},   // 14
    {"关        于", "About", "關        於"},  // 15
}};

// In ShellMessage order.
const std::array<LocalText, kShellMessageCount> ShellMessages = {{
    {"请选择Logo文件", "Please chose logo file", "請選擇Logo檔案"},  // 0
    {"串口未连接", "Please connect serial port", "串口未連線"},      // 1
    {"未识别的DSP", "Unidentified DSP", "未識別的DSP"},              // 2
    {"握手失败，请检查UPS是否已经EPO!", "Handshake fail, please check if UPS has EPO!",
     "握手失敗，請檢查UPS是否已經EPO!"},                                     // 3
    {"Logo升级通信失败", "Up logo communication fail", "Logo升級通訊失敗"},  // 4
    {"Logo升级失败", "Up logo fail", "Logo升級失敗"},                        // 5
    {"Logo升级成功，请重启UPS", "Upgrade logo ok, please restart UPS",
     "Logo升級成功，請重啟UPS"},                                                     // 6
    {"旧密码错误", "The old password error!", "舊密碼錯誤"},                         // 7
    {"请检查输入的新密码", "Please check the new password!", "請檢查輸入的新密碼"},  // 8
    {"设置成功", "Set Ok!", "設定成功"},                                             // 9
    {"窗口关闭时是否最小化到托盘?", "Minimize the window to tray?",
     "視窗關閉時是否最小化到托盤?"},  // 10
}};

const LocalText SaveAsTitle = {"保存为", "Save as", "儲存為"};
// The 1 MB figure is written into each of the three strings. Keep them in step with one another
// and with whatever size limit is applied.
const LocalText SettingsTooLargeText = {
    "设置文件超过 1 MB，未读取，将使用默认设置!",
    "The settings file is larger than 1 MB and was not read! The default settings are used.",
    "設定檔超過 1 MB，未讀取，將使用預設設定!"};
const LocalText OpenTitle = {"打开", "Open", "開啟"};

const LocalText HelpCaption = {"软件使用说明", "Instructions for Use", "軟體使用說明"};
const LocalText MakerContactLine = {
    "如有疑问，请联系Corrand电源技术服务中心。",
    "For questions, please contact the Corrand Power technical service centre.",
    "如有疑問，請聯絡Corrand電源技術服務中心。"};

// Each note carries its own number inside its text. Inserting or reordering notes therefore means
// renumbering all three strings of each note that moves, as well as adjusting kHelpNoteCount.
const std::array<LocalText, kHelpNoteCount> HelpNotes = {{
    {"1. 本软件用于UPS的监控和设置。", "1. This software monitors and sets up UPS units.",
     "1. 本軟體用於UPS的監控和設定。"},
    {"2. 连接前请确认UPS的Modbus数据模式（ASCII或RTU）、通讯地址和波特率。",
     "2. Before connecting, find out the Modbus data mode (ASCII or RTU), the address and the baud "
     "rate of the UPS.",
     "2. 連線前請確認UPS的Modbus數據模式（ASCII或RTU）、通訊地址和波特率。"},
    {"3. UPS的RS485通讯口经RS485转RS232转换器连接到电脑的串口。",
     "3. The RS-485 port of the UPS is connected to a serial port of the PC through an RS-485 to "
     "RS-232 converter.",
     "3. UPS的RS485通訊口經RS485轉RS232轉換器連線到電腦的串口。"},
    {"4. 连接时，在底部通讯栏中设置机型、协议、地址、波特率和串口，然后点击“连接”按钮。",
     "4. To connect, set the UPS type, protocol, address, baud rate and serial port in the bar at "
     "the bottom, then press \"Connect\".",
     "4. 連線時，在底部通訊欄中設定機型、協議、地址、波特率和串口，然後點選“連線”按鈕。"},
    {"5. 首页显示UPS的运行状态、能量流图和整体数据。",
     "5. The Home page shows the running state of the UPS, the power-flow diagram and the overall "
     "data.",
     "5. 首頁顯示UPS的運行狀態、能量流圖和整體數據。"},
    {"6. 数据页面显示详细数据和电压曲线。",
     "6. The data pages show the detailed data and the voltage curves.",
     "6. 數據頁面顯示詳細數據和電壓曲線。"},
    {"7. 状态页面分为整机状态和单元状态。",
     "7. The status pages are split into whole-unit status and unit status.",
     "7. 狀態頁面分為整機狀態和單元狀態。"},
    {"8. 记录下载页面用于下载和保存历史记录。",
     "8. The history page downloads and saves the event history.",
     "8. 記錄下載頁面用於下載和儲存歷史記錄。"},
    {"9. 设置页面（额定设置和服务设置）需要输入密码，仅供维修人员使用。",
     "9. The settings pages (rated settings and service settings) need a password and are for "
     "service staff only.",
     "9. 設定頁面（額定設定和服務設定）需要輸入密碼，僅供維修人員使用。"},
}};

// Keyed by the Label71 and Label49 controls. Both texts name the maker in each language slot, so a
// change of wording touches all six strings.
const std::array<ControlText, 2> AboutInfoTexts = {{
    {ctl::Label71, {"Corrand电源", "Corrand Power", "Corrand電源"}},
    {ctl::Label49,
     {"技术服务：请联系当地的Corrand服务中心",
      "Service: please contact your local Corrand service centre",
      "技術服務：請聯絡當地的Corrand服務中心"}},
}};

// Keyed by ctl::N2 and then ctl::N1. Only these two keys get texts from this table.
const std::array<ControlText, 2> TrayMenuTexts = {{
    {ctl::N2, {"软件设置", "Software Settings", "軟體設定"}},
    {ctl::N1, {"退出", "Exit", "退出"}},
}};
// Same three strings as PasswordDialogCaption below.
const LocalText SettingsButtonHint = {"设置", "Settings", "設定"};

const LocalText PasswordDialogCaption = {"设置", "Settings", "設定"};
// Keys here are qualified with ctl::password_dialog, while the tables above use the plain ctl::
// names. GroupBox1 and GroupBox2 therefore refer to this dialog's controls.
const std::array<ControlText, 5> PasswordDialogTexts = {{
    {ctl::password_dialog::GroupBox2, {"主窗口", "Main Window", "主視窗"}},
    {ctl::password_dialog::CheckBoxExitSet,
     {"窗口关闭时最小化到托盘", "Minimize to tray when the window is closed",
      "視窗關閉時最小化到托盤"}},
    {ctl::password_dialog::ButtonWinSet, {"设置", "Set", "設定"}},
    {ctl::password_dialog::GroupBox1, {"密码设置", "Password Setting", "密碼設定"}},
    {ctl::password_dialog::ButtonPasswordSet, {"设置", "Set", "設定"}},
}};
// Ordered old, new, confirm. ShellMessages entries 7 and 8 hold the matching wrong-old-password
// and check-new-password texts.
const std::array<LocalText, 3> PasswordEntryLabels = {{
    {"请输入旧密码", "Old password", "請輸入舊密碼"},
    {"请输入新密码", "New password", "請輸入新密碼"},
    {"请确认新密码", "Confirm new password", "請確認新密碼"},
}};

}  // namespace vixa
