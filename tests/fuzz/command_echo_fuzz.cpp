// libFuzzer target for the echoes of control commands and calibration writes: the buttons of
// the remote control page and the rows of the calibration page send their command or write
// through the scheduler, and the UPS's echo (and, for a write, the settings read behind it) comes
// back from the input, through the link's checks into the write result, the message the window
// shows and the settings audit record.
//
// Input layout:
//   byte 0   bit 0 framing (0 ASCII, 1 RTU); bits 1-4 the UPS type (modulo 9); bits 5-6 the
//            language (modulo 3)
//   then actions, each an opcode byte:
//     even     a click on the control button (opcode / 2, modulo the number of buttons)
//     odd      a calibration row (next byte, modulo the rows) with the typed text (a length
//              byte, then that many bytes)
//   each followed by the replies of the exchanges it starts, up to the scheduler's return to
//   idle. A reply starts with a mode byte:
//     mode 0   the right answer: the echo of a command or write (its address, function, register
//              and count or value), or for a read as many words as asked, taken from the input
//     mode 1   a length byte and a PDU of that many bytes, framed with a correct checksum
//     mode 2   a length byte and that many bytes on the wire as they are
//     mode 3   no reply
//   The run ends when the input ends.
//
// Besides memory errors the target aborts when the link breaks a promise: every action returns
// the scheduler to idle within a bounded number of ticks.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target command_echo_fuzz.
// Run:   build-fuzz/command_echo_fuzz -max_total_time=300 NEW_INPUTS_DIR
//          tests/fuzz/corpus/command_echo_fuzz
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "link/codec.h"
#include "link/comm_state.h"
#include "link/fake_port.h"
#include "model/controls/comm_bar_controls.h"
#include "settings/calibration.h"
#include "shell/control_commands.h"
#include "shell/main_form.h"

namespace {

using vixa::Bytes;
using vixa::Framing;

void Require(bool condition) {
  if (!condition) std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  Bytes Take(std::size_t n) {
    if (n > size_ - pos_) n = size_ - pos_;
    const Bytes out(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

Bytes Reply(Input& in, const Bytes& request, Framing framing) {
  if (in.Done()) return {};
  const int mode = in.Byte() & 3;
  if (mode == 3) return {};
  if (mode == 0) {
    const auto pdu = vixa::DecodeFrame(request, framing);
    if (!pdu || pdu->size() < 6) return {};
    const std::uint8_t function = (*pdu)[1];
    if (function == 0x10 || function == 0x68 || function == 0x06) {
      return vixa::EncodeFrame(Bytes(pdu->begin(), pdu->begin() + 6), framing);
    }
    const std::size_t count = static_cast<std::size_t>((*pdu)[4]) << 8 | (*pdu)[5];
    Bytes reply = {(*pdu)[0], function, static_cast<std::uint8_t>(2 * count)};
    for (std::size_t i = 0; i < 2 * count && i < 512; ++i) reply.push_back(in.Byte());
    return vixa::EncodeFrame(reply, framing);
  }
  const Bytes body = in.Take(in.Byte());
  return mode == 1 ? vixa::EncodeFrame(body, framing) : body;
}

const std::string& AuditPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() /
       ("command_echo_fuzz_" + std::to_string(::getpid()) + ".csv"))
          .string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Framing framing = (data[0] & 1) != 0 ? Framing::Rtu : Framing::Ascii;
  const int upsType = ((data[0] >> 1) & 15) % 9;
  const int lang = ((data[0] >> 5) & 3) % 3;
  Input in(data + 1, size - 1);

  vixa::test::FakePort port;
  port.responder = [&](const Bytes& request, int) { return Reply(in, request, framing); };
  vixa::MainForm form(&port);
  form.State().LanguageIndex = lang;
  form.nowSeconds = [] { return 1.7e9; };
  std::error_code ec;
  std::filesystem::remove(AuditPath(), ec);
  form.settingsAuditPath = AuditPath();
  form.Create();
  vixa::UiModel& ui = form.Ui();
  ui[vixa::ctl::ComboBoxUpsType].itemIndex = upsType + 1;
  ui[vixa::ctl::ComboBoxProto].itemIndex = framing == Framing::Rtu ? 1 : 0;
  ui[vixa::ctl::ComboBox1].itemIndex = 3;  // 9600
  ui[vixa::ctl::ComboBox2].caption = "/dev/ttyUPS";
  form.ButtonConnectClick();
  // A command is one exchange; a write is its echo and a settings read of a few blocks, each
  // tried a few times: each ends in far fewer ticks than this.
  auto runToPolling = [&] {
    int ticks = 0;
    do {
      form.PumpAndTick();
      Require(++ticks <= 5000);
    } while (!vixa::IsPollingState(form.Link().Sched().CommState()));
  };
  runToPolling();  // the settings read at connect

  const auto buttons = vixa::CtrlButtons();
  while (!in.Done()) {
    const std::uint8_t op = in.Byte();
    if ((op & 1) == 0) {
      vixa::CtrlCmdClick(form.State(), form.Link(),
                         buttons[static_cast<std::size_t>(op / 2) % buttons.size()].button);
    } else {
      const vixa::CalibRow& row = vixa::CalibRows[in.Byte() % vixa::kCalibRowCount];
      const Bytes typed = in.Take(in.Byte());
      vixa::CalibrationClick(form.State(), form.Link(), row.reg,
                             std::string_view(reinterpret_cast<const char*>(typed.data()),
                                              typed.size()));
    }
    runToPolling();
  }
  std::filesystem::remove(AuditPath(), ec);
  return 0;
}
