// Serial connection: the Connect button, disconnect, the automatic baud search and link
// supervision. The settings chosen at connect are captured once and held for the whole
// connection, so every frame is built from what was connected, not from the bar's controls.
#pragma once

#include <string>

#include "link/codec.h"
#include "link/transactions.h"

namespace vixa {

class MonitorLink;

// Automatic baud search order and the reply wait (ticks) of each rate.
struct BaudRow {
  int rate;
  int comboItem;  // ComboBox1 item shown once found
};
inline constexpr BaudRow kBaudSearchTable[7] = {{9600, 3}, {14400, 4}, {4800, 2}, {19200, 5},
                                                {2400, 1}, {1200, 0},  {38400, 6}};
inline constexpr int kComboBaudRates[7] = {1200, 2400, 4800, 9600, 14400, 19200, 38400};
// Reply wait after a request: ceil(105920 / rate) ticks, or 80 while no rate is known.
int ReplyWaitTicks(int baud);

// What the user chose in the communication bar when the connection was made.
struct ConnectionSettings {
  std::string portName;
  Framing framing = Framing::Ascii;
  int SlaveAddress = 1;
  int fixedRate = 0;  // the chosen rate, or 0 for the automatic search
  int upsTypeItem = 0;  // ComboBoxUpsType item; 0 reads the type from the UPS
};

class Connection {
 public:
  explicit Connection(MonitorLink& link) : l_(link) {}

  void ButtonConnectClick();
  // Closes the port and restores the bar, as a disconnect does (also used by type detection).
  void Disconnect();
  // The state a program start gives: no connection, no type detection, supervision reloaded.
  void StartReset();

  bool Connected() const { return connected_; }
  const ConnectionSettings& Settings() const { return held_; }
  // The port and addressing every exchange of this connection uses.
  Wire CurrentWire() const;

  // A UPS type read from the UPS is still awaited (connect with "Auto" type).
  bool AutoDetectPending() const { return autoDetectPending_; }
  void AutoDetectDone() { autoDetectPending_ = false; }

  int WaitReload() const { return waitReload_; }
  bool BaudLocked() const { return baudLocked_; }
  int PortRate() const { return portRate_; }
  int LinkLostTicks() const { return linkLostTicks_; }

  // Received characters reload the link supervision.
  void CharReceived() { linkLostTicks_ = 60; }
  // One tick of link supervision: 61 ticks without a received character declare the link lost.
  void SuperviseTick();
  // A frame at the searched rate was accepted: the rate is kept and shown.
  void BaudLock();
  // A garbled reply during the search: try the next rate.
  void BaudSearchNext();

 private:
  void ApplyRate(int rate);

  MonitorLink& l_;
  ConnectionSettings held_;
  bool connected_ = false;
  bool autoDetectPending_ = false;
  int linkLostTicks_ = 60;
  bool baudLocked_ = true;
  int baudSearchIndex_ = 0;
  int waitReload_ = 80;
  int portRate_ = 9600;  // rate the port is set to
};

}  // namespace vixa
