// Serial connection: connect and disconnect, port list, receive notifications, automatic baud
// search and the link indicators.
#include <algorithm>
#include <cctype>
#include <string>

#include "texts/caption_texts.h"
#include "texts/link_texts.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "platform/serial_port.h"
#include "model/int_text.h"

namespace vixa {

namespace {

const char* const kBarControls[] = {"ComboBoxUpsType", "ComboBoxProto", "EditUpsAddr", "ComboBox1",
                                    "ComboBox2"};

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool AppState::PortOpen() const { return ComPort1 != nullptr && ComPort1->IsOpen(); }

int ReplyWaitTicks(int baud) { return baud <= 0 ? 80 : (105920 + baud - 1) / baud; }

void MonitorLink::InitControls() {
  auto& ui = s_.ui;
  {
    auto& c = ui["ComboBoxUpsType"];
    if (c.items.empty()) c.items = {"Auto"};
    c.itemIndex = 0;
  }
  {
    auto& c = ui["ComboBoxProto"];
    c.items.assign(kProtoItems.begin(), kProtoItems.end());
    c.itemIndex = 0;
  }
  ui["EditUpsAddr"].caption = "1";
  {
    auto& c = ui["ComboBox1"];
    c.items.assign(kBaudItems.begin(), kBaudItems.end());
    c.itemIndex = 7;
  }
  ui["ComboBox2"];
  ui["ComboBoxProgram"];
  ui["ButtonConnect"].caption = std::string(TwoStateText(TwoState::Connect, s_.LanguageIndex, 0));
  auto& bar = ui["StatusBar1"];
  bar.items.resize(2);
  // Both port lists are filled and their first item selected.
  for (const char* name : {"ComboBox2", "ComboBoxProgram"}) {
    EnumComPorts(name);
    auto& c = ui[name];
    c.itemIndex = c.items.empty() ? -1 : 0;
    c.caption = c.items.empty() ? std::string() : c.items[0];
  }
  StsBarDeal();
  StsConnectDeal();
}

void MonitorLink::EnumComPorts(const char* comboName) {
  std::vector<std::string> ports;
  if (s_.enumPorts) ports = s_.enumPorts();
  std::sort(ports.begin(), ports.end(), LessIgnoringCase);
  auto& c = s_.ui[comboName];
  c.items = std::move(ports);
  c.itemIndex = -1;
}

void MonitorLink::TimerGetComPortTimer() {
  for (const char* name : {"ComboBox2", "ComboBoxProgram"}) {
    const std::string text = s_.ui.Get(name).caption;
    EnumComPorts(name);
    auto& c = s_.ui[name];
    if (text.empty()) {
      c.itemIndex = c.items.empty() ? -1 : 0;
      c.caption = c.items.empty() ? std::string() : c.items[0];
    } else {
      // A port that vanished stays typed in.
      c.caption = text;
      auto it = std::find(c.items.begin(), c.items.end(), text);
      c.itemIndex = it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
    }
  }
}

void MonitorLink::ButtonConnectClick() {
  const std::string connectText = std::string(TwoStateText(TwoState::Connect, s_.LanguageIndex, 0));
  if (s_.ui.Get("ButtonConnect").caption != connectText) {
    if (s_.PortOpen()) Disconnect();
    return;
  }
  // 1.
  s_.link.BaudLocked = true;
  s_.link.BaudSearchIndex = 0;
  s_.AutoDetectPending = false;
  // 2. UPS type.
  const int typeItem = s_.ui.Get("ComboBoxUpsType").itemIndex;
  if (typeItem == 0) {
    s_.AutoDetectPending = true;
  } else if (typeItem >= 1 && typeItem <= 9) {
    s_.UpsType = typeItem - 1;
  } else {
    s_.ui.ShowMessage(std::string(kUpsTypeErrorText));
  }
  if (s_.hooks) s_.hooks->ModuleRowsRecount();
  // 3. Baud rate.
  const int baudItem = s_.ui.Get("ComboBox1").itemIndex;
  if (baudItem >= 0 && baudItem <= 6) {
    s_.link.PortRate = kComboBaudRates[baudItem];
    s_.link.BaudValue = kComboBaudRates[baudItem];
  } else if (baudItem == 7) {
    s_.link.PortRate = kBaudSearchTable[0].rate;
    s_.link.BaudLocked = false;
  }
  s_.link.WaitReload = ReplyWaitTicks(s_.link.BaudValue);
  // 4. Port name.
  const std::string portName = s_.ui.Get("ComboBox2").caption;
  // 5. Slave address.
  int address = 0;
  if (!ParseIntText(s_.ui.Get("EditUpsAddr").caption, address) || address <= 0 || address > 254) {
    s_.ui.ShowMessage(WrongAddressText().Str(s_.LanguageIndex));
    return;
  }
  s_.link.SlaveAddress = static_cast<int>(address);
  // 6. Open.
  bool opened = false;
  if (s_.ComPort1 != nullptr) {
    try {
      opened = s_.ComPort1->Open(portName, s_.link.PortRate);
    } catch (const std::exception&) {
      opened = false;
    }
  }
  if (opened) {
    s_.diag.Reset();
    s_.sch.SettingReadRequest = true;
    s_.ui["ButtonConnect"].caption =
        std::string(TwoStateText(TwoState::Connect, s_.LanguageIndex, 1));
    for (const char* name : kBarControls) SetEnabled(name, false);
    if (s_.hooks) s_.hooks->FormStrInit();
    // 7.
    s_.TimerGetComPortEnabled = false;
  } else {
    if (s_.hooks) s_.hooks->FormStrInit();
    s_.ui.ShowMessage(PortUnavailableText().Str(s_.LanguageIndex));
  }
}

void MonitorLink::Disconnect() {
  s_.TimerGetComPortEnabled = true;
  if (s_.ComPort1) s_.ComPort1->Close();
  const int lang = s_.LanguageIndex;
  s_.ui["ButtonConnect"].caption = std::string(TwoStateText(TwoState::Connect, lang, 0));
  s_.ui["ButtonSCodeDownload"].caption = std::string(TwoStateText(TwoState::SCodeButton, lang, 0));
  s_.ui["ButtonDownload"].caption = std::string(TwoStateText(TwoState::HislogButton, lang, 0));
  for (const char* name : kBarControls) SetEnabled(name, true);
  s_.link.LinkOk = false;  // the port is closed: nothing arrives any more
  ClearImages();
  RefreshDisplays();
  if (s_.hooks) s_.hooks->Disconnected();
}

void MonitorLink::ComPort1RxChar() {
  s_.link.LinkLostTicks = 60;
  if (s_.CurrentFraming() == Framing::Rtu) {
    s_.sch.WaitTicks =
        s_.link.BaudValue <= 0 ? 2 : (560 + s_.link.BaudValue - 1) / s_.link.BaudValue;
  }
}

void MonitorLink::ComPort1RxFlag() {
  if (s_.CurrentFraming() == Framing::Ascii) s_.sch.WaitTicks = 0;
}

void MonitorLink::StsBarDeal() {
  if (!s_.PortOpen()) s_.link.LinkOk = false;
  const std::string panel0 =
      std::string(TwoStateText(TwoState::LinkStatus, s_.LanguageIndex, s_.link.LinkOk ? 0 : 1));
  const std::string panel1 = s_.nowText ? s_.nowText() : std::string();
  // While the port is open and the link down, the tool tip says why, from the link's counts.
  const std::string hint =
      s_.PortOpen() && !s_.link.LinkOk ? s_.diag.Reason(s_.LanguageIndex) : std::string();
  const Control* bar = s_.ui.Find("StatusBar1");
  if (bar && bar->items.size() == 2 && bar->items[0] == panel0 && bar->items[1] == panel1 &&
      bar->hint == hint)
    return;
  auto& c = s_.ui["StatusBar1"];
  c.items = {panel0, panel1};
  c.hint = hint;
}

void MonitorLink::StsConnectDeal() {
  const bool ok = s_.link.LinkOk;
  if (s_.ui.Get("ImageConned").visible == ok && s_.ui.Get("ImageDisConn").visible == !ok &&
      s_.ui.Find("ImageConned") && s_.ui.Find("ImageDisConn")) {
    return;
  }
  s_.ui["ImageConned"].visible = ok;
  s_.ui["ImageDisConn"].visible = !ok;
}

void MonitorLink::ClearImages() {
  s_.img.DataImage.Clear();
  s_.img.StatusImage.Clear();
  s_.img.PrevStatus.Clear();
  s_.img.ModuleDataImage.Clear();
  s_.mod.PresentModuleIDs.clear();
  s_.mod.ModuleMask = 0;
  s_.mod.PrevModuleMask = 0;
  s_.mod.ModuleCount = 0;
  s_.mod.PolledModuleID = 0;
}

void MonitorLink::RefreshDisplays() {
  if (!s_.hooks) return;
  s_.hooks->DataFlash();
  s_.hooks->StsFlash();
  s_.hooks->ModDataFlash();
}

void MonitorLink::ApplyRate(int rate) {
  s_.link.PortRate = rate;
  if (s_.ComPort1) s_.ComPort1->SetBaud(rate);
}

void MonitorLink::BaudSearchNext() {
  ClearImages();
  s_.link.LinkOk = false;
  s_.link.BaudSearchIndex = (s_.link.BaudSearchIndex + 1) % 7;
  const int rate = kBaudSearchTable[s_.link.BaudSearchIndex].rate;
  s_.link.BaudValue = rate;
  s_.link.WaitReload = ReplyWaitTicks(rate);
  ApplyRate(rate);
}

void MonitorLink::BaudLock() {
  const BaudRow& row = kBaudSearchTable[s_.link.BaudSearchIndex];
  s_.link.BaudLocked = true;
  s_.ui["ComboBox1"].itemIndex = row.comboItem;
  s_.link.BaudValue = row.rate;
  s_.link.WaitReload = ReplyWaitTicks(row.rate);
}

void MonitorLink::SetEnabled(const char* name, bool on) {
  const Control* c = s_.ui.Find(name);
  if (c && c->enabled == on) return;
  s_.ui[name].enabled = on;
}

}  // namespace vixa
