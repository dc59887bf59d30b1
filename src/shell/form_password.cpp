/*
 * Runs the password dialog. It writes the dialog's captions in the current language, carries the
 * exit checkbox between the form and the settings, and checks the three password entries before
 * the store changes the user password. The language is held by reference, so each ShowModal
 * rewrites the texts in whatever language is current at that moment.
 */
#include "shell/form_password.h"

#include <array>

#include "model/controls/password_dialog_controls.h"
#include "texts/shell_texts.h"

namespace vixa {

const LocalText SettingsNotSavedText = {"设置文件无法保存", "The settings file cannot be saved!",
                                        "設定檔無法儲存"};
const LocalText SettingsNotRegularText = {
    "设置文件不是普通文件，将使用默认设置!",
    "The settings file is not a regular file! The default settings are used.",
    "設定檔不是一般檔案，將使用預設設定!"};

namespace {

constexpr std::array<std::string_view, 3> kEntries = {ctl::password_dialog::EditPasswordOld,
                                                      ctl::password_dialog::EditPasswordNew,
                                                      ctl::password_dialog::EditPasswordAgain};
constexpr std::array<std::string_view, 3> kEntryLabels = {
    ctl::password_dialog::Label1, ctl::password_dialog::Label2, ctl::password_dialog::Label3};

}  // namespace

TFormPassword::TFormPassword(UiModel& form, PasswordStore& store, AppSettings& settings,
                             const int& languageIndex)
    : form_(form), store_(store), settings_(settings), languageIndex_(languageIndex) {
  // The dialog starts hidden; only ShowModal makes it visible and loads the checkbox from the
  // settings.
  form_[kWindow].visible = false;
  TextInit();
}

void TFormPassword::TextInit() {
  const int lang = languageIndex_;
  form_[kWindow].caption = PasswordDialogCaption.Str(lang);
  for (const auto& t : PasswordDialogTexts) form_[t.control].caption = t.text.Str(lang);
  for (std::size_t i = 0; i < kEntryLabels.size(); ++i) {
    // PasswordEntryLabels is indexed in step with kEntryLabels, so its first three entries label
    // the old, the new and the repeated password.
    form_[kEntryLabels[i]].caption = PasswordEntryLabels[i].Str(lang);
  }
}

void TFormPassword::ShowModal() {
  TextInit();
  form_[kWindow].visible = true;
  FormShow();
}

bool TFormPassword::Visible() const { return form_.Get(kWindow).visible; }

void TFormPassword::FormShow() {
  form_[ctl::password_dialog::CheckBoxExitSet].checked = settings_.ExitToPallet();
}

void TFormPassword::ButtonWinSetClick() {
  // The checkbox value goes straight to the settings, and a failed save shows the not-saved
  // message instead of the success one.
  if (!settings_.SetExitToPallet(form_.Get(ctl::password_dialog::CheckBoxExitSet).checked)) {
    Say(SettingsNotSavedText);
    return;
  }
  Say(ShellMessages[kMsgSetOk], MessageKind::Information);
}

void TFormPassword::ButtonPasswordSetClick() {
  const std::string oldEntry = form_.Get(ctl::password_dialog::EditPasswordOld).caption;
  const std::string newEntry = form_.Get(ctl::password_dialog::EditPasswordNew).caption;
  const std::string again = form_.Get(ctl::password_dialog::EditPasswordAgain).caption;

  // The old password is checked first. On any failure below, the dialog stays open with its
  // entries as typed.
  if (!store_.Accepts(oldEntry)) {
    Say(ShellMessages[kMsgOldPasswordError]);
    return;
  }
  // A password the settings file cannot hold (characters outside GBK) counts as a bad entry.
  if (newEntry.empty() || newEntry != again || !StoredFormOf(newEntry)) {
    Say(ShellMessages[kMsgCheckNewPassword]);
    return;
  }
  // A false return from ChangeUserPassword is reported as the settings file not being saved, and
  // the dialog stays open.
  if (!store_.ChangeUserPassword(newEntry)) {
    Say(SettingsNotSavedText);
    return;
  }
  Say(ShellMessages[kMsgSetOk], MessageKind::Information);
  // The entries are not kept once the password is changed.
  for (auto name : kEntries) form_[name].caption.clear();
  Close();
}

void TFormPassword::Say(const LocalText& text, MessageKind kind) {
  form_.ShowMessage(text.Str(languageIndex_), kind);
}

void TFormPassword::Close() { form_[kWindow].visible = false; }

}  // namespace vixa
