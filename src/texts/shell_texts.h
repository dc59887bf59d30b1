// Texts of the main window shell: navigation page names, shell and logo messages, file dialog
// titles, the help and about pages, the tray menu and the password dialog.
#pragma once

#include <array>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

// Node texts of TreeView1; node i selects page i. The Chinese names of two characters are
// padded with spaces to the width of the four-character names.
inline constexpr int kPageCount = 16;
extern const std::array<LocalText, kPageCount> PageNames;

// Messages of the logo upload, the password dialog and the close-to-tray question.
enum ShellMessage : int {
  kMsgChooseLogoFile = 0,
  kMsgConnectSerialPort,
  kMsgUnidentifiedDsp,
  kMsgLogoHandshakeFail,
  kMsgLogoCommFail,
  kMsgLogoFail,
  kMsgLogoDone,
  kMsgOldPasswordError,
  kMsgCheckNewPassword,
  kMsgSetOk,
  kMsgMinimizeToTray,
  kShellMessageCount
};
extern const std::array<LocalText, kShellMessageCount> ShellMessages;

// Texts that are the same in every language.
inline constexpr std::string_view kLogoFileErrorText = "File error";
inline constexpr std::string_view kTrayTipText = "UPS VIXA";
inline constexpr std::string_view kLogOffText = "UPS VIXA Will close!";
// Captions of the language labels LabelChinese, LabelEnglish, LabelCHT.
inline constexpr std::array<std::string_view, 3> kLanguageLabels = {"简体中文 ", "ENGLISH",
                                                                    "繁體中文"};

// The settings file is over the 1 MB a profile file may have: left unread, defaults used.
extern const LocalText SettingsTooLargeText;

// File dialog titles.
extern const LocalText SaveAsTitle;
extern const LocalText OpenTitle;

// A caption for the control of that name.
struct ControlText {
  std::string_view control;
  LocalText text;
};

// Help page: caption Label35, the maker's contact line Label69 and the numbered notes of Memo1.
extern const LocalText HelpCaption;
extern const LocalText MakerContactLine;
inline constexpr int kHelpNoteCount = 9;
extern const std::array<LocalText, kHelpNoteCount> HelpNotes;

// About page information block (shown for TitleIndex 0 only): Label71 and Label49.
extern const std::array<ControlText, 2> AboutInfoTexts;

// Tray menu items N2 (software settings) and N1 (exit), and the hint of SpeedButtonSysSet.
extern const std::array<ControlText, 2> TrayMenuTexts;
extern const LocalText SettingsButtonHint;

// Password and window-settings dialog TFormPassword: its caption, the captions of its group
// boxes, check box and buttons, and the labels of the old, new and confirm entries.
extern const LocalText PasswordDialogCaption;
extern const std::array<ControlText, 5> PasswordDialogTexts;
extern const std::array<LocalText, 3> PasswordEntryLabels;

}  // namespace vixa
