// The alarm check: once a second, the UPS events selected on the alarm-settings page are
// compared with their previous values; a newly raised event is warned of once, and every raised
// event adds to the alarm level that drives the speaker (a continuous tone for serious events, a
// short chirp every second for minor ones).
//
// 22 whole-unit events watch one status register each; 9 unit events are watched in each of the
// ten cabinet unit blocks and named with the unit's prefix ("3#").
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "display/beeper.h"
#include "link/app_state.h"
#include "link/register_map.h"
#include "model/controls/settings_controls.h"
#include "texts/event_texts.h"

namespace vixa {

// Alarm levels: bit 0 a minor (level 1) event, bit 1 a serious (level 2) event.
inline constexpr int kAlarmMinor = 1;
inline constexpr int kAlarmSerious = 2;

struct UpsEventDef {
  std::string_view checkBox;  // its check box, also its key in the UPSEvents section
  int reg;                    // status register; for unit events the word within the unit block
  int level;
};

// Index of the first unit event, the number of units and the battery-connected register (the
// one event raised by 0).
inline constexpr int kFirstUnitEvent = 22;
inline constexpr int kEventUnits = 10;
inline constexpr int kBattConnectedRegister = StatusReg("BatteryConnected");

namespace events_detail {
// Word of a unit event within its unit block.
consteval int U(std::string_view name) { return StatusReg(name) - StatusReg("Unit1Present"); }
}  // namespace events_detail

// By event index.
inline constexpr std::array<UpsEventDef, kUpsEventCount> kUpsEventTable = [] {
  using events_detail::U;
  return std::array<UpsEventDef, kUpsEventCount>{{
      {ctl::CheckBoxBattNotConn, StatusReg("BatteryConnected"), 1},
      {ctl::CheckBoxMaintCBClosed, StatusReg("MaintenanceBreaker"), 2},
      {ctl::CheckBoxEPO, StatusReg("Epo"), 2},
      {ctl::CheckBoxGenIp, StatusReg("GeneratorInput"), 1},
      {ctl::CheckBoxUtilityAbnormal, StatusReg("InputFail"), 1},
      {ctl::CheckBoxBypSeqErr, StatusReg("BypassSequenceFail"), 1},
      {ctl::CheckBoxBypVoltAbnormal, StatusReg("BypassVoltageFail"), 1},
      {ctl::CheckBoxBypFail, StatusReg("BypassModuleFail"), 1},
      {ctl::CheckBoxBypOvLoad, StatusReg("BypassOverload"), 1},
      {ctl::CheckBoxBypOvLoadTout, StatusReg("BypassOverloadTimeout"), 2},
      {ctl::CheckBoxBypFreqOvTrack, StatusReg("BypassUntrack"), 1},
      {ctl::CheckBoxExceedTxTimeLmt, StatusReg("TransferTimeLimit"), 1},
      {ctl::CheckBoxOpShorted, StatusReg("OutputShorted"), 2},
      {ctl::CheckBoxBattEOD, StatusReg("BatteryEod"), 2},
      {ctl::CheckBoxOnUpsInhibited, StatusReg("OnUpsBanned"), 2},
      {ctl::CheckBoxManTranByp, StatusReg("ManualBypass"), 2},
      {ctl::CheckBoxBattVoltLow, StatusReg("BatteryVoltageLow"), 1},
      {ctl::CheckBoxBattReverse, StatusReg("BatteryReversed"), 2},
      {ctl::CheckBoxIpNeutralLost, StatusReg("InputNeutralLost"), 2},
      {ctl::CheckBoxBypFanFail, StatusReg("BypassFanFail"), 2},
      {ctl::CheckBoxLostRedundant, StatusReg("RedundancyLost"), 1},
      {ctl::CheckBoxEODSysInhibited, StatusReg("EodSystemInhibited"), 2},
      {ctl::CheckBoxRecFail, U("Unit1RectifierFail"), 2},
      {ctl::CheckBoxInvFail, U("Unit1InverterFail"), 2},
      {ctl::CheckBoxRecOvTemp, U("Unit1RectifierOverTemp"), 2},
      {ctl::CheckBoxUnitFanFail, U("Unit1FanFail"), 2},
      {ctl::CheckBoxOpOvLoad, U("Unit1OverLoad"), 2},
      {ctl::CheckBoxOvLoadTout, U("Unit1OverLoadTimeout"), 2},
      {ctl::CheckBoxInvOvTemp, U("Unit1InverterOverTemp"), 2},
      {ctl::CheckBoxInvProtect, U("Unit1InverterProtect"), 2},
      {ctl::CheckBoxManualShutdown, U("Unit1ManualShutdown"), 2},
  }};
}();

// The status register event `index` watches for unit `unit` (1..10; ignored for whole-unit
// events).
int EventRegister(int index, int unit);
// The warning text: the event's name, with the unit prefix ("3#") before it on UpsType 0 and 1,
// after it on UpsType 2, and left out on the other types.
std::string EventMessage(int index, int unit, int upsType, int lang);

// One event raised at a tick (its 0 -> 1 edge, or 1 -> 0 for the battery-connected word).
struct RaisedEvent {
  int index = 0;
  int unit = 0;  // 1..10 for unit events, 0 otherwise
  int level = 0;
  std::string text;  // EventMessage in the language of the tick
  bool operator==(const RaisedEvent&) const = default;
};

// The events ticked on the page (by check box), and the speaker switch.
class UpsAlarms {
 public:
  // TimerBeeperTimer: rebuilds AlarmLevel from the selected events (nothing without LinkOk),
  // updates PrevStatus, and queues the tone on `beeper` (may be null) when `speakerOn`.
  // Returns the events to warn of, in check order.
  std::vector<RaisedEvent> TimerBeeperTimer(AppState& s, bool speakerOn, TbtBeeper* beeper);
  int AlarmLevel() const { return alarmLevel_; }

 private:
  // UpsEventCheck for one event; appends to `raised` when it warns.
  void UpsEventCheck(AppState& s, int unit, int index, std::vector<RaisedEvent>& raised);

  int alarmLevel_ = 0;
};

// The tone frequency and the chirp length of the alarm.
inline constexpr int kAlarmToneHz = 400;
inline constexpr int kAlarmChirpMs = 100;

}  // namespace vixa
