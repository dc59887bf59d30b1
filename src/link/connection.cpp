// Serial connection: connect and disconnect, link supervision and the automatic baud search.
#include "link/connection.h"

#include <exception>
#include <string>

#include "link/control_state.h"
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/record_controls.h"
#include "model/int_text.h"
#include "platform/serial_port.h"
#include "texts/caption_texts.h"
#include "texts/link_texts.h"

namespace vixa {

namespace {

// These are disabled while connected and enabled again at disconnect. ComboBoxProgram is not among
// them.
const char* const kBarControls[] = {ctl::ComboBoxUpsType, ctl::ComboBoxProto, ctl::EditUpsAddr,
                                    ctl::ComboBox1, ctl::ComboBox2};

}  // namespace

bool AppState::PortOpen() const { return ComPort1 != nullptr && ComPort1->IsOpen(); }

// This is a ceiling division. For example, 9600 gives (105920+9599)/9600 = 12, 38400 gives 3 and
// 1200 gives 89. A rate of zero or less gives 80.
int ReplyWaitTicks(int baud) { return baud <= 0 ? 80 : (105920 + baud - 1) / baud; }

Wire Connection::CurrentWire() const {
  return Wire{l_.App().ComPort1, held_.SlaveAddress, held_.framing, &l_.App().diag};
}

void Connection::ButtonConnectClick() {
  AppState& s = l_.App();
  // While connected, a click only disconnects, and only if the port is still open.
  if (connected_) {
    if (s.PortOpen()) Disconnect();
    return;
  }
  ConnectionSettings chosen;
  // The search state is reset before the choices are read. The rate stays locked unless item 7
  // (search) is chosen below.
  baudLocked_ = true;
  baudSearchIndex_ = 0;
  autoDetectPending_ = false;

  // UPS type: a fixed type is taken at once; "Auto" reads it from the UPS.
  chosen.upsTypeItem = s.ui.Get(ctl::ComboBoxUpsType).itemIndex;
  // Items 1..9 map to UpsType 0..8; for example, item 3 gives type 2. Any other index shows the
  // message but the connect goes on with the previous UpsType.
  if (chosen.upsTypeItem == 0) {
    autoDetectPending_ = true;
  } else if (chosen.upsTypeItem >= 1 && chosen.upsTypeItem <= 9) {
    s.UpsType = chosen.upsTypeItem - 1;
  } else {
    s.ui.ShowMessage(std::string(kUpsTypeErrorText));
  }
  if (s.hooks) s.hooks->ModuleRowsRecount();

  // Baud rate: a fixed rate, or the first rate of the automatic search.
  const int baudItem = s.ui.Get(ctl::ComboBox1).itemIndex;
  // Items 0..6 take a fixed rate from kComboBaudRates. Item 7 starts the search at table row 0
  // (9600) and unlocks the rate. Any other index keeps the previous portRate_.
  if (baudItem >= 0 && baudItem <= 6) {
    chosen.fixedRate = kComboBaudRates[baudItem];
    portRate_ = chosen.fixedRate;
    s.link.BaudValue = chosen.fixedRate;
  } else if (baudItem == 7) {
    portRate_ = kBaudSearchTable[0].rate;
    baudLocked_ = false;
  }
  // In search mode BaudValue is not set above, so this wait comes from the rate it held before, or
  // 80 if that is zero or less.
  waitReload_ = ReplyWaitTicks(s.link.BaudValue);

  chosen.portName = s.ui.Get(ctl::ComboBox2).caption;
  chosen.framing = s.ui.Get(ctl::ComboBoxProto).itemIndex == 1 ? Framing::Rtu : Framing::Ascii;
  int address = 0;
  // The address must parse and lie in 1..254. On failure no port is opened, but the type and rate
  // choices made above already stand.
  if (!ParseIntText(s.ui.Get(ctl::EditUpsAddr).caption, address) || address <= 0 || address > 254) {
    s.ui.ShowMessage(WrongAddressText().Str(s.LanguageIndex));
    return;
  }
  chosen.SlaveAddress = address;

  bool opened = false;
  if (s.ComPort1 != nullptr) {
    // An exception thrown by Open is handled as a failed open.
    try {
      opened = s.ComPort1->Open(chosen.portName, portRate_);
    } catch (const std::exception&) {
      opened = false;
    }
  }
  if (opened) {
    // The settings are stored only when the port opens, so each frame of this connection uses them
    // instead of the bar's current contents.
    held_ = chosen;
    connected_ = true;
    s.diag.Reset();
    l_.RequestSettingsRead();
    s.ui[ctl::ButtonConnect].caption =
        std::string(TwoStateText(TwoState::Connect, s.LanguageIndex, 1));
    for (const char* name : kBarControls) SetEnabled(s.ui, name, false);
    if (s.hooks) s.hooks->FormStrInit();
    l_.RefreshDisplays();  // the re-applied pages show their zeros until the first cycle ends
    s.TimerGetComPortEnabled = false;  // the port lists stay as they are while connected
  } else {
    if (s.hooks) s.hooks->FormStrInit();
    l_.RefreshDisplays();
    s.ui.ShowMessage(PortUnavailableText().Str(s.LanguageIndex));
  }
}

void Connection::Disconnect() {
  AppState& s = l_.App();
  // Refreshing the port lists resumes as soon as the connection ends.
  s.TimerGetComPortEnabled = true;
  if (s.ComPort1) s.ComPort1->Close();
  connected_ = false;
  const int lang = s.LanguageIndex;
  s.ui[ctl::ButtonConnect].caption = std::string(TwoStateText(TwoState::Connect, lang, 0));
  s.ui[ctl::ButtonSCodeDownload].caption =
      std::string(TwoStateText(TwoState::SCodeButton, lang, 0));
  s.ui[ctl::ButtonDownload].caption = std::string(TwoStateText(TwoState::HislogButton, lang, 0));
  for (const char* name : kBarControls) SetEnabled(s.ui, name, true);
  s.link.LinkOk = false;  // the port is closed: nothing arrives any more
  l_.ClearImages();
  l_.RefreshDisplays();
  if (s.hooks) s.hooks->Disconnected();
}

void Connection::StartReset() {
  autoDetectPending_ = false;
  // This is the same reload that CharReceived applies.
  linkLostTicks_ = 60;
}

void Connection::SuperviseTick() {
  // A negative counter means supervision is idle until CharReceived reloads it.
  if (linkLostTicks_ < 0) return;
  --linkLostTicks_;
  AppState& s = l_.App();
  // Starting from 60, the 61st tick takes the counter to -1. A loss is counted and the displays
  // are cleared only if the link was up at that moment.
  if (linkLostTicks_ < 0 && s.link.LinkOk) {
    s.link.LinkOk = false;
    s.diag.CountLinkLoss();
    l_.ClearImages();
    l_.RefreshDisplays();
  }
}

void Connection::ApplyRate(int rate) {
  portRate_ = rate;
  // The rate of the already-open port is changed without reopening it.
  if (l_.App().ComPort1) l_.App().ComPort1->SetBaud(rate);
}

void Connection::BaudSearchNext() {
  l_.ClearImages();
  AppState& s = l_.App();
  s.link.LinkOk = false;
  // The rows are tried in a cycle: after 38400 (row 6) the search wraps to 9600 (row 0).
  baudSearchIndex_ = (baudSearchIndex_ + 1) % 7;
  const int rate = kBaudSearchTable[baudSearchIndex_].rate;
  s.link.BaudValue = rate;
  waitReload_ = ReplyWaitTicks(rate);
  ApplyRate(rate);
}

void Connection::BaudLock() {
  const BaudRow& row = kBaudSearchTable[baudSearchIndex_];
  AppState& s = l_.App();
  baudLocked_ = true;
  // The port already runs at this rate through ApplyRate; only the combo, BaudValue and the wait
  // change. For example, row 1 shows combo item 4 (14400).
  s.ui[ctl::ComboBox1].itemIndex = row.comboItem;
  s.link.BaudValue = row.rate;
  waitReload_ = ReplyWaitTicks(row.rate);
}

}  // namespace vixa
