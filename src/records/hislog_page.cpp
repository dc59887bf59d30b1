/*
 * Drives the history-log page: its grid, captions and buttons in the shared UI model, and the
 * download that the monitor link runs. A click on the download button either clears the grid,
 * shows the progress bar and starts a download, or hides the bar and cancels the running one.
 * While a download runs, each record reaches OneHislogDeal, which takes its row from HislogNext
 * and writes the decoded cells there. Saving writes the grid as CSV and refreshes the control
 * states.
 */
#include "records/hislog_page.h"

#include "link/monitor_link.h"
#include "model/controls/record_controls.h"
#include "records/grid_csv.h"
#include "records/hislog_decode.h"
#include "texts/caption_texts.h"
#include "texts/record_texts.h"

namespace vixa {

namespace {

// Column widths in characters: the event and time columns are wide.
constexpr int kNarrowColumn = 10;
constexpr int kWideColumn = 26;

}  // namespace

void HislogPage::HeadersInit() {
  Control& grid = s_.ui[ctl::StringGridHislog];
  // The grid is resized only when it lacks the five columns or has fewer than kHislogGridRows
  // rows, so a grid with more rows is left as it is; row 0 is rewritten every time.
  if (grid.colCount != kHislogColumns || grid.rowCount < kHislogGridRows)
    grid.SetGridSize(kHislogColumns, kHislogGridRows);
  for (int col = 0; col < kHislogColumns; ++col)
    grid.SetCell(col, 0, HislogGridHeaders[static_cast<std::size_t>(col)].Str(s_.LanguageIndex));
}

void HislogPage::HislogTextInit() {
  HeadersInit();
  Control& grid = s_.ui[ctl::StringGridHislog];
  grid.colWidths = {kNarrowColumn, kNarrowColumn, kWideColumn, kNarrowColumn, kWideColumn};
  s_.ui[ctl::Label10].caption = HislogSaveLabel.Str(s_.LanguageIndex);
  s_.ui[ctl::ButtonSave].caption = HislogSaveButton.Str(s_.LanguageIndex);
  // The button names what a click does now: start while idle, cancel while downloading.
  const int running = link_.Records().HislogActive() != 0 ? 1 : 0;
  s_.ui[ctl::ButtonDownload].caption =
      std::string(TwoStateText(TwoState::HislogButton, s_.LanguageIndex, running));
}

void HislogPage::ButtonDownloadClick() {
  if (!s_.PortOpen()) return;
  const int lang = s_.LanguageIndex;
  if (link_.Records().HislogActive() == 0) {
    Control& grid = s_.ui[ctl::StringGridHislog];
    grid.cells.clear();
    grid.SetGridSize(kHislogColumns, kHislogGridRows);
    HeadersInit();
    s_.ui[ctl::ButtonDownload].caption = std::string(TwoStateText(TwoState::HislogButton, lang, 1));
    s_.ui[ctl::Label2].caption = std::string(TwoStateText(TwoState::HislogNotice, lang, 0));
    Control& bar = s_.ui[ctl::ProgressBarDownload];
    bar.visible = true;
    bar.position = 0;
    link_.StartHislogDownload();
    return;
  }
  // Cancel: the rows already filled stay.
  s_.ui[ctl::ButtonDownload].caption = std::string(TwoStateText(TwoState::HislogButton, lang, 0));
  s_.ui[ctl::Label2].caption = std::string(TwoStateText(TwoState::HislogNotice, lang, 0));
  Control& bar = s_.ui[ctl::ProgressBarDownload];
  bar.visible = false;
  bar.position = 0;
  link_.CancelHislogDownload();
}

void HislogPage::OneHislogDeal(const std::uint8_t* record8) {
  const int row = link_.Records().HislogNext();
  // A row below 1 would overwrite the headers, so such a record is dropped.
  if (row < 1) return;
  const HislogRow cells = DecodeHislogRecord(row, record8, HislogContextOf(s_));
  Control& grid = s_.ui[ctl::StringGridHislog];
  // A code without a name fills only the number and the code; the other cells keep their text.
  const HislogEvent e = SplitEventWord(s_.UpsType, record8[0], record8[1]);
  const int cols = e.code < kHislogEventCount ? kHislogColumns : 2;
  for (int col = 0; col < cols; ++col) grid.SetCell(col, row, cells[static_cast<std::size_t>(col)]);
}

std::string HislogPage::ProposedFileName() { return ProposedCsvName(kHislogFilePrefix); }

std::string HislogPage::ButtonSaveClick(const std::string& chosenName) {
  if (chosenName.empty()) return {};
  const std::string path = ForceCsvExtension(chosenName);
  std::string error;
  const bool ok = SaveGridToCsv(s_.ui.Get(ctl::StringGridHislog), path, &error);
  // Control states are refreshed whether or not the save worked, before any error message is
  // shown.
  link_.ControlStateRefresh(link_.Sched().CommState());
  if (!ok) {
    s_.ui.ShowMessage(error);
    return {};
  }
  return path;
}

void HislogPage::StringGridHislogMouseWheelDown() {
  Control& grid = s_.ui[ctl::StringGridHislog];
  // Example with 1000 rows: from row 997 or above a step down is refused, so the current row never
  // goes past 999.
  if (grid.itemIndex + 3 < grid.rowCount) grid.itemIndex += 3;
}

void HislogPage::StringGridHislogMouseWheelUp() {
  Control& grid = s_.ui[ctl::StringGridHislog];
  // Row 0 holds the headers, so a step up is refused below row 4; from row 3 nothing moves.
  if (grid.itemIndex - 3 >= 1) grid.itemIndex -= 3;
}

}  // namespace vixa
