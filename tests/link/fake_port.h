// A scripted serial port for scheduler tests: every written frame is logged with the rate the
// port ran at, and an optional responder produces the reply that becomes readable at once.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace vixa::test {

class FakePort : public SerialPort {
 public:
  struct Sent {
    Bytes frame;
    int baud;
  };

  bool Open(const std::string& name, int baud) override {
    if (refuseOpen || (!acceptName.empty() && name != acceptName)) return false;
    open_ = true;
    baud_ = baud;
    openedName = name;
    return true;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  void SetBaud(int baud) override { baud_ = baud; }
  void Write(const Bytes& data) override {
    if (hungUp) throw PortError("write: device hung up");
    if (failWrites > 0) {
      --failWrites;
      throw PortError("device vanished");
    }
    sent.push_back({data, baud_});
    if (responder) {
      Bytes reply = responder(data, baud_);
      pending_.insert(pending_.end(), reply.begin(), reply.end());
    }
    // The line goes away once this frame's reply is on its way.
    if (hangUpAfter && hangUpAfter(data)) hungUp = true;
  }
  Bytes Read(std::size_t max) override {
    if (hungUp && rx_.empty()) throw PortError("read: device hung up");
    if (failReads > 0) {
      --failReads;
      throw PortError("device vanished");
    }
    const std::size_t n = std::min(max, rx_.size());
    Bytes out(rx_.begin(), rx_.begin() + static_cast<long>(n));
    rx_.erase(rx_.begin(), rx_.begin() + static_cast<long>(n));
    return out;
  }
  void Purge() override {
    if (hungUp) throw PortError("purge: device hung up");
    ++purges;
    rx_.clear();
  }
  PortEvents Pump() override {
    PortEvents ev;
    ev.received = pending_.size();
    for (auto b : pending_) ev.lfSeen = ev.lfSeen || b == 0x0A;
    rx_.insert(rx_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    ev.failed = hungUp;
    return ev;
  }
  // Makes bytes arrive as if the UPS had sent them unasked.
  void Inject(const Bytes& b) { pending_.insert(pending_.end(), b.begin(), b.end()); }

  int Baud() const { return baud_; }

  std::function<Bytes(const Bytes& request, int baud)> responder;
  std::vector<Sent> sent;
  std::string acceptName;
  std::string openedName;
  bool refuseOpen = false;
  int failWrites = 0;
  int failReads = 0;
  // A hung-up line: what was already sent still arrives, then Pump reports the failure and every
  // other operation throws.
  bool hungUp = false;
  std::function<bool(const Bytes& frame)> hangUpAfter;
  int purges = 0;

 private:
  bool open_ = false;
  int baud_ = 0;
  std::deque<std::uint8_t> rx_;
  std::deque<std::uint8_t> pending_;
};

}  // namespace vixa::test
