/*
 * Defines the communication bar's type-selection prompt and link-failure texts. Each failure text
 * holds "{}" placeholders for counts, filled by the caller in order. LinkReasonSeparator gives the
 * separator per language, full-width in both Chinese variants.
 */
#include "texts/link_texts.h"

namespace vixa {

const LocalText SelectUpsTypeText = {"请选择机型！", "Select UPS type please!", "請選擇機型！"};

// Example: 5 unanswered requests in English read "No reply from the UPS (5 requests unanswered)".
const LocalText LinkNoReplyText = {"UPS无应答（{}次请求未获回复）",
                                   "No reply from the UPS ({} requests unanswered)",
                                   "UPS無應答（{}次請求未獲回覆）"};
const LocalText LinkBadChecksumText = {"应答校验错误（{}次），请检查线路干扰",
                                       "Replies with a bad checksum ({}): check the line for noise",
                                       "應答校驗錯誤（{}次），請檢查線路干擾"};
const LocalText LinkWrongAddressText = {"应答来自其他地址（{}次），请检查UPS地址",
                                        "Replies from another address ({}): check the UPS address",
                                        "應答來自其他位址（{}次），請檢查UPS位址"};
const LocalText LinkExceptionText = {"UPS返回异常应答（{}次）",
                                     "Exception replies from the UPS ({})",
                                     "UPS返回異常應答（{}次）"};
const LocalText LinkGarbledText = {
    "应答长度错误或乱码（{}次），请检查波特率和协议",
    "Replies of the wrong length or garbled ({}): check the baud rate and protocol",
    "應答長度錯誤或亂碼（{}次），請檢查鮑率和協定"};
// Placeholder order is the same in all three languages, damaged first and unanswered second, so
// the two counts must be passed in that order.
const LocalText LinkDamagedText = {
    "应答在线路上受损（{}次受损，{}次无应答），请检查电缆、屏蔽和终端电阻",
    "Replies damaged on the line ({} damaged, {} unanswered): check the cable, its screen and "
    "termination",
    "應答在線路上受損（{}次受損，{}次無應答），請檢查電纜、屏蔽和終端電阻"};
const LocalText LinkLostText = {"通讯在{}个正常周期后中断", "Link lost after {} good cycles",
                                "通訊在{}個正常週期後中斷"};
const LocalText LinkReasonSeparator = {"；", "; ", "；"};

}  // namespace vixa
