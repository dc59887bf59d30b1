// TComm: the serial link used for DSP programming, with a reader and a writer thread.
//
// The reader waits for received bytes and hands them over in chunks of 1..2048 bytes: a chunk
// ends when 2048 bytes are in or the line has been quiet for ReadIntervalTimeout (100 ms), so
// the receiver sees bursts. The writer sends the queued blocks back to back, so the line stays
// busy, and reports once when its queue has drained. Neither thread calls back into the
// program: they queue notifications, and Pump() delivers them in order on the thread that calls
// it (the UI thread: the window's timer, a test, or the command-line loop). The line is raw 8N1
// without flow control, DTR and RTS on; any positive rate (56000, 128000, 256000, ...).
//
// CloseLink always releases the device and drops notifications not yet delivered. Destroying
// the object closes it too, so an object destroyed mid-transfer stops its threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "firmware/prog_link.h"

namespace vixa {

namespace platform {
class TermiosPort;
class WakeEvent;
}  // namespace platform

class TComm : public ProgLink {
 public:
  // Notification codes, in the order the worker threads post them.
  enum Code : int {
    NotifyData = 1025,
    NotifyError = 1026,
    NotifyHangup = 1027,
    NotifyModem = 1028,
    NotifySendEmpty = 1029,
  };
  static constexpr std::size_t kMaxChunk = 2048;

  TComm();
  ~TComm() override;
  TComm(const TComm&) = delete;
  TComm& operator=(const TComm&) = delete;

  void SetCommName(const std::string& name) override { commName_ = name; }
  const std::string& CommName() const { return commName_; }
  bool SetBaudRate(int baud) override;
  int BaudRate() const { return baudRate_; }
  // Largest gap between two bytes of one chunk, in ms; used from the next OpenLink.
  void SetReadIntervalTimeout(int ms) { readIntervalMs_ = ms < 1 ? 1 : ms; }

  void OpenLink() override;
  void CloseLink() override;
  bool IsOpen() const override;
  bool WriteBlock(const std::uint8_t* data, std::size_t length) override;
  // True while nothing queued is waiting for the writer (advisory).
  bool SendQueueEmpty() const;

  // Events, raised only from Pump().
  std::function<void(const std::uint8_t* buffer, std::uint16_t length)> OnReceiveData;
  std::function<void()> OnRequestHangup;
  std::function<void()> OnSendDataEmpty;
  // Called on a worker thread right after a notification was queued, so an event loop can
  // schedule a Pump(). Must not call back into the object.
  std::function<void()> onNotificationQueued;

  // Delivers every notification queued so far, in order; returns how many. A handler may call
  // CloseLink (the rest is then dropped) or WriteBlock.
  std::size_t Pump();
  // Waits up to `timeoutMs` for a notification to be queued; true if one is waiting.
  bool WaitNotification(int timeoutMs);

 private:
  struct Notification {
    int code = 0;
    std::vector<std::uint8_t> bytes;
  };
  void Post(int code, std::vector<std::uint8_t> bytes = {});
  void ReaderLoop();
  void WriterLoop();
  bool WriteAll(const std::vector<std::uint8_t>& block);

  std::string commName_ = "COM2";
  int baudRate_ = 9600;
  int readIntervalMs_ = 100;

  std::unique_ptr<platform::TermiosPort> port_;
  std::unique_ptr<platform::WakeEvent> closeSignal_;
  std::thread reader_;
  std::thread writer_;

  // Writer queue.
  mutable std::mutex sendMutex_;
  std::condition_variable sendCv_;
  std::deque<std::vector<std::uint8_t>> sendQueue_;
  bool writerStop_ = false;
  bool sendQueueEmpty_ = true;

  // Notifications for the UI thread.
  std::mutex notifyMutex_;
  std::condition_variable notifyCv_;
  std::deque<Notification> notifications_;
};

}  // namespace vixa
