// The link pictures of the communication bar, drawn in code: a plug in its socket on green for
// ImageConned, a pulled plug with a cross on red for ImageDisConn.
#pragma once

#include <QPixmap>

namespace vixa::app {

QPixmap ConnectedPicture(int size);
QPixmap DisconnectedPicture(int size);

}  // namespace vixa::app
