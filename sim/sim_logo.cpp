/*
 * Parses the request frames of the logo upload out of a byte stream and answers them. Take appends
 * bytes to buf_, reads a 4-byte big-endian address and a 2-byte big-endian data length, waits for
 * the whole frame and its CRC16, then acts on it by address: start, end or data. A start clears
 * the image and the base, so the next data frame fixes a new base. Each data frame's payload lands
 * at its address minus that base, and an end checks the assembled image. Reply builds each answer,
 * and the options can withhold start replies, fail data replies or mute all output.
 */
#include "sim_logo.h"

#include "link/codec.h"

namespace vixa::sim {

// The reply is the 8 bytes here plus a CRC16 sent low byte first, 10 in all. It echoes the
// request's address, with status in byte 6 and b7 carrying the display type for a start.
std::vector<std::uint8_t> SimLogoDisplay::Reply(std::uint32_t address, std::uint8_t status,
                                                std::uint8_t b7) const {
  std::vector<std::uint8_t> r = {static_cast<std::uint8_t>(address >> 24),
                                 static_cast<std::uint8_t>(address >> 16),
                                 static_cast<std::uint8_t>(address >> 8),
                                 static_cast<std::uint8_t>(address),
                                 0,
                                 0,
                                 status,
                                 b7};
  const std::uint16_t crc = CRC16(r.data(), r.size());
  r.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  r.push_back(static_cast<std::uint8_t>(crc >> 8));
  return r;
}

std::vector<std::uint8_t> SimLogoDisplay::Take(const std::uint8_t* data, std::size_t length) {
  std::vector<std::uint8_t> out;
  buf_.insert(buf_.end(), data, data + length);
  for (;;) {
    // The fixed header (address and length field) is 6 bytes, so nothing can be decided before
    // that.
    if (buf_.size() < 6) return out;
    const std::uint32_t address = (static_cast<std::uint32_t>(buf_[0]) << 24) |
                                  (static_cast<std::uint32_t>(buf_[1]) << 16) |
                                  (static_cast<std::uint32_t>(buf_[2]) << 8) | buf_[3];
    // The end address carries no data whatever its length field says. For any other address, bytes
    // 00 10 give dataLen 16 and frameLen 6+16+2 = 24.
    const std::size_t dataLen = address >= 0xFFFFFFFEu ? 0 : (buf_[4] << 8) | buf_[5];
    const std::size_t frameLen = 6 + dataLen + 2;
    if (buf_.size() < frameLen) return out;
    // The CRC covers header and data; the stored CRC is the last two bytes, low byte first, as
    // Reply writes it.
    const bool crcOk = CheckCRC16(buf_.data(), frameLen - 2,
                                  static_cast<std::uint16_t>(buf_[frameLen - 2] |
                                                             (buf_[frameLen - 1] << 8)));
    if (!crcOk) {
      buf_.erase(buf_.begin());  // resynchronise on the next byte
      continue;
    }
    std::vector<std::uint8_t> reply;
    // Every start is counted, answered or not: with failStartReplies 2 the first two starts leave
    // reply empty and the state untouched, and the third one resets and is answered.
    if (address == 0xFFFFFFFFu) {
      if (startsSeen_++ >= options_.failStartReplies) {
        image_.clear();
        ended_ = false;
        imageValid_ = false;
        haveBase_ = false;
        reply = Reply(address, 1, options_.displayType);
      }
    } else if (address == 0xFFFFFFFEu) {
      ended_ = true;
      // The image must hold a big-endian count n in bytes 0..1, then 0xF0 0x28, and end with the
      // LRC of its first n+4 bytes. For n = 10 the image is 15 bytes and the LRC covers 14 of
      // them.
      imageValid_ = image_.size() >= 5;
      if (imageValid_) {
        const std::size_t n = (image_[0] << 8) | image_[1];
        imageValid_ = image_.size() == n + 5 && image_[2] == 0xF0 && image_[3] == 0x28 &&
                      LRC(image_.data(), n + 4) == image_[n + 4];
      }
      reply = Reply(address, imageValid_ ? 1 : 0, 0);
    } else {
      // Only the first data frame after a start sets the base; later addresses are taken relative
      // to it.
      if (!haveBase_) {
        base_ = address;
        firstAddress_ = address;
        haveBase_ = true;
      }
      // dataSeen_ is never reset, so failDataReplies counts data frames across all starts. A
      // failed frame is still consumed but stores nothing. A frame addressed below the base stores
      // nothing either, yet is answered with status 1.
      const bool fail = dataSeen_++ < options_.failDataReplies;
      if (!fail && address >= base_) {
        const std::size_t at = address - base_;
        // The image grows to cover the frame; a gap left by a skipped address is zero-filled by
        // resize, and a repeated address overwrites.
        if (image_.size() < at + dataLen) image_.resize(at + dataLen);
        std::copy(buf_.begin() + 6, buf_.begin() + 6 + static_cast<long>(dataLen),
                  image_.begin() + static_cast<long>(at));
        ++dataFrames_;
      }
      reply = Reply(address, fail ? 0 : 1, 0);
    }
    // The frame is consumed even when no reply is produced (a withheld start).
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<long>(frameLen));
    // With silent set, frames still change the image and counters; only the output is suppressed.
    if (!options_.silent) out.insert(out.end(), reply.begin(), reply.end());
  }
}

}  // namespace vixa::sim
