/*
 * Runs the once-a-second alarm check. Each ticked event's status word is compared with its stored
 * value in PrevStatus, and changes into the raised value are collected as RaisedEvent entries with
 * their warning text. Every currently raised event ORs its level into the alarm level that chooses
 * the speaker tone. Whole-unit events are checked once per tick, unit events once for each unit
 * 1..10.
 */
#include "display/ups_events.h"

#include "display/module_views.h"

namespace vixa {

// Whole-unit entries hold an absolute register, while unit entries hold an offset added to the
// unit's block start. For unit 3, that is Unit1Present plus two block strides plus the offset.
int EventRegister(int index, int unit) {
  const UpsEventDef& d = kUpsEventTable[static_cast<std::size_t>(index)];
  if (index < kFirstUnitEvent) return d.reg;
  return UnitBlockRegister(unit) + d.reg;
}

std::string EventMessage(int index, int unit, int upsType, int lang) {
  const std::string name = UpsEventNames[static_cast<std::size_t>(index)].Str(lang);
  if (unit <= 0) return name;
  const std::string prefix = std::to_string(unit) + "#";
  if (upsType == 0 || upsType == 1) return prefix + name;
  if (upsType == 2) return name + prefix;
  return name;
}

void UpsAlarms::UpsEventCheck(AppState& s, int unit, int index, std::vector<RaisedEvent>& raised) {
  const UpsEventDef& d = kUpsEventTable[static_cast<std::size_t>(index)];
  // An event whose box is not ticked is neither sounded nor tracked.
  if (!s.ui.Get(d.checkBox).checked) return;
  const int r = EventRegister(index, unit);
  const std::uint16_t v = s.img.StatusImage[r];
  // The battery-connected word raises its event by 0, every other word by 1.
  const std::uint16_t raisedValue = r == kBattConnectedRegister ? 0 : 1;
  // The level is ORed in on every tick the word stays raised, not only on its edge, so a standing
  // alarm keeps sounding.
  if (v == raisedValue) alarmLevel_ |= d.level;
  // A warning is queued only on a change into the raised value; a change away from it just updates
  // PrevStatus.
  if (v != s.img.PrevStatus[r]) {
    s.img.PrevStatus[r] = v;
    if (v == raisedValue) {
      raised.push_back({index, unit, d.level, EventMessage(index, unit, s.UpsType, s.LanguageIndex)});
    }
  }
}

std::vector<RaisedEvent> UpsAlarms::TimerBeeperTimer(AppState& s, bool speakerOn,
                                                     TbtBeeper* beeper) {
  std::vector<RaisedEvent> raised;
  alarmLevel_ = 0;
  // Without LinkOk the level stays 0 and no tone is queued, even with the speaker on.
  if (!s.link.LinkOk) return raised;
  for (int i = 0; i < kFirstUnitEvent; ++i) UpsEventCheck(s, 0, i, raised);
  for (int u = 1; u <= kEventUnits; ++u) {
    for (int i = kFirstUnitEvent; i < kUpsEventCount; ++i) UpsEventCheck(s, u, i, raised);
  }
  if (speakerOn && beeper) {
    // Serious outranks minor: any serious bit gives the beat tone, even when minor events are also
    // raised.
    if (alarmLevel_ & kAlarmSerious) {
      beeper->QueueBeepBeat(kAlarmToneHz);
    } else if (alarmLevel_ & kAlarmMinor) {
      beeper->QueueBeep(kAlarmToneHz, kAlarmChirpMs);
    } else {
      beeper->QueuePauseBeat();
    }
  }
  return raised;
}

}  // namespace vixa
