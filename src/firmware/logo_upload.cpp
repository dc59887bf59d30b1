/*
 * Builds the logo image from a picture text and sends it over a serial port in CRC-framed blocks.
 * LogoTransfer is a six-step machine driven by Tick: start frame and its check, then alternating
 * data frame and reply check over chunks of up to 256 bytes, then end frame and its check. Step 0
 * means stopped with end_ set, and wait_ spaces the steps in ticks.
 */
#include "firmware/logo_upload.h"

#include "link/codec.h"
#include "platform/input_file.h"

namespace vixa {

namespace {

// The CRC of the whole frame so far goes last, low byte first, matching how ReplyCrcOk reads
// replies.
void AppendCrc(std::vector<std::uint8_t>& frame) {
  const std::uint16_t crc = CRC16(frame.data(), frame.size());
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

bool ReplyCrcOk(const std::vector<std::uint8_t>& r) {
  // The CRC covers reply bytes 0 to 7; ReadReply has already ensured there are 10 bytes.
  return CheckCRC16(r.data(), 8, static_cast<std::uint16_t>(r[8] | (r[9] << 8)));
}

std::uint32_t Address(const std::vector<std::uint8_t>& r) {
  return (static_cast<std::uint32_t>(r[0]) << 24) | (static_cast<std::uint32_t>(r[1]) << 16) |
         (static_cast<std::uint32_t>(r[2]) << 8) | r[3];
}

}  // namespace

// Example: for "0x1A, 0x2B" the loop finds '0' then 'x', takes '1' and 'A' as 0x1A and jumps four
// characters; ',' and ' ' are skipped one by one, so the result is {0x1A, 0x2B}.
std::vector<std::uint8_t> LogoDataFromText(std::string_view text) {
  std::vector<std::uint8_t> data;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '0') {
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == 'x') {
      const char hi = i + 2 < text.size() ? text[i + 2] : '\0';
      const char lo = i + 3 < text.size() ? text[i + 3] : '\0';
      data.push_back(static_cast<std::uint8_t>(HexValue(hi) * 16 + HexValue(lo)));
      i += 4;
    } else {
      i += 2;  // the '0' and the character after it
    }
  }
  return data;
}

std::vector<std::uint8_t> BuildLogoImage(const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> image;
  image.reserve(data.size() + 5);
  // Example: for 3 data bytes the image is 00 03 F0 28, then the three bytes, then the LRC of
  // those seven, giving eight bytes in all.
  image.push_back(static_cast<std::uint8_t>(data.size() >> 8));
  image.push_back(static_cast<std::uint8_t>(data.size() & 0xFF));
  image.push_back(0xF0);
  image.push_back(0x28);
  image.insert(image.end(), data.begin(), data.end());
  image.push_back(LRC(image.data(), image.size()));
  return image;
}

LogoFile ReadLogoFile(const std::string& path) {
  LogoFile f;
  std::string text;
  const platform::InputFileResult r = platform::ReadInputFile(path, kLogoFileMaxBytes, text);
  if (!r.ok()) {
    f.reason = platform::InputFileReason(r, kLogoFileMaxBytes);
    return f;
  }
  const auto data = LogoDataFromText(text);
  f.dataBytes = data.size();
  if (data.empty()) {
    f.end = LogoFileEnd::NoData;
  } else if (data.size() > kLogoMaxDataBytes) {
    f.end = LogoFileEnd::TooLarge;
  } else {
    f.end = LogoFileEnd::Ok;
    f.image = BuildLogoImage(data);
  }
  return f;
}

std::vector<std::uint8_t> LogoStartFrame() {
  std::vector<std::uint8_t> f = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
  AppendCrc(f);
  return f;
}

std::vector<std::uint8_t> LogoEndFrame() {
  std::vector<std::uint8_t> f = {0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x00};
  AppendCrc(f);
  return f;
}

std::vector<std::uint8_t> LogoDataFrame(std::uint32_t address, const std::uint8_t* bytes,
                                        std::size_t length) {
  std::vector<std::uint8_t> f = {static_cast<std::uint8_t>(address >> 24),
                                 static_cast<std::uint8_t>(address >> 16),
                                 static_cast<std::uint8_t>(address >> 8),
                                 static_cast<std::uint8_t>(address),
                                 static_cast<std::uint8_t>(length >> 8),
                                 static_cast<std::uint8_t>(length & 0xFF)};
  f.insert(f.end(), bytes, bytes + length);
  AppendCrc(f);
  return f;
}

void LogoTransfer::Begin(std::vector<std::uint8_t> image) {
  image_ = std::move(image);
  step_ = 1;
  wait_ = 0;
  offset_ = 0;
  chunk_ = 0;
  progress_ = 0;
  dataFrames_ = 0;
  end_ = LogoEnd::Running;
}

void LogoTransfer::Finish(LogoEnd end) {
  end_ = end;
  step_ = 0;
}

