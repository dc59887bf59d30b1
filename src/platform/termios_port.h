// The monitoring port on a Linux serial device (termios): raw 8N1, no flow control, DTR and RTS
// on, exclusive use, non-blocking. Received bytes are taken in by Pump() into a receive buffer
// from which Read() hands them out, so the event loop can learn about an LF without losing data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace vixa::platform {

class TermiosPort : public SerialPort {
 public:
  TermiosPort() = default;
  ~TermiosPort() override;
  TermiosPort(const TermiosPort&) = delete;
  TermiosPort& operator=(const TermiosPort&) = delete;

  // False if the device is missing, is not a terminal, is in use (by another program or another
  // port object), or refuses the settings. An open port is closed first. Exclusive use left set
  // by a port of this program whose process was killed is taken over where the system lets us
  // open the device at all (a privileged user); port_guard.h keeps it from being left behind.
  bool Open(const std::string& name, int baud) override;
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  // Classic rates go through the ordinary termios codes, any other positive rate (14400, ...)
  // through the arbitrary-rate interface. Throws PortError if the open device refuses it or the
  // rate is not positive.
  void SetBaud(int baud) override;
  void Write(const Bytes& data) override;
  Bytes Read(std::size_t max) override;
  void Purge() override;
  PortEvents Pump() override;
  int Handle() const override { return fd_; }

  int Baud() const { return baud_; }
  // Write time-out: perByteMs for every byte of a buffer plus constantMs (100 and 1000).
  void SetWriteTimeout(int perByteMs, int constantMs);

  // Most bytes kept in the receive buffer; beyond it the oldest are dropped (like an overrun).
  static constexpr std::size_t kRxBufferLimit = 64 * 1024;

 private:
  void ApplyBaud(int baud);  // throws PortError
  void RequireOpen(const char* operation) const;

  int fd_ = -1;
  std::string note_;  // the holder's note written while the port is open
  int baud_ = 9600;
  int writePerByteMs_ = 100;
  int writeConstantMs_ = 1000;
  std::vector<std::uint8_t> rx_;
};

// True if `baud` has a classic termios rate code (B1200, B38400, ...). 14400 has none.
bool IsClassicBaud(int baud);

}  // namespace vixa::platform
