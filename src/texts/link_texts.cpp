#include "texts/link_texts.h"

namespace vixa {

const LocalText SelectUpsTypeText = {"请选择机型！", "Select UPS type please!", "請選擇機型！"};

}  // namespace vixa
