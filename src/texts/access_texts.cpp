/*
 * Defines the wrong-access-code message in simplified Chinese, English and traditional Chinese, in
 * LanguageIndex order.
 */
#include "texts/access_texts.h"

namespace vixa {

const LocalText AccessCodeWrong = {"密码错误，请重新输入！", "Wrong password, please enter it again!",
                                   "密碼錯誤，請重新輸入！"};

}  // namespace vixa
