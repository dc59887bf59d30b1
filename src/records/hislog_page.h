// The history-log page: starting and cancelling the download, filling StringGridHislog from each
// record, the grid's headers and saving it as CSV.
#pragma once

#include <cstdint>
#include <string>

namespace vixa {

struct AppState;
class MonitorLink;

// The history grid: row 0 holds the headers, rows 1..999 the records. Records numbered above
// 999 add rows, so nothing the UPS reports is dropped.
inline constexpr int kHislogGridRows = 1000;
inline constexpr const char* kHislogFilePrefix = "HisLog";

class HislogPage {
 public:
  HislogPage(AppState& s, MonitorLink& link) : s_(s), link_(link) {}

  // The five headers of the current language in row 0, wide event and time columns.
  void HislogTextInit();
  // Starts a download, or cancels the one running; nothing while the port is closed.
  void ButtonDownloadClick();
  // Writes the row of the record just received (row and number: the link's HislogNext).
  void OneHislogDeal(const std::uint8_t* record8);

  // The name the save dialog proposes ("HisLog" + local time + ".csv").
  static std::string ProposedFileName();
  // Saves the grid under the chosen name (its extension forced to ".csv"); returns the path
  // written, or an empty string when the file could not be created (the message is shown).
  std::string ButtonSaveClick(const std::string& chosenName);

  // The wheel moves the current row three rows beyond the grid's own step.
  void StringGridHislogMouseWheelDown();
  void StringGridHislogMouseWheelUp();

 private:
  void HeadersInit();
  AppState& s_;
  MonitorLink& link_;
};

}  // namespace vixa
