// An in-process serial link to a SimUps in virtual time, for tests and benchmarks.
//
// Write() puts the request on the line; the UPS takes each complete frame and its reply bytes
// arrive one by one as virtual time moves on (Advance): the request's own line time, then the
// UPS's processing delay, then 10 bits per byte at the port's rate. Pump() and Read() see only
// bytes whose arrival time has passed. A port rate other than the UPS's held rate turns the reply
// into line garbage (or silence, as the UPS is configured).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/serial_port.h"
#include "sim_frames.h"
#include "sim_ups.h"

namespace vixa::sim {

class SimPort : public SerialPort {
 public:
  enum class OpenFailure { None, Missing, InUse };

  static constexpr const char* kDefaultName = "SIM1";
  static constexpr std::int64_t kProcessingUs = 5'000;

  explicit SimPort(SimUps& ups, std::string deviceName = kDefaultName);

  // ---- SerialPort ----
  bool Open(const std::string& name, int baud) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void SetBaud(int baud) override;
  void Write(const Bytes& data) override;
  Bytes Read(std::size_t max) override;
  void Purge() override;
  PortEvents Pump() override;

  // ---- set-up and faults ----
  const std::string& DeviceName() const { return name_; }
  void SetDeviceName(std::string name) { name_ = std::move(name); }
  // Next Open() of the device fails as if it were missing or held by another program.
  void SetOpenFailure(OpenFailure failure) { openFailure_ = failure; }
  // The device vanishes while open: operations throw PortError, Pump() reports failed; opening
  // fails until Replug().
  void Unplug() { unplugged_ = true; }
  void Replug() { unplugged_ = false; }
  void SetProcessingUs(std::int64_t us) { processingUs_ = us; }
  // Whether Advance() also moves the UPS's own clock (default true).
  void SetDriveUpsTime(bool drive) { driveUpsTime_ = drive; }
  SimUps& Ups() { return ups_; }

  // ---- virtual time ----
  void Advance(std::int64_t milliseconds) { AdvanceUs(milliseconds * 1000); }
  void AdvanceUs(std::int64_t microseconds);
  std::int64_t NowUs() const { return nowUs_; }
  std::int64_t NowMs() const { return nowUs_ / 1000; }
  // Arrival time of the last byte still on its way, or -1 when nothing is in flight.
  std::int64_t LastArrivalUs() const;
  std::size_t BytesInFlight() const { return inflight_.size(); }
  int Baud() const { return baud_; }
  std::size_t FramesWritten() const { return framesWritten_; }

 private:
  struct InFlight {
    std::int64_t atUs;
    std::uint8_t byte;
  };
  void Require(const char* operation) const;
  void TakeArrived();
  void Deliver(const Bytes& frame, std::int64_t endUs);
  std::int64_t ByteTimeUs(std::size_t index) const;  // line time of `index` bytes at baud_

  SimUps& ups_;
  std::string name_;
  bool open_ = false;
  bool unplugged_ = false;
  OpenFailure openFailure_ = OpenFailure::None;
  int baud_ = 9600;
  std::int64_t nowUs_ = 0;
  std::int64_t txBusyUntilUs_ = 0;
  std::int64_t processingUs_ = kProcessingUs;
  bool driveUpsTime_ = true;
  std::deque<InFlight> inflight_;
  Bytes rx_;
  std::size_t unreported_ = 0;
  bool unreportedLf_ = false;
  std::size_t framesWritten_ = 0;
  RequestAssembler assembler_;
  SimRng noise_{0x5EED};
};

}  // namespace vixa::sim
