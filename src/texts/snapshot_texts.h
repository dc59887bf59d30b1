// Texts of the field-data snapshot: workbook sheet names, headers and titles, the dialog texts and
// the messages of a load or save that went wrong.
#pragma once

#include <array>
#include <string>

#include "texts/local_text.h"

namespace vixa {

// The four sheet names in workbook order.
extern const std::array<LocalText, 4> SnapshotSheetNames;
// Column headers A1..C1 of every sheet.
extern const std::array<LocalText, 3> SnapshotColumnHeaders;
// D1 of the first sheet, above the version text.
extern const LocalText SnapshotVersionHeader;
// Title rows before the module data (sheet 1) and the module alarm words (sheet 2).
extern const LocalText SnapshotModuleDataTitle;
extern const LocalText SnapshotModuleAlarmTitle;
extern const LocalText SnapshotOpenTitle;
// The two field-data buttons on the system settings sub-page: captions and hints.
extern const LocalText SaveCurDataCaption;
extern const LocalText SaveCurDataHint;
extern const LocalText ResumeCurDataCaption;
extern const LocalText ResumeCurDataHint;
// The confirmation of an online restore: title, question above the list, the list's columns
// (register, setting, value now, value in the file) and the answers when nothing is written.
extern const LocalText RestoreConfirmTitle;
extern const LocalText RestoreConfirmQuestion;
extern const std::array<LocalText, 4> RestoreConfirmColumns;
extern const LocalText RestoreNothingToWrite;
extern const LocalText RestorePortBusy;
// Busy notice while a snapshot file is written or read.
extern const LocalText SnapshotBusyText;

// Fixed messages, English in every language.
inline constexpr const char* kSnapshotSaveError = "Save file error";
inline constexpr const char* kSnapshotCannotOpen = "Cannot open the file";
inline constexpr const char* kSnapshotDataError = "Data error, please check the data";
inline constexpr const char* kSnapshotFormatError = "Data formatting error";
inline constexpr const char* kSnapshotFileTypeError = "file type error";
inline constexpr const char* kSnapshotUpsTypeError = "ups type error";

// A snapshot text file that ends before its values do: `lines` lines where at least `needed` are
// expected. Line numbers in messages count from 1, as a text editor shows them.
std::string SnapshotTooShortText(int lang, int lines, int needed);
// Line `line` (from 1) holds `text`, which is not a whole number.
std::string SnapshotBadLineText(int lang, int line, const std::string& text);

}  // namespace vixa
