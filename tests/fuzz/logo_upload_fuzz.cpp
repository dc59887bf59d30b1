// libFuzzer target for the display logo upload: the picture file as the update sheet reads it, and
// the display's replies on the second port while the image goes over, through the whole session
// (preparation command, hand-over of the line, block transfer, way back).
//
// Input layout:
//   byte 0     bits 0-1 the language (modulo 3)
//   bytes 1-2  the length of the picture text (high byte first), then that text: it is written to
//              a scratch file and chosen as the picture
//   then one reply per frame the transfer sends, each starting with a mode byte:
//     mode 0   a length byte and that many bytes, as they are
//     mode 1   8 bytes, followed by their correct checksum
//     mode 2   the right answer to the frame sent (its address and length words, 0x01, then one
//              type byte from the input), with its checksum, so the fuzzer gets past the
//              hand-shake and through the data blocks
//     mode 3   no reply
//   When the replies run out the display stays silent.
//
// Besides memory errors the target aborts when the upload breaks a promise: the image holds what
// the picture text gives, a picture over 9595 data bytes is refused before anything is sent, the
// upload ends within a bounded number of ticks whatever the display answers, the progress stays
// within 0..100, and the monitoring line is open again with its timer running at the end.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target logo_upload_fuzz.
// Run:   build-fuzz/logo_upload_fuzz -max_total_time=300 NEW_INPUTS_DIR
//          tests/fuzz/corpus/logo_upload_fuzz
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/logo_session.h"
#include "firmware/logo_upload.h"
#include "link/app_state.h"
#include "link/codec.h"
#include "link/fake_port.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "model/controls/comm_bar_controls.h"

namespace {

using vixa::Bytes;

void Require(bool condition) {
  if (!condition) std::abort();
}

class Replies {
 public:
  Replies(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  Bytes Next(const Bytes& request) {
    if (pos_ >= size_) return {};
    const int mode = data_[pos_++] & 3;
    Bytes out;
    if (mode == 0) {
      if (pos_ >= size_) return {};
      std::size_t n = data_[pos_++];
      if (n > size_ - pos_) n = size_ - pos_;
      out.assign(data_ + pos_, data_ + pos_ + n);
      pos_ += n;
    } else if (mode == 1 || mode == 2) {
      if (mode == 1) {
        std::size_t n = size_ - pos_ < 8 ? size_ - pos_ : 8;
        out.assign(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        out.resize(8, 0);
      } else {
        out.assign(request.begin(), request.begin() + (request.size() < 6 ? request.size() : 6));
        out.resize(6, 0);
        out.push_back(1);
        out.push_back(pos_ < size_ ? data_[pos_++] : 1);
      }
      const std::uint16_t crc = vixa::CRC16(out.data(), out.size());
      out.push_back(static_cast<std::uint8_t>(crc & 0xFF));
      out.push_back(static_cast<std::uint8_t>(crc >> 8));
    }
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

struct Hooks : vixa::LinkHooks {
  void FormStrInit() override {}
};

std::string ScratchPath() {
  static const std::string path =
      "/tmp/logo_upload_fuzz_" + std::to_string(::getpid()) + ".logo";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int lang = (data[0] & 3) % 3;
  std::size_t textSize = static_cast<std::size_t>(data[1]) << 8 | data[2];
  if (textSize > size - 3) textSize = size - 3;
  const std::string_view text(reinterpret_cast<const char*>(data + 3), textSize);
  Replies replies(data + 3 + textSize, size - 3 - textSize);

  const std::vector<std::uint8_t> picture = vixa::LogoDataFromText(text);
  {
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    Require(f != nullptr);
    Require(std::fwrite(text.data(), 1, text.size(), f) == text.size());
    std::fclose(f);
  }

  vixa::AppState state;
  vixa::MonitorLink link(state);
  Hooks hooks;
  vixa::test::FakePort port;
  vixa::test::FakePort port2;
  port2.responder = [&](const Bytes& request, int) { return replies.Next(request); };
  state.ComPort1 = &port;
  state.hooks = &hooks;
  state.LanguageIndex = lang;
  link.InitControls();
  link.ResetPollingState();
  state.ui[vixa::ctl::ComboBox1].itemIndex = 3;
  state.ui[vixa::ctl::ComboBoxProto].itemIndex = 1;
  state.ui[vixa::ctl::ComboBoxUpsType].items.resize(10, "type");
  state.ui[vixa::ctl::ComboBoxUpsType].itemIndex = 1;
  state.ui[vixa::ctl::ComboBox2].caption = "/dev/ttyUPS";
  link.ButtonConnectClick();
  Require(link.Connected());

  vixa::LogoSession session(link, port2);
  const vixa::LogoClickEnd click = session.ButtonUpLogoClick(ScratchPath());
  if (picture.empty()) {
    Require(click == vixa::LogoClickEnd::FileError);
  } else if (picture.size() > vixa::kLogoMaxDataBytes) {
    Require(click == vixa::LogoClickEnd::TooLarge);
  } else {
    Require(click == vixa::LogoClickEnd::Started);
    Require(session.ImageBytes() == picture.size() + 5);
  }
  if (click != vixa::LogoClickEnd::Started) {
    Require(port2.sent.empty());
    return 0;
  }
  // Start delay, the hand-shake (5 tries of 31 ticks), each of at most 38 blocks (11 ticks, and
  // 3 failures in all), and the end (5 tries): well under this many ticks.
  constexpr int kTickLimit = 4000;
  int ticks = 0;
  while (session.TimerUpgradeOn()) {
    Require(++ticks <= kTickLimit);
    session.TimerUpgradeTimer();
    Require(session.Progress() >= 0 && session.Progress() <= 100);
  }
  Require(session.Result() != vixa::LogoEnd::Running);
  Require(port.IsOpen() && !port2.IsOpen() && state.Timer1Enabled);
  Require(session.TakeMessages().size() == 1);
  return 0;
}
