// libFuzzer target for the live data as the window shows it: the data, status and module blocks
// the UPS sends are stored by the acquisition into the live images, and at the end of each cycle
// every display update runs over them (measurement pages and chart, status lists, module views,
// calibration values, power-flow diagram, alarm check), then every page is entered in turn.
//
// Input layout:
//   byte 0   bit 0 framing (0 ASCII, 1 RTU); bits 1-4 the UPS type item (modulo 10; 0 lets the
//            unit's type code choose); bits 5-6 the language (modulo 3)
//   byte 1   the page shown while the cycles run (modulo 16)
//   then one reply per request, each starting with a mode byte:
//     mode 0   the right answer to the read sent: as many words as it asked for, taken from the
//              input (2 bytes each, zeros once the input ends), so the fuzzer chooses the values
//     mode 1   a length byte and a PDU of that many bytes, framed with a correct checksum
//     mode 2   a length byte and that many bytes on the wire as they are
//     mode 3   no reply
//   When the replies run out, the run stops and every page is entered once.
//
// Besides memory errors the target aborts when the window breaks a promise: the scheduler keeps
// its state within the known ones, and each page entered becomes the page shown.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target live_pages_fuzz.
// Run:   build-fuzz/live_pages_fuzz -max_total_time=300 NEW_INPUTS_DIR
//          tests/fuzz/corpus/live_pages_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/codec.h"
#include "link/fake_port.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/main_window_controls.h"
#include "shell/main_form.h"
#include "texts/shell_texts.h"

namespace {

using vixa::Bytes;
using vixa::Framing;

void Require(bool condition) {
  if (!condition) std::abort();
}

class Replies {
 public:
  Replies(const std::uint8_t* data, std::size_t size, Framing framing)
      : data_(data), size_(size), framing_(framing) {}
  bool RanOut() const { return ranOut_; }

  Bytes Next(const Bytes& request) {
    if (pos_ >= size_) {
      ranOut_ = true;
      return {};
    }
    const int mode = data_[pos_++] & 3;
    if (mode == 3) return {};
    if (mode == 0) {
      const auto pdu = vixa::DecodeFrame(request, framing_);
      if (!pdu || pdu->size() < 6) return {};
      const std::size_t count = static_cast<std::size_t>((*pdu)[4]) << 8 | (*pdu)[5];
      Bytes reply = {(*pdu)[0], (*pdu)[1], static_cast<std::uint8_t>(2 * count)};
      for (std::size_t i = 0; i < 2 * count && i < 512; ++i)
        reply.push_back(pos_ < size_ ? data_[pos_++] : 0);
      return vixa::EncodeFrame(reply, framing_);
    }
    if (pos_ >= size_) return {};
    std::size_t n = data_[pos_++];
    if (n > size_ - pos_) n = size_ - pos_;
    const Bytes body(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return mode == 1 ? vixa::EncodeFrame(body, framing_) : body;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  Framing framing_;
  std::size_t pos_ = 0;
  bool ranOut_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Framing framing = (data[0] & 1) != 0 ? Framing::Rtu : Framing::Ascii;
  const int typeItem = ((data[0] >> 1) & 15) % 10;
  const int lang = ((data[0] >> 5) & 3) % 3;
  const int page = data[1] % vixa::kPageCount;
  Replies replies(data + 2, size - 2, framing);

  vixa::test::FakePort port;
  port.responder = [&](const Bytes& request, int) { return replies.Next(request); };
  vixa::MainForm form(&port);
  form.State().LanguageIndex = lang;
  form.nowSeconds = [] { return 1.7e9; };
  int cycles = 0;
  form.onCycleEnded = [&] { ++cycles; };
  form.Create();
  vixa::UiModel& ui = form.Ui();
  ui[vixa::ctl::ComboBoxUpsType].itemIndex = typeItem;
  ui[vixa::ctl::ComboBoxProto].itemIndex = framing == Framing::Rtu ? 1 : 0;
  ui[vixa::ctl::ComboBox1].itemIndex = 3;  // 9600
  ui[vixa::ctl::ComboBox2].caption = "/dev/ttyUPS";
  form.TreeView1Change(page);
  form.ButtonConnectClick();

  // Every request takes at most a few ticks of waiting, and the input ends the run.
  for (int tick = 0; tick < 20000 && !replies.RanOut(); ++tick) {
    form.PumpAndTick();
    if (tick % 2 == 0) form.TimerflowTimer();
    if (tick % 20 == 0) form.TimerBeeperTimer();
  }
  form.TakeRaisedEvents();
  for (int p = 0; p < vixa::kPageCount; ++p) {
    form.TreeView1Change(p);
    Require(ui.Get(vixa::ctl::PageControl1).itemIndex == p);
  }
  form.TimerflowTimer();
  form.TimerBeeperTimer();
  return 0;
}
