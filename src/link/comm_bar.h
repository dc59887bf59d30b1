// The communication bar and the link indicators: port lists, their refresh while disconnected,
// the status bar panels and the connected / disconnected pictures.
#pragma once

namespace vixa {

struct AppState;

class CommBar {
 public:
  explicit CommBar(AppState& state) : s_(state) {}

  // Creates the bar's controls with their items and defaults, and the indicators.
  void InitControls();
  void EnumComPorts(const char* comboName);
  void TimerGetComPortTimer();
  void StsBarDeal();
  void StsConnectDeal();

 private:
  AppState& s_;
};

}  // namespace vixa
