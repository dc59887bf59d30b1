// The UPS display's side of the logo upload: takes the request frames of the block protocol
// byte by byte and answers each with its 10-byte reply; keeps the received image and checks it
// (length header, 0xF0 0x28, LRC) when the end request comes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vixa::sim {

struct SimLogoOptions {
  std::uint8_t displayType = 1;   // reported in the start reply (1 or 2; others are unknown)
  int failStartReplies = 0;       // the first N start requests get no reply
  int failDataReplies = 0;        // the first N data requests get a reply with status 0
  bool silent = false;            // never replies
};

class SimLogoDisplay {
 public:
  explicit SimLogoDisplay(SimLogoOptions options = {}) : options_(options) {}

  // Takes request bytes; returns the replies they complete (possibly none).
  std::vector<std::uint8_t> Take(const std::uint8_t* data, std::size_t length);

  // The image as received (addressed from the base the start reply implies).
  const std::vector<std::uint8_t>& Image() const { return image_; }
  bool Ended() const { return ended_; }
  bool ImageValid() const { return imageValid_; }
  std::size_t DataFrames() const { return dataFrames_; }
  std::uint32_t FirstAddress() const { return firstAddress_; }
  // Drops partial frames (a silence on the line).
  void Resync() { buf_.clear(); }

 private:
  std::vector<std::uint8_t> Reply(std::uint32_t address, std::uint8_t status, std::uint8_t b7) const;

  SimLogoOptions options_;
  std::vector<std::uint8_t> buf_;
  std::vector<std::uint8_t> image_;
  std::uint32_t base_ = 0;
  bool haveBase_ = false;
  std::uint32_t firstAddress_ = 0;
  bool ended_ = false;
  bool imageValid_ = false;
  std::size_t dataFrames_ = 0;
  int startsSeen_ = 0;
  int dataSeen_ = 0;
};

}  // namespace vixa::sim
