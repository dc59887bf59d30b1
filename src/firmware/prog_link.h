// The programming link as the programming dialogue sees it: a serial line of its own that is
// opened for one run, can change its rate while open, and takes whole blocks to send. TComm
// (tcomm.h) is the real one; tests use scripted fakes. Received bytes reach the dialogue
// through its owner (the owner wires the link's receive notification to Comm1ReceiveData).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vixa {

// Raised by OpenLink with one of the link's fixed messages ("Error opening serial port", ...).
class ECommsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ProgLink {
 public:
  virtual ~ProgLink() = default;
  // Used at the next OpenLink.
  virtual void SetCommName(const std::string& name) = 0;
  // Stored, and applied at once while open. False if the open device refuses the rate.
  virtual bool SetBaudRate(int baud) = 0;
  // Opens the device raw, 8N1, no flow control. Throws ECommsError.
  virtual void OpenLink() = 0;
  // Does nothing while closed; otherwise stops sending and receiving and releases the device.
  virtual void CloseLink() = 0;
  virtual bool IsOpen() const = 0;
  // Queues a copy of the bytes for sending; false while closed or for an empty block.
  virtual bool WriteBlock(const std::uint8_t* data, std::size_t length) = 0;
};

}  // namespace vixa
