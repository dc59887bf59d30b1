#include "texts/caption_texts.h"

namespace vixa {

// In TwoState order: idle caption, active caption.
const std::array<TextPair, kTwoStateCount> TwoStateCaptions = {{
    {{"连接", "Connect", "連線"},  // Connect
     {"断开", "Disconnect", "斷開"}},
    {{"UPS已连接", "UPS Connected", "UPS已連線"},  // LinkStatus
     {"UPS未连接", "UPS not Connected", "UPS未連線"}},
    {{"下载", "Download", "下載"},  // HislogButton
     {"取消", "Cancel", "取消"}},
    {{"正在从UPS下载历史记录，UPS数据将暂停更新，可能需要几分钟，请耐心等待...",
      "Downloading history from the UPS, the UPS data will not update, and may take a few minutes, "
      "please be patient...",
      "正在從UPS下載歷史記錄，UPS數據將暫停更新，可能需要幾分鐘，請耐心等待..."},  // HislogNotice
     {"从UPS下载历史记录已完成!", "Download history from the UPS has been completed!",
      "從UPS下載歷史記錄已完成!"}},
    // The traditional variant keeps the simplified characters here.
    {{"下载", "Download", "下载"},  // SCodeButton
     {"取消", "Cancel", "取消"}},
    {{"正在从UPS下载维护代码，UPS数据将暂停更新，可能需要几分钟，请耐心等待...",
      "Downloading SCode from the UPS, the UPS data will not update, and may take a few minutes, "
      "please be patient...",
      "正在從UPS下載維護代碼，UPS數據將暫停更新，可能需要幾分鐘，請耐心等待..."},  // SCodeNotice
     {"从UPS下载维护代码已完成!", "Download SCode from the UPS has been completed!",
      "從UPS下載維護代碼已完成!"}},
    {{"告警消音", "Mute", "告警消音"},  // Mute
     {"取消消音", "ESC Mute", "取消消音"}},
    {{"手动切旁路", "Manual Transfer to Bypass", "手動切旁路"},  // ManualBypass
     {"取消手动旁路", "Esc Manual Bypass", "取消手動旁路"}},
}};

}  // namespace vixa
