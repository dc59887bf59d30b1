/*
 * Keeps one read notifier on the port's descriptor. It replaces the notifier when the descriptor
 * changes and switches it off after a failure until another descriptor is followed.
 */
#include "app/port_watch.h"

#include "platform/serial_port.h"

namespace vixa::app {

PortWatch::PortWatch(QObject* parent) : QObject(parent) {}

PortWatch::~PortWatch() = default;

void PortWatch::Drop() {
  if (notifier_ == nullptr) return;
  // The notifier may be the sender of the signal being handled further up the stack.
  notifier_->setEnabled(false);
  notifier_->disconnect(this);
  notifier_->deleteLater();
  notifier_ = nullptr;
}

void PortWatch::Follow(const SerialPort* port) {
  // A closed or absent port counts as descriptor -1, so closing the port drops the watch.
  const int fd = port != nullptr && port->IsOpen() ? port->Handle() : -1;
  if (fd != fd_) {
    Drop();
    fd_ = fd;
    // failed_ is cleared only here, so a watch stopped by Failed comes back only with a new
    // descriptor.
    failed_ = false;
    if (fd_ >= 0) {
      notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
      connect(notifier_, &QSocketNotifier::activated, this, &PortWatch::readable);
    }
  }
  // The notifier is enabled exactly when no failure is recorded.
  if (notifier_ && notifier_->isEnabled() == failed_) notifier_->setEnabled(!failed_);
}

void PortWatch::Failed() {
  failed_ = true;
  if (notifier_) notifier_->setEnabled(false);
}

bool PortWatch::Active() const { return notifier_ && notifier_->isEnabled(); }

}  // namespace vixa::app
