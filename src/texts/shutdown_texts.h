// Texts of the PC shutdown: the countdown window, its buttons, the shutdown settings page and
// the messages of the shutdown sequence.
#pragma once

#include <array>
#include <string_view>

#include "texts/local_text.h"

namespace vixa {

// Shown when the program to run before shutdown is empty (the same in every language).
inline constexpr std::string_view kCannotFindApplication = "Cannot find the application";

extern const LocalText CountDownCaption;      // the countdown window's title
extern const LocalText CountDownPrompt;       // the line above the seconds
extern const LocalText ButtonCancelCaption;   // "取消关机"
extern const LocalText ButtonShutCaption;     // "立刻关机"
extern const LocalText PowerOffRefused;       // followed by the reason
extern const LocalText PowerOffRequested;     // the request was taken
// The login manager answered that a power-off would not be allowed ("no", "challenge", "na")
// or could not be asked; followed by its answer or the reason. No UPS-off command was sent.
extern const LocalText PowerOffNotAllowed;
extern const LocalText RunningProgramText;  // followed by the program's path
extern const LocalText ProgramNotStarted;   // followed by the path and the reason
// Reasons a program field does not split into words (after ProgramNotStarted and the text).
extern const LocalText ProgramOpenQuote;  // a quote is not closed
extern const LocalText ProgramTrailingBackslash;
extern const LocalText ProgramTimedOut;       // followed by the path
extern const LocalText SavingDocumentsText;   // the document-saving step runs
extern const LocalText UpsOffQueued;          // followed by the seconds
extern const LocalText ShutdownPageName;      // "关机设置"
extern const LocalText CloseFileCaption;      // "关机文件记录"
extern const LocalText CloseFileAppsLabel;    // the first list's caption
extern const LocalText CloseFileDocsLabel;    // the second list's caption
extern const LocalText OkCaption;             // "确定"

// Captions of the shutdown settings page's controls.
struct ShutdownPageText {
  std::string_view control;
  LocalText text;
};
inline constexpr int kShutdownPageTextCount = 14;
extern const std::array<ShutdownPageText, kShutdownPageTextCount> ShutdownPageTexts;
// The program file choice: the dialog's title and its filters (toolkit filter syntax).
extern const LocalText ProgramFileDialogTitle;
inline constexpr std::string_view kProgramFileFilter = "EXE(*.exe);;All(*)";

}  // namespace vixa
