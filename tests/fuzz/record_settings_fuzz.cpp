// libFuzzer target for the settings, history and maintenance-code replies as the link takes them
// in: the replies come from a scripted port through the link's receive steps into the settings
// image and the record hand-over, and a finished settings read is shown on the settings pages,
// which decode texts, clock words and packed fields from what the unit sent.
//
// Input layout:
//   byte 0   bit 0 framing (0 ASCII, 1 RTU); bits 1-2 the download (0 and 3 the settings read,
//            1 history, 2 maintenance codes); bits 3-6 the UPS type (taken modulo 9)
//   byte 1   bits 0-1 the language (modulo 3); bits 2-4 the customer (modulo 5)
//   then one reply per request, each as a flag byte, a length byte and that many bytes. Flag bit
//   0 set: the bytes are a PDU (address, function, fields) that the target wraps in the link's
//   framing with a correct checksum, so the fuzzer reaches the checks behind the checksum; clear:
//   the bytes go on the wire as they are. When the replies run out the download is cancelled.
//
// Besides memory errors the target aborts when the link or the display breaks a promise: a
// settings read ends after at most two replies per block, a download's progress stays within
// 0..100, and the display changes nothing in the image but bit 15 of the clock-hour register.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target record_settings_fuzz.
// Run:   build-fuzz/record_settings_fuzz -max_total_time=30 NEW_INPUTS_DIR
//          tests/fuzz/corpus/record_settings_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "link/codec.h"
#include "link/comm_state.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/fake_port.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/record_controls.h"
#include "settings/setting_display.h"
#include "settings/settings_layout.h"

