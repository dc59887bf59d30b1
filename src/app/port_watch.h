// Watches the open monitoring port's descriptor and reports when it is readable, so the port's
// notifications are delivered on the UI thread as they arrive.
//
// Follow() is called after every event: it re-arms the watch when the port opens, closes or is
// reopened on another descriptor. A device that vanished keeps its descriptor readable for ever
// (error or hang-up); after Failed() the watch stays off until the port has been closed or its
// descriptor changes, so a dead device cannot spin the event loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>

namespace vixa {
class SerialPort;
}

namespace vixa::app {

class PortWatch : public QObject {
  Q_OBJECT

 public:
  explicit PortWatch(QObject* parent = nullptr);
  ~PortWatch() override;

  void Follow(const SerialPort* port);
  // The port reported an error or hang-up: stop watching it.
  void Failed();
  // Whether a descriptor is being watched now.
  bool Active() const;
  int Descriptor() const { return fd_; }

 signals:
  void readable();

 private:
  void Drop();

  QSocketNotifier* notifier_ = nullptr;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace vixa::app
