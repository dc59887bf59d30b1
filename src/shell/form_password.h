// The password and window-settings dialog TFormPassword, as state in its own UiModel.
//
// Controls: "FormPassword" (the dialog window: caption, visible), GroupBox2 with the
// close-to-tray check box CheckBoxExitSet and ButtonWinSet, GroupBox1 with the entries
// EditPasswordOld, EditPasswordNew, EditPasswordAgain (shown as '*'), their labels Label1,
// Label2, Label3, and ButtonPasswordSet. Messages go to the dialog's model.
#pragma once

#include <string_view>

#include "model/controls/password_dialog_controls.h"
#include "model/ui_model.h"
#include "shell/app_settings.h"
#include "shell/password_store.h"
#include "texts/local_text.h"

namespace vixa {

// Shown when a change cannot be written to the settings file (full disk, read-only folder).
extern const LocalText SettingsNotSavedText;
// Shown at start-up when something that is no regular file (a FIFO, a device) has the settings
// file's name: it is neither read nor written, the program runs on the default settings.
extern const LocalText SettingsNotRegularText;

class TFormPassword {
 public:
  static constexpr std::string_view kWindow = ctl::password_dialog::FormPassword;

  // `languageIndex` is the program's LanguageIndex, read whenever a text is shown.
  TFormPassword(UiModel& form, PasswordStore& store, AppSettings& settings,
                const int& languageIndex);

  // Captions of the dialog in the current language.
  void TextInit();
  // Opens the dialog (the front end shows it modally) and runs FormShow.
  void ShowModal();
  bool Visible() const;
  // Hides the dialog (its close button).
  void Close();

  void FormShow();
  void ButtonWinSetClick();
  void ButtonPasswordSetClick();

 private:
  void Say(const LocalText& text, MessageKind kind = MessageKind::Warning);

  UiModel& form_;
  PasswordStore& store_;
  AppSettings& settings_;
  const int& languageIndex_;
};

}  // namespace vixa
