// The display logo: the picture file, the image buffer sent to the display, and the small block
// protocol that carries it over the second port (ComPort2), one step per 50 ms tick of
// TimerUpgrade.
//
// Image: n (2 bytes, high first), 0xF0, 0x28, the n data bytes, the LRC of everything before it.
// Frames: start FF FF FF FF 00 00 + CRC; data = address (4) + length (2) + bytes + CRC; end
// FF FF FF FE 00 00 + CRC; every reply is 10 bytes with its CRC low byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_port.h"

namespace vixa {

inline constexpr std::size_t kLogoImageCapacity = 9600;
inline constexpr std::size_t kLogoMaxDataBytes = 9595;
// The largest ".logo" text read: a full picture written as "0xNN, " takes about 58 KB, so a
// longer text cannot hold a picture that fits; it is refused unread.
inline constexpr std::size_t kLogoFileMaxBytes = 256 * 1024;
inline constexpr std::uint32_t kLogoBaseType1 = 0x3D8000;

// The data bytes of a ".logo" text: every "0x" followed by two characters gives one byte
// (a character that is no hex digit counts as 0); a '0' not followed by 'x' is skipped together
// with the character after it.
std::vector<std::uint8_t> LogoDataFromText(std::string_view text);
// The image sent for `data` (n + 5 bytes).
std::vector<std::uint8_t> BuildLogoImage(const std::vector<std::uint8_t>& data);

enum class LogoFileEnd { Ok, Unreadable, NoData, TooLarge };
struct LogoFile {
  LogoFileEnd end = LogoFileEnd::Unreadable;
  std::vector<std::uint8_t> image;
  std::size_t dataBytes = 0;
  // Unreadable: why ("no such file", "not a regular file", "larger than 256 KB", ...).
  std::string reason;
};
// Reads a picture file; a picture of more than 9595 data bytes does not fit the display's
// buffer and is refused before anything is sent. Only a regular file of at most
// kLogoFileMaxBytes is read (a directory, FIFO or device under the name is never read).
LogoFile ReadLogoFile(const std::string& path);

// Request frames.
std::vector<std::uint8_t> LogoStartFrame();
std::vector<std::uint8_t> LogoEndFrame();
std::vector<std::uint8_t> LogoDataFrame(std::uint32_t address, const std::uint8_t* bytes,
                                        std::size_t length);

// How a transfer ended.
enum class LogoEnd { Running, Done, Unidentified, HandshakeFailed, DataFailed, EndFailed };

class LogoTransfer {
 public:
  explicit LogoTransfer(SerialPort& port) : port_(port) {}

  // Starts the machine at its first step with the image to send.
  void Begin(std::vector<std::uint8_t> image);
  // One 50 ms tick. Port errors inside a step are swallowed; the step runs again next tick.
  void Tick();

  int LogoStep() const { return step_; }
  LogoEnd End() const { return end_; }
  int Progress() const { return progress_; }
  std::uint32_t LogoBase() const { return base_; }
  std::size_t LogoOffset() const { return offset_; }
  std::size_t DataFramesSent() const { return dataFrames_; }

 private:
  void Finish(LogoEnd end);
  std::optional<std::vector<std::uint8_t>> ReadReply();
  void SendLogoStart();
  void CheckLogoStart();
  void SendLogoBlock();
  void CheckLogoBlock();
  void SendLogoEnd();
  void CheckLogoEnd();

  SerialPort& port_;
  std::vector<std::uint8_t> image_;
  int step_ = 0;
  int wait_ = 0;
  std::uint32_t base_ = 0;  // kept from one upload to the next
  std::size_t offset_ = 0;
  std::size_t chunk_ = 0;
  int progress_ = 0;
  // Failure counters of the three phases; reset only when they trip.
  int startFails_ = 0;
  int dataFails_ = 0;
  int endFails_ = 0;
  std::size_t dataFrames_ = 0;
  LogoEnd end_ = LogoEnd::Running;
};

}  // namespace vixa
