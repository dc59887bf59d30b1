// The communication bar GroupBoxCom: UPS type, framing, slave address, baud rate, port,
// ButtonConnect and the link pictures ImageConned / ImageDisConn.
#pragma once

class QGroupBox;
class QWidget;

namespace vixa {
class MainForm;
}

namespace vixa::app {

class Binder;

QGroupBox* BuildCommBar(QWidget* parent, Binder& binder, MainForm& form);

}  // namespace vixa::app
