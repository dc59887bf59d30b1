// The alarm window's controls, drawn from the list of raised events: the window's title and
// whether it stands on screen, the grid's caption row and one row per event (time of the latest
// raise, event, count, time of the first raise), the selected row and the acknowledge button.
//
// The selection follows its event, not its row number: a new event coming in on top moves the
// rows down, and the acknowledge button still takes the event the user picked.
#pragma once

#include <string>
#include <vector>

#include "display/alarm_list.h"
#include "model/ui_model.h"

namespace vixa {

// The time of a raise as the alarm window shows it: local "YYYY-MM-DD HH:MM:SS".
std::string AlarmTimeText(double when);

class AlarmWindow {
 public:
  // Starts hidden and empty.
  explicit AlarmWindow(UiModel& ui);

  // The window's texts in `lang` (title, column captions, button) and the rows' event names for
  // `upsType`.
  void TextInit(int upsType, int lang);
  // The events a tick of the alarm check warned of, raised at `when` (seconds since the epoch):
  // listed, and the window stands on screen.
  void Raise(const std::vector<RaisedEvent>& raised, double when);
  // The user selected grid row `row` (1 is the newest event; the caption row 0 selects nothing).
  void StringGridUpsAlarmsSelect(int row);
  // Acknowledges the selected event; the next one down is selected. The window goes when the
  // list is empty.
  void ButtonAlarmAckClick();
  // The user closed the window: it goes, the events stay listed, the next raise brings it back.
  void FormUpsAlarmsClose();

  const AlarmList& List() const { return list_; }

 private:
  // Rewrites the grid, the selection and the window's visibility from the list.
  void Flash();

  UiModel& ui_;
  AlarmList list_;
  int lang_ = 0;
  bool shown_ = false;
  // The event of the selected row (index, unit); index -1 for none.
  int selIndex_ = -1;
  int selUnit_ = 0;
};

}  // namespace vixa