namespace {

using vixa::Bytes;
using vixa::Framing;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The replies of the input, handed out one per request.
class Script {
 public:
  Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // True once a request found no reply left.
  bool RanOut() const { return ranOut_; }
  Bytes Next(Framing framing) {
    if (pos_ + 2 > size_) {
      ranOut_ = true;
      return {};
    }
    const bool sealed = (data_[pos_] & 1) != 0;
    std::size_t n = data_[pos_ + 1];
    pos_ += 2;
    if (n > size_ - pos_) n = size_ - pos_;
    const Bytes body(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return sealed ? vixa::EncodeFrame(body, framing) : body;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ranOut_ = false;
};

// Shows a finished settings read on the settings pages, and keeps the records handed over so
// their bytes are read.
struct Hooks : vixa::LinkHooks {
  explicit Hooks(vixa::MonitorLink& l) : link(l) {}
  void FormStrInit() override { link.ResetPollingState(); }
  void SettingDisplay() override {
    vixa::SettingImageT& image = link.App().img.SettingImage;
    vixa::SettingImageT expected = image;
    expected[425] = static_cast<std::uint16_t>(expected[425] & 0x7FFF);
    Require(pages != nullptr && ctx != nullptr);
    vixa::SettingDisplay(*pages, image, *ctx);
    Require(image == expected);
    ++displays;
  }
  void OneHislogDeal(const std::uint8_t* record8) override {
    records.insert(records.end(), record8, record8 + 8);
  }
  void OneSCodeDeal(const std::uint8_t* record72) override {
    records.insert(records.end(), record72, record72 + 72);
  }

  vixa::MonitorLink& link;
  vixa::UiModel* pages = nullptr;
  const vixa::SettingsContext* ctx = nullptr;
  int displays = 0;
  std::vector<std::uint8_t> records;
};

// The settings pages laid out for a type, language and customer, as the window has them before
// the first settings read. Laying them out costs more than the rest of a run, so each one is
// made once and copied.
const vixa::UiModel& LaidOutPages(const vixa::SettingsContext& ctx) {
  static std::map<std::tuple<int, int, int>, vixa::UiModel> cache;
  const auto key = std::make_tuple(ctx.upsType, ctx.language, ctx.customerIndex);
  auto it = cache.find(key);
  if (it == cache.end()) {
    vixa::UiModel ui{vixa::ctl::kMainWindow};
    vixa::SettingImageT scratch;  // the set-up blanks the text registers of the image it gets
    vixa::RatedPageInit(ui, scratch, ctx);
    vixa::ServicePageInit(ui, ctx);
    it = cache.emplace(key, std::move(ui)).first;
  }
  return it->second;
}

void RunSettingsRead(vixa::MonitorLink& link, vixa::test::FakePort& port, const Hooks& hooks) {
  vixa::SettingRead& read = link.SettingsRead();
  read.StartSettingsRead();
  link.Sched().SetCommState(vixa::kCommSettingRead);
  const int blocks = read.SettingBlocks().count;
  int replies = 0;
  while (read.Active()) {
    read.Step();  // request step: writes one frame, the port answers from the script
    if (!read.Active()) break;
    port.Pump();
    read.Step();  // response step
    ++replies;
    Require(replies <= 2 * blocks);
  }
  Require(hooks.displays == 1);
}

template <typename Busy, typename Step, typename Progress>
void RunDownload(Busy busy, Step step, Progress progress, vixa::test::FakePort& port,
                 const Script& script) {
  while (busy()) {
    step();  // request step, or the end once past the total
    Require(progress() >= 0 && progress() <= 100);
    if (!busy() || script.RanOut()) break;
    port.Pump();
    step();  // response step
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Framing framing = (data[0] & 1) != 0 ? Framing::Rtu : Framing::Ascii;
  const int download = (data[0] >> 1) & 3;
  const int upsType = ((data[0] >> 3) & 15) % 9;
  Script script(data + 2, size - 2);

  vixa::SettingsContext ctx;
  ctx.upsType = upsType;
  ctx.language = (data[1] & 3) % 3;
  ctx.customerIndex = ((data[1] >> 2) & 7) % 5;
  ctx.pcNow = vixa::DecodeClock(0x0000, 0x1201, 0x0126);  // 2026-01-01 12:00:00

  vixa::AppState state;
  vixa::MonitorLink link(state);
  Hooks hooks(link);
  vixa::test::FakePort port;
  port.responder = [&](const Bytes&, int) { return script.Next(framing); };
  state.ComPort1 = &port;
  state.hooks = &hooks;
  state.LanguageIndex = ctx.language;
  state.CustomerIndex = ctx.customerIndex;
  link.InitControls();
  hooks.FormStrInit();

  // Connects at 9600 baud with the chosen framing and type.
  state.ui[vixa::ctl::ComboBox1].itemIndex = 3;
  state.ui[vixa::ctl::ComboBoxProto].itemIndex = framing == Framing::Rtu ? 1 : 0;
  state.ui[vixa::ctl::ComboBoxUpsType].items.resize(10, "type");
  state.ui[vixa::ctl::ComboBoxUpsType].itemIndex = upsType + 1;
  state.ui[vixa::ctl::ComboBox2].caption = "/dev/ttyUPS";
  link.ButtonConnectClick();
  Require(link.Connected());

  vixa::RecordDownloads& records = link.Records();
  if (download == 1) {
    Require(link.StartHislogDownload());
    RunDownload([&] { return records.HislogBusy(); }, [&] { records.HislogStep(); },
                [&] { return state.ui.Get(vixa::ctl::ProgressBarDownload).position; }, port,
                script);
  } else if (download == 2) {
    Require(link.StartSCodeDownload());
    RunDownload([&] { return records.SCodeBusy(); }, [&] { records.SCodeStep(); },
                [&] { return state.ui.Get(vixa::ctl::ProgressBarSCode).position; }, port, script);
  } else {
    vixa::UiModel pages = LaidOutPages(ctx);
    hooks.pages = &pages;
    hooks.ctx = &ctx;
    RunSettingsRead(link, port, hooks);
  }
  return 0;
}