std::optional<std::vector<std::uint8_t>> LogoTransfer::ReadReply() {
  port_.Pump();
  auto r = port_.Read(10);
  // Anything left after the 10 bytes is purged, so a late or extra reply cannot be taken as the
  // next step's answer.
  port_.Purge();
  if (r.size() != 10) return std::nullopt;
  return std::vector<std::uint8_t>(r.begin(), r.end());
}

void LogoTransfer::SendLogoStart() {
  port_.Purge();
  const auto f = LogoStartFrame();
  port_.Write(Bytes(f.begin(), f.end()));
  step_ = 2;
  wait_ = 30;
}

void LogoTransfer::CheckLogoStart() {
  const auto r = ReadReply();
  const bool good = r && (*r)[0] == 0xFF && (*r)[1] == 0xFF && (*r)[2] == 0xFF &&
                    (*r)[3] == 0xFF && (*r)[4] == 0 && (*r)[5] == 0 && ReplyCrcOk(*r) &&
                    (*r)[6] == 1;
  if (good) {
    // The eighth reply byte picks the address base; any type other than 1 or 2 ends the run as
    // Unidentified.
    const std::uint8_t type = (*r)[7];
    if (type == 1) {
      base_ = kLogoBaseType1;
      offset_ = 0;
      step_ = 3;
    } else if (type == 2) {
      offset_ = 0;  // the address base stays as it was
      step_ = 3;
    } else {
      Finish(LogoEnd::Unidentified);
    }
    return;
  }
  // A bad or missing reply retries from step 1. The fifth failure in all ends the run with
  // HandshakeFailed, because the counter is not cleared on success.
  if (++startFails_ > 4) {
    startFails_ = 0;
    Finish(LogoEnd::HandshakeFailed);
    return;
  }
  step_ = 1;
}

void LogoTransfer::SendLogoBlock() {
  wait_ = 10;
  // Once the offset reaches the image end, progress reads 100 and the end frame follows.
  if (offset_ >= image_.size()) {
    progress_ = 100;
    step_ = 5;
    return;
  }
  const std::size_t remaining = image_.size() - offset_;
  // Example: a 600-byte image goes out as 256, 256 and 88 bytes at offsets 0, 256 and 512, showing
  // 0, 42 and 85 percent.
  chunk_ = remaining > 256 ? 256 : remaining;
  progress_ = static_cast<int>(offset_ * 100 / image_.size());
  port_.Purge();
  const auto f = LogoDataFrame(base_ + static_cast<std::uint32_t>(offset_), image_.data() + offset_, chunk_);
  port_.Write(Bytes(f.begin(), f.end()));
  ++dataFrames_;
  step_ = 4;
}

void LogoTransfer::CheckLogoBlock() {
  const auto r = ReadReply();
  // The reply must echo this block's address, carry a good CRC and have status 1 in byte 6; only
  // then does the offset advance.
  if (r && Address(*r) == base_ + offset_ && ReplyCrcOk(*r) && (*r)[6] == 1) {
    offset_ += chunk_;
    step_ = 3;
    return;
  }
  // The third failure in all ends the run with DataFailed; before that, the same chunk is resent.
  if (++dataFails_ > 2) {
    dataFails_ = 0;
    Finish(LogoEnd::DataFailed);
    return;
  }
  step_ = 3;  // the same block again
}

void LogoTransfer::SendLogoEnd() {
  port_.Purge();
  const auto f = LogoEndFrame();
  port_.Write(Bytes(f.begin(), f.end()));
  step_ = 6;
}

void LogoTransfer::CheckLogoEnd() {
  const auto r = ReadReply();
  const bool good = r && (*r)[0] == 0xFF && (*r)[1] == 0xFF && (*r)[2] == 0xFF &&
                    (*r)[3] == 0xFE && (*r)[4] == 0 && (*r)[5] == 0 && ReplyCrcOk(*r) &&
                    (*r)[6] == 1;
  if (good) {
    Finish(LogoEnd::Done);
    return;
  }
  // The fifth failed end reply ends the run with EndFailed; otherwise the end frame is sent again.
  if (++endFails_ > 4) {
    endFails_ = 0;
    Finish(LogoEnd::EndFailed);
    return;
  }
  step_ = 5;
}

void LogoTransfer::Tick() {
  // Waiting ticks count down even while the port is closed or the machine is stopped; a step runs
  // only on a tick with no wait left.
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (!port_.IsOpen() || step_ == 0) return;
  try {
    switch (step_) {
      case 1: SendLogoStart(); break;
      case 2: CheckLogoStart(); break;
      case 3: SendLogoBlock(); break;
      case 4: CheckLogoBlock(); break;
      case 5: SendLogoEnd(); break;
      case 6: CheckLogoEnd(); break;
      default: break;
    }
  } catch (const PortError&) {
    // Swallowed: the step runs again at the next tick.
  }
}

}  // namespace vixa
