// A monitoring link on a scripted port that logs every frame and answers at once with the
// simulated UPS (its named failure modes included), and hooks that count what the link hands
// over to the pages.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "fake_port.h"
#include "link/codec.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "model/controls/comm_bar_controls.h"
#include "sim_frames.h"
#include "sim_rng.h"
#include "sim_ups.h"

namespace vixa::test {

struct CountingHooks : LinkHooks {
  explicit CountingHooks(MonitorLink& l) : link(l) {}
  void DataFlash() override { ++dataFlash; }
  void StsFlash() override { ++stsFlash; }
  void ModDataFlash() override { ++modDataFlash; }
  void SettingDisplay() override { ++settingDisplay; }
  void OneHislogDeal(const std::uint8_t*) override { ++hislogRecords; }
  void OneSCodeDeal(const std::uint8_t*) override { ++scodeRecords; }
  void FormStrInit() override {
    ++formStrInit;
    link.ResetPollingState();
  }
  MonitorLink& link;
  int dataFlash = 0, stsFlash = 0, modDataFlash = 0, settingDisplay = 0;
  int hislogRecords = 0, scodeRecords = 0, formStrInit = 0;
};

class LinkTest : public ::testing::Test {
 protected:
  LinkTest() : link(state), hooks(link) {
    state.ComPort1 = &port;
    state.hooks = &hooks;
    state.enumPorts = [this] { return ports; };
    port.responder = [this](const Bytes& f, int baud) {
      const std::optional<Bytes> reply = sim::AnswerOnLine(ups, f, baud, noise);
      return reply ? *reply : Bytes{};
    };
    link.InitControls();
    hooks.FormStrInit();
  }

  // Chooses the communication bar and clicks Connect.
  void Connect(int baudItem, Framing framing = Framing::Ascii, int typeItem = 1) {
    state.ui[ctl::ComboBox1].itemIndex = baudItem;
    state.ui[ctl::ComboBoxProto].itemIndex = framing == Framing::Rtu ? 1 : 0;
    state.ui[ctl::ComboBoxUpsType].items.resize(10, "type");
    state.ui[ctl::ComboBoxUpsType].itemIndex = typeItem;
    state.ui[ctl::ComboBox2].caption = "/dev/ttyUPS";
    link.ButtonConnectClick();
    // The connect draws the pages once; the display counts are those of the cycles that follow.
    hooks.dataFlash = hooks.stsFlash = hooks.modDataFlash = 0;
  }

  // One tick as the front end runs it: port notifications first, then Timer1.
  void Tick() {
    link.PumpAndTick();
    ++ticks;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // Ticks until the predicate holds; fails after `limit` ticks.
  template <typename Pred>
  bool TickUntil(Pred pred, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      Tick();
    }
    return pred();
  }
  std::uint8_t SentFunction(std::size_t i) const {
    const Bytes& f = port.sent.at(i).frame;
    if (!f.empty() && f[0] == ':') return static_cast<std::uint8_t>(HexValue(f[3]) * 16 + HexValue(f[4]));
    return f.at(1);
  }
  std::vector<std::uint8_t> SentFunctions() const {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < port.sent.size(); ++i) out.push_back(SentFunction(i));
    return out;
  }

  AppState state;
  MonitorLink link;
  CountingHooks hooks;
  FakePort port;
  sim::SimUps ups;
  sim::SimRng noise{0x5EED};
  std::vector<std::string> ports = {"/dev/ttyUSB0", "/dev/ttyS0"};
  int ticks = 0;
};

}  // namespace vixa::test
