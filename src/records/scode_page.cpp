/*
 * Drives the maintenance-code page of the main form through the shared AppState and the
 * MonitorLink. A download clears the grid and asks the link for records, and each record the link
 * delivers is decoded into nine rows of the one-column grid at a place set by its record number.
 * The grid can be saved as CSV, and a double-click copies one record into the analysis memo, which
 * AnalyseSCode then checks. The trigger boxes are packed into eight 16-bit masks and written both
 * into SettingEditImage and through the link's write list.
 */
#include "records/scode_page.h"

#include <cctype>
#include <vector>

#include "link/monitor_link.h"
#include "model/controls/record_controls.h"
#include "records/grid_csv.h"
#include "records/scode_decode.h"
#include "texts/caption_texts.h"
#include "texts/record_texts.h"
#include "texts/scode_analysis_texts.h"

namespace vixa {

namespace {

// ModelJ(1-3kVA) has no maintenance-code triggers.
constexpr int kNoTriggerUpsType = 8;
constexpr int kGridColumnWidth = 44;  // characters

}  // namespace

void SCodePage::SCodeTextInit() {
  // The tab shows only when UpsType is not 8 and TitleIndex is 0.
  s_.ui[ctl::TabSheet14].visible = s_.UpsType != kNoTriggerUpsType && s_.TitleIndex == 0;
  Control& grid = s_.ui[ctl::StringGridSCode];
  // The grid is resized only when it has the wrong column count or fewer than kSCodeGridRows rows,
  // so rows that were added beyond that count survive a text init.
  if (grid.colCount != 1 || grid.rowCount < kSCodeGridRows) grid.SetGridSize(1, kSCodeGridRows);
  grid.colWidths = {kGridColumnWidth};
  // The button caption follows the link: a running download shows the running caption.
  const int running = link_.Records().SCodeActive() != 0 ? 1 : 0;
  s_.ui[ctl::ButtonSCodeDownload].caption =
      std::string(TwoStateText(TwoState::SCodeButton, s_.LanguageIndex, running));
  for (const ControlText& t : SCodePageTexts) s_.ui[t.control].caption = t.text.Str(s_.LanguageIndex);
  // Rows S0 and S1 (status groups) are no triggers the user can set; rows A0..A5 are.
  for (int t = 0; t < 128; ++t) s_.ui[ctl::kSCodeBoxes[t]].enabled = t >= 32;
}

std::optional<SCodeAnalysisResult> SCodePage::ButtonSCodeAnalyzeClick() {
  SCodeAnalysisResult r =
      AnalyseSCode(s_.ui.Get(ctl::MemoSCodeAnalyze).items, s_.UpsType, s_.LanguageIndex);
  // A non-empty message means the memo did not pass, so the warning replaces the result.
  if (!r.message.empty()) {
    s_.ui.ShowMessage(r.message, MessageKind::Warning, SCodeAlarmCaption.Str(s_.LanguageIndex));
    return std::nullopt;
  }
  return r;
}

void SCodePage::ButtonSCodeDownloadClick() {
  if (!s_.PortOpen()) return;
  const int lang = s_.LanguageIndex;
  Control& bar = s_.ui[ctl::ProgressBarSCode];
  // One button toggles: when no download is active it starts one, otherwise it cancels the running
  // one.
  if (link_.Records().SCodeActive() == 0) {
    Control& grid = s_.ui[ctl::StringGridSCode];
    // Clearing the cells and resetting to kSCodeGridRows rows drops the records of any earlier
    // download before the new one fills the grid.
    grid.cells.clear();
    grid.SetGridSize(1, kSCodeGridRows);
    s_.ui[ctl::ButtonSCodeDownload].caption =
        std::string(TwoStateText(TwoState::SCodeButton, lang, 1));
    s_.ui[ctl::LabelSCodeWait].caption = std::string(TwoStateText(TwoState::SCodeNotice, lang, 0));
    bar.visible = true;
    bar.position = 0;
    link_.StartSCodeDownload();
    return;
  }
  s_.ui[ctl::ButtonSCodeDownload].caption = std::string(TwoStateText(TwoState::SCodeButton, lang, 0));
  s_.ui[ctl::LabelSCodeWait].caption = std::string(TwoStateText(TwoState::SCodeNotice, lang, 0));
  bar.visible = false;
  bar.position = 0;
  link_.CancelSCodeDownload();
}

void SCodePage::OneSCodeDeal(const std::uint8_t* record72) {
  // SCodeNext supplies the number of the record being delivered; a number below 1 means no record
  // is expected, and the bytes are ignored.
  const int record = link_.Records().SCodeNext();
  if (record < 1) return;
  const SCodeLines lines = DecodeSCodeRecord(record, record72);
  Control& grid = s_.ui[ctl::StringGridSCode];
  // Records are placed by number, not by arrival: record 3 fills rows 18..26.
  const int base = kSCodeLinesPerRecord * (record - 1);
  for (int i = 0; i < kSCodeLinesPerRecord; ++i)
    grid.SetCell(0, base + i, lines[static_cast<std::size_t>(i)]);
}

std::string SCodePage::ProposedFileName() { return ProposedCsvName(kSCodeFilePrefix); }

std::string SCodePage::ButtonSCodeSaveClick(const std::string& chosenName) {
  if (chosenName.empty()) return {};
  const std::string path = ForceCsvExtension(chosenName);
  std::string error;
  const bool ok = SaveGridToCsv(s_.ui.Get(ctl::StringGridSCode), path, &error);
  // The page shows an idle download after saving, even while one still runs.
  s_.ui[ctl::ProgressBarSCode].visible = false;
  s_.ui[ctl::ButtonSCodeDownload].caption =
      std::string(TwoStateText(TwoState::SCodeButton, s_.LanguageIndex, 0));
  // The control states are refreshed from the scheduler's current communication state after the
  // captions were reset.
  link_.ControlStateRefresh(link_.Sched().CommState());
  if (!ok) {
    s_.ui.ShowMessage(error);
    return {};
  }
  return path;
}

void SCodePage::StringGridSCodeDblClick() {
  const Control& grid = s_.ui.Get(ctl::StringGridSCode);
  const int row = grid.itemIndex;
  std::string upper = grid.Cell(0, row);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Only a record's header line holds both "SCODE" and "#", so any other row is ignored; the test
  // is made on an upper-case copy so the case of the cell does not matter.
  if (upper.find("SCODE") == std::string::npos || upper.find('#') == std::string::npos) return;
  std::vector<std::string> lines;
  // The header row and the eight group rows below it are copied whole, replacing the memo's
  // earlier lines.
  for (int i = 0; i < kSCodeLinesPerRecord; ++i) lines.push_back(grid.Cell(0, row + i));
  s_.ui[ctl::MemoSCodeAnalyze].items = std::move(lines);
}

bool SCodePage::SendMasks(const std::array<std::uint16_t, kSCodeTriggerRegisters>& words) {
  std::vector<WriteEntry> entries;
  for (int k = 0; k < kSCodeTriggerRegisters; ++k) {
    const int reg = kSCodeTriggerFirstRegister + k;
    // SettingEditImage takes each mask before the write starts, whether or not StartWriteList
    // succeeds.
    s_.img.SettingEditImage[reg] = words[static_cast<std::size_t>(k)];
    entries.push_back({static_cast<std::uint16_t>(reg), words[static_cast<std::size_t>(k)]});
  }
  return link_.StartWriteList(entries);
}

bool SCodePage::ButtonSCodeTriggerSendClick() {
  if (TriggersCovered() || !s_.PortOpen()) return false;
  std::array<std::uint16_t, kSCodeTriggerRegisters> words{};
  // Box t sets bit t%16 of word t/16: box 37 sets bit 5 of the third word, the mask written to
  // register 363.
  for (int t = 0; t < kSCodeTriggerRegisters * 16; ++t)
    if (s_.ui.Get(ctl::kSCodeBoxes[t]).checked)
      words[static_cast<std::size_t>(t / 16)] |= static_cast<std::uint16_t>(1u << (t % 16));
  return SendMasks(words);
}

bool SCodePage::ButtonSCodeDefaultClick() {
  if (TriggersCovered() || !s_.PortOpen()) return false;
  return SendMasks(SCodeTriggerDefaults);
}

bool SCodePage::TriggersCovered() const { return s_.ui.Get(ctl::PanelSCodePWD).visible; }

void SCodePage::StringGridSCodeMouseWheelDown() {
  Control& grid = s_.ui[ctl::StringGridSCode];
  // The wheel moves three rows at a time and stops when the step would leave the grid.
  if (grid.itemIndex + 3 < grid.rowCount) grid.itemIndex += 3;
}

void SCodePage::StringGridSCodeMouseWheelUp() {
  Control& grid = s_.ui[ctl::StringGridSCode];
  // Moving up stops at row 1, so the wheel never selects row 0.
  if (grid.itemIndex - 3 >= 1) grid.itemIndex -= 3;
}

}  // namespace vixa
