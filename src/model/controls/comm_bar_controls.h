// Controls of the communication bar under the pages: UPS type, framing, address, baud, port,
// the connect button and the two link pictures.
#pragma once

#include "model/controls/control_decl.h"

namespace vixa::ctl {

VIXA_CONTROL(ComboBoxUpsType);
VIXA_CONTROL(ComboBoxProto);
VIXA_CONTROL(EditUpsAddr);
VIXA_CONTROL(ComboBox1);  // baud rate
VIXA_CONTROL(ComboBox2);  // monitoring port
VIXA_CONTROL(ButtonConnect);
VIXA_CONTROL(ImageConned);
VIXA_CONTROL(ImageDisConn);

inline constexpr ControlDecl kCommBarControls[] = {
    {ComboBoxUpsType}, {ComboBoxProto}, {EditUpsAddr},  {ComboBox1},
    {ComboBox2},       {ButtonConnect}, {ImageConned}, {ImageDisConn},
};

}  // namespace vixa::ctl
