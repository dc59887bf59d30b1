// The maintenance-code pages: the download into the one-column grid StringGridSCode (nine rows
// per record), saving it as CSV, copying a record into MemoSCodeAnalyze, and the trigger masks
// of GroupBoxSCode written through the write list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "records/scode_analysis.h"

namespace vixa {

struct AppState;
class MonitorLink;

// Rows of the grid: records 1..111 fit; records beyond add rows, so nothing is dropped.
inline constexpr int kSCodeGridRows = 1000;
inline constexpr const char* kSCodeFilePrefix = "SCode";
// Settings registers holding the trigger masks of groups S0, S1, A0..A5, and their defaults.
inline constexpr int kSCodeTriggerFirstRegister = 361;
inline constexpr int kSCodeTriggerRegisters = 8;
inline constexpr std::array<std::uint16_t, kSCodeTriggerRegisters> SCodeTriggerDefaults = {
    0x0000, 0x0000, 0x800C, 0xF003, 0x00C3, 0x369F, 0x0BDA, 0x0002};

class SCodePage {
 public:
  SCodePage(AppState& s, MonitorLink& link) : s_(s), link_(link) {}

  void SCodeTextInit();
  void ButtonSCodeDownloadClick();
  void OneSCodeDeal(const std::uint8_t* record72);

  static std::string ProposedFileName();
  // Saves the grid (extension forced to ".csv"); the path written, or "" (message shown).
  std::string ButtonSCodeSaveClick(const std::string& chosenName);
  // A double-click on the grid's current cell (its itemIndex row): a record's first line copies
  // the record's nine lines into the memo.
  void StringGridSCodeDblClick();

  // Analyses the record lines in MemoSCodeAnalyze for the UPS type in force. A memo that does
  // not pass shows its warning and gives nothing; otherwise the 128 rows for the window.
  std::optional<SCodeAnalysisResult> ButtonSCodeAnalyzeClick();

  // Trigger masks from the boxes, or the defaults, through the write list; false when the port
  // is closed or PanelSCodePWD still covers the trigger page (nothing happens).
  bool ButtonSCodeTriggerSendClick();
  bool ButtonSCodeDefaultClick();
  // PanelSCodePWD is up: the trigger page takes no click.
  bool TriggersCovered() const;

  void StringGridSCodeMouseWheelDown();
  void StringGridSCodeMouseWheelUp();

 private:
  bool SendMasks(const std::array<std::uint16_t, kSCodeTriggerRegisters>& words);
  AppState& s_;
  MonitorLink& link_;
};

}  // namespace vixa
