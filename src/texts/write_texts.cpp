/*
 * Defines the three-language words of the settings write report and the not-a-number message;
 * NotANumberText ends in a colon because the quoted entry follows it.
 */
#include "texts/write_texts.h"

namespace vixa {

const LocalText WriteNotTakenTitle = {"以下设置未被UPS接受：", "The UPS did not take these settings:",
                                      "以下設定未被UPS接受："};
const LocalText WriteRequestedWord = {"设定值", "requested", "設定值"};
const LocalText WriteReadBackWord = {"读回值", "read back", "讀回值"};
const LocalText WriteNoEchoWord = {"无应答", "no echo", "無應答"};
const LocalText WriteNotReadWord = {"未读回", "not read back", "未讀回"};
const LocalText NotANumberText = {"不是有效的整数：", "Not a valid integer:", "不是有效的整數："};

}  // namespace vixa
