// A monitoring link on a scripted port, with a minimal UPS that answers in the request's framing
// and hooks that count what the link hands over to the pages.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "fake_port.h"
#include "link/codec.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"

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

// Register values the mini UPS answers with: a word derived from the register number.
inline std::uint16_t RegValue(int reg) { return static_cast<std::uint16_t>(reg * 3 + 1); }

struct MiniUps {
  int address = 1;
  int heldBaud = 0;  // 0: answers at any rate
  bool silent = false;
  std::set<int> silentFunctions;       // functions it never answers
  std::map<int, int> failuresLeft;     // start register -> replies to garble before answering
  int hislogRecords = 3;
  int scodeRecords = 2;
  std::uint16_t moduleMaskLow = 0;     // status register 120
  std::uint16_t typeCode = 1;          // data register 78
  std::map<int, std::uint16_t> settings;  // written registers

  Bytes Reply(const Bytes& frame, int baud) {
    if (silent) return {};
    const Framing f = !frame.empty() && frame[0] == ':' ? Framing::Ascii : Framing::Rtu;
    if (heldBaud != 0 && baud != heldBaud) return {0x00, 0xFF, 0x13};  // line garbage
    auto pdu = DecodeFrame(frame, f);
    if (!pdu || pdu->size() < 2 || (*pdu)[0] != address) return {};
    const std::uint8_t fn = (*pdu)[1];
    if (silentFunctions.count(fn)) return {};
    auto u16 = [&](std::size_t i) { return static_cast<int>(((*pdu)[i] << 8) | (*pdu)[i + 1]); };
    Bytes out = {static_cast<std::uint8_t>(address), fn};
    switch (fn) {
      case kFuncReadData:
      case kFuncReadStatus:
      case kFuncReadSettings:
      case kFuncModuleData: {
        const int start = u16(2), count = u16(4);
        if (auto it = failuresLeft.find(start); it != failuresLeft.end() && it->second > 0) {
          --it->second;
          Bytes bad = {static_cast<std::uint8_t>(address), fn, static_cast<std::uint8_t>(count * 2)};
          bad.resize(3 + count * 2, 0);
          Bytes enc = EncodeFrame(bad, f);
          enc[enc.size() / 2] ^= 0x01;  // right length and markers, wrong check
          return enc;
        }
        out.push_back(static_cast<std::uint8_t>(count * 2));
        for (int r = start; r < start + count; ++r) {
          std::uint16_t v = RegValue(r);
          if (r == 78) v = typeCode;
          if (r == 119) v = 0;
          if (r == 120) v = moduleMaskLow;
          if (r == 2000) v = static_cast<std::uint16_t>(u16(7));
          if (fn == kFuncReadSettings && settings.count(r)) v = settings[r];
          out.push_back(static_cast<std::uint8_t>(v >> 8));
          out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        }
        return EncodeFrame(out, f);
      }
      case kFuncWriteOne:
        settings[u16(2)] = static_cast<std::uint16_t>(u16(7));
        out.insert(out.end(), pdu->begin() + 2, pdu->begin() + 6);
        return EncodeFrame(out, f);
      case kFuncCtrlCmd:
        out.insert(out.end(), pdu->begin() + 2, pdu->begin() + 6);
        return EncodeFrame(out, f);
      case kFuncHislog: {
        const int n = u16(2);
        if (n > hislogRecords) return BuildExceptionReply(static_cast<std::uint8_t>(address), fn, 2, f);
        out.push_back(0x0A);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(n + i));
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(hislogRecords));
        return EncodeFrame(out, f);
      }
      case kFuncSCode: {
        const int n = u16(2);
        if (n > scodeRecords) return BuildExceptionReply(static_cast<std::uint8_t>(address), fn, 2, f);
        out.push_back(0x48);
        out.push_back(static_cast<std::uint8_t>(scodeRecords));
        for (int i = 1; i < 72; ++i) out.push_back(static_cast<std::uint8_t>(i));
        return EncodeFrame(out, f);
      }
      default:
        return {};
    }
  }
};

class LinkTest : public ::testing::Test {
 protected:
  LinkTest() : link(state), hooks(link) {
    state.ComPort1 = &port;
    state.hooks = &hooks;
    state.enumPorts = [this] { return ports; };
    port.responder = [this](const Bytes& f, int baud) { return ups.Reply(f, baud); };
    link.InitControls();
    hooks.FormStrInit();
  }

  // Chooses the communication bar and clicks Connect.
  void Connect(int baudItem, Framing framing = Framing::Ascii, int typeItem = 1) {
    state.ui["ComboBox1"].itemIndex = baudItem;
    state.ui["ComboBoxProto"].itemIndex = framing == Framing::Rtu ? 1 : 0;
    state.ui["ComboBoxUpsType"].items.resize(10, "type");
    state.ui["ComboBoxUpsType"].itemIndex = typeItem;
    state.ui["ComboBox2"].caption = "/dev/ttyUPS";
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
  MiniUps ups;
  std::vector<std::string> ports = {"/dev/ttyUSB0", "/dev/ttyS0"};
  int ticks = 0;
};

}  // namespace vixa::test
