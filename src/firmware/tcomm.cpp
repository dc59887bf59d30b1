/*
 * Drives one serial line with a reader and a writer thread for each open run, and both threads
 * report only by posting to a notification queue that Pump empties on the caller's thread.
 * OpenLink sets up the port and the close signal before it starts the threads. CloseLink sets the
 * signal, joins both threads and only then releases what they borrow. sendMutex_ guards the send
 * queue and its flags, notifyMutex_ guards the notifications, and neither is held while a handler
 * or onNotificationQueued runs.
 */
#include "firmware/tcomm.h"

#include <cerrno>

#include "platform/serial_port.h"
#include "platform/termios_port.h"
#include "platform/wake_io.h"

namespace vixa {

using platform::WaitEnd;

TComm::TComm() = default;

TComm::~TComm() { CloseLink(); }

bool TComm::IsOpen() const { return port_ != nullptr; }

// The rate is stored only once an open device has taken it, so BaudRate() matches the device:
// opened at 9600, a PortError on 128000 returns false and 9600 stays. An unchanged rate returns
// true without touching the device.
bool TComm::SetBaudRate(int baud) {
  if (baud <= 0) return false;
  if (baud == baudRate_) return true;
  if (port_) {
    try {
      port_->SetBaud(baud);
    } catch (const PortError&) {
      return false;
    }
  }
  baudRate_ = baud;
  return true;
}

void TComm::OpenLink() {
  if (port_) throw ECommsError("This serial port already opened");
  auto port = std::make_unique<platform::TermiosPort>();
  if (!port->Open(commName_, baudRate_)) throw ECommsError("Error opening serial port");
  platform::DiscardInput(port->Handle());
  platform::DiscardOutput(port->Handle());
  std::unique_ptr<platform::WakeEvent> signal;
  try {
    signal = std::make_unique<platform::WakeEvent>();
  } catch (const std::exception&) {
    throw ECommsError("Unable to create event");
  }
  {
    // Clears what a previous run left behind, including writerStop_, which CloseLink leaves true.
    std::lock_guard lock(sendMutex_);
    sendQueue_.clear();
    writerStop_ = false;
    sendQueueEmpty_ = true;
  }
  // Both are set before the threads start, since each loop reads port_ and closeSignal_ as soon as
  // it runs.
  port_ = std::move(port);
  closeSignal_ = std::move(signal);
  try {
    reader_ = std::thread([this] { ReaderLoop(); });
  } catch (const std::exception&) {
    closeSignal_.reset();
    port_.reset();
    throw ECommsError("Unable to create read thread");
  }
  try {
    writer_ = std::thread([this] { WriterLoop(); });
  } catch (const std::exception&) {
    // The reader already runs on the port and the signal, so it is woken and joined before they
    // are released.
    closeSignal_->Set();
    reader_.join();
    closeSignal_.reset();
    port_.reset();
    throw ECommsError("Unable to create write thread");
  }
}

void TComm::CloseLink() {
  if (!port_) return;
  // Both threads test the signal before every blocking step and wait for it beside the device,
  // so they end promptly even in the middle of a long transfer.
  closeSignal_->Set();
  {
    std::lock_guard lock(sendMutex_);
    writerStop_ = true;
    sendQueue_.clear();
  }
  sendCv_.notify_all();
  platform::DiscardInput(port_->Handle());
  if (reader_.joinable()) reader_.join();
  platform::DiscardOutput(port_->Handle());
  if (writer_.joinable()) writer_.join();
  {
    std::lock_guard lock(sendMutex_);
    sendQueueEmpty_ = true;
  }
  // Released only after both joins, because the reader holds a reference to the signal and both
  // loops use the port's handle.
  port_->Close();
  port_.reset();
  closeSignal_.reset();
  // What the stopped threads had posted belongs to the run just ended.
  std::lock_guard lock(notifyMutex_);
  notifications_.clear();
}

bool TComm::WriteBlock(const std::uint8_t* data, std::size_t length) {
  if (!port_ || length == 0 || data == nullptr) return false;
  {
    std::lock_guard lock(sendMutex_);
    // CloseLink sets writerStop_ while port_ is still set, and this check refuses blocks offered
    // in that window.
    if (writerStop_) return false;
    sendQueue_.emplace_back(data, data + length);
    sendQueueEmpty_ = false;
  }
  sendCv_.notify_one();
  return true;
}

bool TComm::SendQueueEmpty() const {
  std::lock_guard lock(sendMutex_);
  return sendQueueEmpty_;
}

void TComm::Post(int code, std::vector<std::uint8_t> bytes) {
  {
    std::lock_guard lock(notifyMutex_);
    notifications_.push_back(Notification{code, std::move(bytes)});
  }
  notifyCv_.notify_all();
  if (onNotificationQueued) onNotificationQueued();
}

// Each notification is taken out under the lock and handled without it, so a handler may call
// CloseLink; its clear leaves the queue empty and the loop stops. The uint16_t length cannot wrap,
// as a chunk holds at most 2048 bytes.
std::size_t TComm::Pump() {
  std::size_t delivered = 0;
  for (;;) {
    Notification n;
    {
      std::lock_guard lock(notifyMutex_);
      if (notifications_.empty()) break;
      n = std::move(notifications_.front());
      notifications_.pop_front();
    }
    ++delivered;
    switch (n.code) {
      case NotifyData:
        if (OnReceiveData)
          OnReceiveData(n.bytes.data(), static_cast<std::uint16_t>(n.bytes.size()));
        break;
      case NotifyHangup:
        if (OnRequestHangup) OnRequestHangup();
        break;
      case NotifySendEmpty:
        if (OnSendDataEmpty) OnSendDataEmpty();
        break;
      default:
        break;
    }
  }
  return delivered;
}

bool TComm::WaitNotification(int timeoutMs) {
  std::unique_lock lock(notifyMutex_);
  return notifyCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [this] { return !notifications_.empty(); });
}

