// The monitoring port as the link sees it: a small interface with a termios implementation
// (termios_port.h), an in-process simulated UPS (sim/), and scripted fakes in tests.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/bytes.h"

namespace vixa {

// Raised by port operations that fail while the port is open (device vanished, I/O error).
class PortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What arrived since the previous Pump(): drives the received-characters and LF notifications.
struct PortEvents {
  std::size_t received = 0;  // characters taken in
  bool lfSeen = false;       // an LF (0x0A) was among them
  bool failed = false;       // the device reported an error or hang-up
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Opens `name` at `baud`, 8N1, no flow control, DTR and RTS on. False if the port does not
  // exist or is in use.
  virtual bool Open(const std::string& name, int baud) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Takes effect at once when open, else at the next open. Throws PortError if the open device
  // refuses the rate or the rate is not positive.
  virtual void SetBaud(int baud) = 0;
  // Sends the whole buffer. Throws PortError.
  virtual void Write(const Bytes& data) = 0;
  // Returns at once with at most `max` bytes already received. Throws PortError (once the device
  // failed or hung up, when nothing received is left to hand out).
  virtual Bytes Read(std::size_t max) = 0;
  // Discards everything received and not yet read, and everything not yet sent. Throws PortError.
  virtual void Purge() = 0;
  // Takes in whatever the device has delivered (non-blocking) and reports it. The event loop
  // calls this when the descriptor is readable and turns the result into notifications.
  virtual PortEvents Pump() = 0;
  // Descriptor to watch for readability, or -1.
  virtual int Handle() const { return -1; }
};

}  // namespace vixa
