// The PC shutdown sub-page of the user-service page (TabSheet25): its texts, the settings of
// [ShutEvents] shown in its controls, the Set button that stores them and hands them to the
// scheduler, the enabling of the two UPS-off seconds boxes and the program file choice.
//
// Only UPS types 5, 7 and 8 have the feature: for them the page init loads the stored settings;
// for every other type the page is hidden (by the service page init) and the enable box is
// unticked, which switches the countdown off.
#pragma once

#include <string>

#include "model/ui_model.h"
#include "shell/shutdown.h"

namespace vixa {

class AppSettings;

class ShutdownPage {
 public:
  // `languageIndex` and `upsType` are read at each init (the form's state).
  ShutdownPage(UiModel& ui, AppSettings& file, ShutdownScheduler& scheduler,
               const int& languageIndex, const int& upsType);

  // Part of the user-service page init: the captions in the current language, then the stored
  // settings for a UPS type that has the feature, or the enable box unticked for any other.
  void PageInit();
  void TextInit();
  // Reads [ShutEvents] into the controls and the scheduler.
  void SettingsLoad();

  // Writes every setting to [ShutEvents] and hands them to the scheduler. False (and the user
  // told) when the file could not take them; the scheduler has them either way.
  bool ButtonShutSetClick();
  // The seconds box follows its check box: usable when ticked, greyed when not.
  void CheckBoxUtilityFailUpsShutDelayClick();
  void CheckBoxBattVoltLowUpsShutDelayClick();
  // The file the user chose for the program to run; an empty choice (dialog cancelled) leaves
  // the path as it is.
  void Button9Chosen(const std::string& path);

  // The page's values, each spin value brought into its box's range.
  ShutdownSettings FromControls() const;
  void ToControls(const ShutdownSettings& s);
  // The boxes the countdown reads at every tick.
  ShutdownSwitches Switches() const;

 private:
  void UpsDelayBoxesFollow();

  UiModel& ui_;
  AppSettings& file_;
  ShutdownScheduler& scheduler_;
  const int& languageIndex_;
  const int& upsType_;
};

}  // namespace vixa
