/*
 * Defines the translated texts of the DSP programming page declared in program_texts.h: the
 * programming results indexed by ProgramMessage, the two erase options, the warning caption and
 * file-check texts, the logo-upload messages indexed by LogoMessage, and the page's control
 * captions keyed by control name.
 */
#include "texts/program_texts.h"

namespace vixa {

// Rows follow the ProgramMessage values 0 to 5, so kProgFail (3) reads "Fail!". A new message
// needs an enumerator, a row at the same position and a raised kProgramMessageCount.
const std::array<LocalText, kProgramMessageCount> ProgramMessages = {{
    {"没有可用的FlashAPI接口文件！", "No Flash API Interface file!", "沒有可用的FlashAPI介面檔！"},
    {"解锁失败！", "Unlock failed!", "解鎖失敗！"},
    {"烧入成功！", "Pass!", "燒入成功！"},
    {"烧入失败！", "Fail!", "燒入失敗！"},
    {"无响应！", "No response!", "無回應！"},
    {"连接失败！请检查配置！", "Fail! Please check configuration!", "連接失敗！請檢查配置！"},
}};

// Index 0 selects erasing all flash; index 1 selects only the program area.
const std::array<LocalText, kEraseOptionCount> EraseOptionTexts = {{
    {"全部", "All Flash", "全部"},
    {"程序区", "Program Area", "程式區"},
}};

const LocalText ProgramAlarmCaption = {"告警", "Alarm", "告警"};
const LocalText ProgramDisconnectMonitorFirst = {
    "请先断开监控连接，再进行烧录！",
    "Please disconnect the monitoring link before programming!",
    "請先斷開監控連線，再進行燒錄！"};

const LocalText ProgramNoApplication = {"烧录文件不存在或为空！", "The target file is missing or empty!",
                                        "燒錄檔不存在或為空！"};
const LocalText ProgramFileNotRegular = {"烧录文件不是普通文件！", "The target file is not a regular file!",
                                         "燒錄檔不是一般檔案！"};
// The 4 MB limit is written as literal text in all three languages, so a change to the size cap
// must be repeated here.
const LocalText ProgramFileTooLarge = {"烧录文件超过 4 MB！", "The target file is larger than 4 MB!",
                                       "燒錄檔超過 4 MB！"};

}  // namespace vixa

namespace vixa {

// Rows follow LogoMessage 0 to 7. kLogoTooLarge (7) carries the 9595-byte limit as literal text,
// which must match the size check.
const std::array<LocalText, kLogoMessageCount> LogoMessages = {{
    {"串口未连接", "Please connect serial port", "串口未連接"},
    {"请选择Logo文件", "Please chose logo file", "請選擇Logo檔案"},
    {"未识别的DSP", "Unidentified DSP", "未識別的DSP"},
    {"握手失败，请检查UPS是否已经EPO!", "Handshake fail, please check if UPS has EPO!",
     "握手失敗，請檢查UPS是否已經EPO!"},
    {"Logo升级通信失败", "Up logo communication fail", "Logo升級通信失敗"},
    {"Logo升级失败", "Up logo fail", "Logo升級失敗"},
    {"Logo升级成功，请重启UPS", "Upgrade logo ok, please restart UPS", "Logo升級成功，請重啟UPS"},
    {"Logo文件超过9595字节", "Logo file larger than 9595 bytes", "Logo檔案超過9595位元組"},
}};

}  // namespace vixa

namespace vixa {

// Each caption pairs a control name with its three texts; the count 14 is written into the type
// rather than taken from a constant.
const std::array<ProgramPageCaption, 14> ProgramPageCaptions = {{
    {"TabSheet22", {"软件烧录", "Programming", "軟體燒錄"}},
    {"TabSheetUpgrade", {"软件更新", "Update", "軟體更新"}},
    {"GroupBoxFile", {"文件：", "File:", "檔案："}},
    {"ButtonBrowse", {"选择...", "Browse...", "選擇..."}},
    {"GroupBoxProgramCfg", {"烧写配置", "Program Config", "燒寫配置"}},
    {"GroupBoxCSM", {"Code Security Password", "Code Security Password", "Code Security Password"}},
    {"GroupBoxTargetID", {"Target ID", "Target ID", "Target ID"}},
    {"ButtonProgram", {"烧写", "Program", "燒寫"}},
    {"ButtonProgramReset", {"取消", "Cancel", "取消"}},
    {"LabelProgramPwd", {"密码", "Password", "密碼"}},
    {"ButtonProgramPwdOK", {"确定", "OK", "確定"}},
    {"GroupBoxUpLogo", {"Logo更新", "Logo update", "Logo更新"}},
    {"ButtonChosLogo", {"选择...", "Browse...", "選擇..."}},
    {"ButtonUpLogo", {"更新", "Update", "更新"}},
}};

}  // namespace vixa