void TComm::ReaderLoop() {
  const int fd = port_->Handle();
  const platform::WakeEvent& stop = *closeSignal_;
  std::vector<std::uint8_t> chunk(kMaxChunk);
  for (;;) {
    // Wait without limit for the first byte of a chunk, then take bytes until the chunk is
    // full or the line has been quiet for the read interval.
    std::size_t have = 0;
    // -1 waits without limit for a chunk's first byte, after which each wait is the read interval.
    // Example: 30 bytes arrive, then 100 ms of quiet gives TimedOut and a 30-byte chunk is posted;
    // at 2048 bytes the chunk is posted without waiting.
    int waitMs = -1;
    for (;;) {
      const WaitEnd end = platform::WaitFd(fd, false, stop, waitMs);
      if (end == WaitEnd::Woken) return;
      if (end == WaitEnd::Failed) {
        Post(NotifyHangup);
        return;
      }
      if (end == WaitEnd::TimedOut) break;
      const long n = platform::ReadSome(fd, chunk.data() + have, kMaxChunk - have);
      if (n < 0) {
        // A failed read during a close is not reported; otherwise the bytes already gathered are
        // posted before the hangup.
        if (stop.IsSet()) return;
        if (have > 0) Post(NotifyData, std::vector<std::uint8_t>(chunk.begin(), chunk.begin() + have));
        Post(NotifyHangup);
        return;
      }
      have += static_cast<std::size_t>(n);
      if (have == kMaxChunk) break;
      if (have > 0) waitMs = readIntervalMs_;
    }
    if (have > 0)
      Post(NotifyData, std::vector<std::uint8_t>(chunk.begin(),
                                                 chunk.begin() + static_cast<long>(have)));
  }
}

bool TComm::WriteAll(const std::vector<std::uint8_t>& block) {
  const int fd = port_->Handle();
  std::size_t done = 0;
  while (done < block.size()) {
    if (closeSignal_->IsSet()) return false;
    const long n = platform::WriteSome(fd, block.data() + done, block.size() - done);
    if (n < 0) {
      if (!closeSignal_->IsSet()) Post(NotifyHangup);
      return false;
    }
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    // WriteSome took no byte, so the writer waits until the device takes more or the close signal
    // ends the wait.
    const WaitEnd end = platform::WaitFd(fd, true, *closeSignal_, -1);
    if (end == WaitEnd::Woken) return false;
    if (end == WaitEnd::Failed) {
      Post(NotifyHangup);
      return false;
    }
  }
  return true;
}

void TComm::WriterLoop() {
  // Starting true makes the first drained queue after opening post one NotifySendEmpty; later ones
  // are posted only after a block was sent.
  bool wroteSinceEmpty = true;
  for (;;) {
    std::vector<std::uint8_t> block;
    {
      std::unique_lock lock(sendMutex_);
      if (sendQueue_.empty()) {
        sendQueueEmpty_ = true;
        if (wroteSinceEmpty) {
          // sendMutex_ is released while Post runs, so WriteBlock is not held up; the wait below
          // rechecks the queue, which may have filled meanwhile.
          lock.unlock();
          Post(NotifySendEmpty);
          lock.lock();
          wroteSinceEmpty = false;
        }
        sendCv_.wait(lock, [this] { return writerStop_ || !sendQueue_.empty(); });
      }
      if (writerStop_) return;
      block = std::move(sendQueue_.front());
      sendQueue_.pop_front();
    }
    if (!WriteAll(block)) return;
    wroteSinceEmpty = true;
  }
}

}  // namespace vixa
