/*
 * Builds and drives the calibration page of the presentation model from one table of 24 rows. A
 * layout number, derived from the UPS type and a system-code bit, decides which phases of each
 * group are shown and where each shown row stacks. The key filter, the per-register range and
 * BuildCalibWrite judge the typed reference value, and CalibrationClick turns it into a one-entry
 * batch for the link. The display functions fill a CalibView from the data, status and setting
 * images, and CalibPageShow copies it into the controls. Row order in the table fixes both the row
 * indices of CalibView.current and the stacking order.
 */
#include "settings/calibration.h"

#include "display/value_format.h"
#include "link/comm_state.h"
#include "model/controls/calibration_controls.h"
#include "model/controls/settings_controls.h"
#include "settings/setting_values.h"
#include "settings/settings_entry.h"
#include "settings/settings_write.h"
#include "texts/entry_texts.h"
#include "texts/hint_texts.h"
#include "texts/service_page_texts.h"

namespace vixa {

namespace {
using S = CalibSub;
using G = CalibGroup;
}  // namespace

// The order of these rows is relied on: CalibRowIndex indexes CalibView.current by position, and
// CalibRowSlot stacks rows in table order. Rows with currentReg -1 read no DataImage value; the DC
// rows also have no current edit at all.
const std::array<CalibRow, kCalibRowCount> CalibRows = {{
    {S::Module,
     G::Inverter,
     0,
     "Label38",
     {"逆变电压A", "INV Volt A", "逆變電壓A"},
     "EditModCurrentInvValA",
     72,
     "EditModMsrInvVoltA",
     336,
     "ButtonModVoltAdj"},
    {S::Module,
     G::Inverter,
     1,
     "Label39",
     {"逆变电压B", "INV Volt B", "逆變電壓B"},
     "EditModCurrentInvValB",
     73,
     "EditModMsrInvVoltB",
     337,
     "Button1"},
    {S::Module,
     G::Inverter,
     2,
     "Label40",
     {"逆变电压C", "INV Volt C", "逆變電壓C"},
     "EditModCurrentInvValC",
     74,
     "EditModMsrInvVoltC",
     338,
     "Button2"},
    {S::Module,
     G::Bypass,
     0,
     "Label41",
     {"旁路电压A", "Bypass Volt A", "旁路電壓A"},
     "EditModCurrentBypValA",
     75,
     "EditModMsrBypValA",
     339,
     "Button3"},
    {S::Module,
     G::Bypass,
     1,
     "Label42",
     {"旁路电压B", "Bypass Volt B", "旁路電壓B"},
     "EditModCurrentBypValB",
     76,
     "EditModMsrBypValB",
     340,
     "Button4"},
    {S::Module,
     G::Bypass,
     2,
     "Label43",
     {"旁路电压C", "Bypass Volt C", "旁路電壓C"},
     "EditModCurrentBypValC",
     77,
     "EditModMsrBypValC",
     341,
     "Button5"},
    {S::Module,
     G::Input,
     0,
     "LabelAdjIpA",
     {"输入电压A", "Input Volt A", "輸入電壓A"},
     "EditCurrentIpValA",
     13,
     "EditMsrIpValA",
     345,
     "ButtonAdjIpA"},
    {S::Module,
     G::Input,
     1,
     "LabelAdjIpB",
     {"输入电压B", "Input Volt B", "輸入電壓B"},
     "EditCurrentIpValB",
     14,
     "EditMsrIpValB",
     346,
     "ButtonAdjIpB"},
    {S::Module,
     G::Input,
     2,
     "LabelAdjIpC",
     {"输入电压C", "Input Volt C", "輸入電壓C"},
     "EditCurrentIpValC",
     15,
     "EditMsrIpValC",
     347,
     "ButtonAdjIpC"},
    {S::Module,
     G::InverterDc,
     0,
     "LabelInvDcA",
     {"逆变直流电压A", "INV DC Volt A", "逆變直流電壓A"},
     "",
     -1,
     "EditModMsrInvDCVoltA",
     342,
     "Button6"},
    {S::Module,
     G::InverterDc,
     1,
     "LabelInvDcB",
     {"逆变直流电压B", "INV DC Volt B", "逆變直流電壓B"},
     "",
     -1,
     "EditModMsrInvDCVoltB",
     343,
     "Button7"},
    {S::Module,
     G::InverterDc,
     2,
     "LabelInvDcC",
     {"逆变直流电压C", "INV DC Volt C", "逆變直流電壓C"},
     "",
     -1,
     "EditModMsrInvDCVoltC",
     344,
     "Button8"},
    {S::Module,
     G::Battery,
     0,
     "LabelBattVoltPos",
     {"正电池电压", "Batt Volt Pos", "正電池電壓"},
     "EditBattPos",
     50,
     "EditMstrBattPos",
     348,
     "ButtonAdjBattPos"},
    {S::Module,
     G::Battery,
     1,
     "LabelBattVoltNeg",
     {"负电池电压", "Batt Volt Neg", "負電池電壓"},
     "EditBattNeg",
     51,
     "EditMstrBattNeg",
     349,
     "ButtonAdjBattNeg"},
    {S::Cabinet,
     G::CabOutput,
     0,
     "LabelCabOpVoltA",
     {"输出电压A", "Output Volt A", "輸出電壓A"},
     "EditCabOpVoltA1",
     25,
     "EditCabOpVoltA2",
     401,
     "ButtonCabVoltAdj"},
    {S::Cabinet,
     G::CabOutput,
     1,
     "LabelCabOpVoltB",
     {"输出电压B", "Output Volt B", "輸出電壓B"},
     "EditCabOpVoltB1",
     26,
     "EditCabOpVoltB",
     402,
     "ButtonCabOpVoltB"},
    {S::Cabinet,
     G::CabOutput,
     2,
     "LabelCabOpVoltC",
     {"输出电压C", "Output Volt C", "輸出電壓C"},
     "EditCabOpVoltC1",
     27,
     "EditCabOpVoltC2",
     403,
     "ButtonCabOpVoltC"},
    {S::Cabinet,
     G::CabBypass,
     0,
     "LabelCabBypVoltA",
     {"旁路电压A", "Bypass Volt A", "旁路電壓A"},
     "EditCabBypVoltA1",
     1,
     "EditCabBypVoltA2",
     404,
     "ButtonCabBypVoltA"},
    {S::Cabinet,
     G::CabBypass,
     1,
     "LabelCabBypVoltB",
     {"旁路电压B", "Bypass Volt B", "旁路電壓B"},
     "EditCabBypVoltB1",
     2,
     "EditCabBypVoltB2",
     405,
     "ButtonCabBypVoltB"},
    {S::Cabinet,
     G::CabBypass,
     2,
     "LabelCabBypVoltC",
     {"旁路电压C", "Bypass Volt C", "旁路電壓C"},
     "EditCabBypVoltC1",
     3,
     "EditCabBypVoltC2",
     406,
     "ButtonCabBypVoltC"},
    {S::Transformer,
     G::Transformer,
     0,
     "LabelOutTranfAuxV1",
     {"负载10%输出变压器副边电压", "Output Transformer Secondary Volt at 10% Load",
      "負載10%輸出變壓器副邊電壓"},
     "EditOutTranfAuxV1Old",
     -1,
     "EditOutTranfAuxV1New",
     407,
     "ButtonOutTranfAuxV1"},
    {S::Transformer,
     G::Transformer,
     1,
     "LabelOutTranfAuxV2",
     {"负载90%输出变压器副边电压", "Output Transformer Secondary Volt at 90% Load",
      "負載90%輸出變壓器副邊電壓"},
     "EditOutTranfAuxV2Old",
     -1,
     "EditOutTranfAuxV2New",
     408,
     "ButtonOutTranfAuxV2"},
    {S::Transformer,
     G::Transformer,
     2,
     "LabelInTranfOrigV1",
     {"负载10%输入变压器原边电压", "Input Transformer Primary Volt at 10% Load",
      "負載10%輸入變壓器原邊電壓"},
     "EditInTranfOrigV1Old",
     -1,
     "EditInTranfOrigV1New",
     409,
     "ButtonInTranfOrigV1"},
    {S::Transformer,
     G::Transformer,
     3,
     "LabelInTranfOrigV2",
     {"负载90%输入变压器原边电压", "Input Transformer Primary Volt at 90% Load",
      "負載90%輸入變壓器原邊電壓"},
     "EditInTranfOrigV2Old",
     -1,
     "EditInTranfOrigV2New",
     410,
     "ButtonInTranfOrigV2"},
}};

// Linear search, first match wins; no match gives nullptr.
const CalibRow* CalibRowByEdit(std::string_view measuredEdit) {
  for (const CalibRow& r : CalibRows)
    if (r.measuredEdit == measuredEdit) return &r;
  return nullptr;
}

// Each row has its own register, so at most one row matches; an unknown register gives nullptr.
const CalibRow* CalibRowByReg(int reg) {
  for (const CalibRow& r : CalibRows)
    if (r.reg == reg) return &r;
  return nullptr;
}

// The index is a pointer difference, so `row` must be an element of CalibRows itself, not a copy.
int CalibRowIndex(const CalibRow& row) { return static_cast<int>(&row - CalibRows.data()); }

CalibRange CalibRangeOf(int reg) {
  // Registers 342..344 are the DC rows: signed, two decimals, -300..300 in scaled units.
  if (reg >= 342 && reg <= 344) return {-300, 300, true, 2};
  // The transformer rows have no lower bound, although their hint names 50.0 V.
  if (reg >= 407 && reg <= 410) return {0, 4000, false, 1};
  return {1000, 3000, false, 1};
}

// Both bounds are inclusive and compared on the full typed value.
bool CalibValueAccepted(int reg, long long typed) {
  const CalibRange r = CalibRangeOf(reg);
  return typed >= r.low && typed <= r.high;
}

int CalibEntryHint(int reg) {
  if (reg >= 342 && reg <= 344) return kHintRangeDc;
  if (reg >= 407 && reg <= 410) return kHintRangeTransformer;
  return kHintRangeAc;
}

bool CalibKeyAccepted(int reg, char key, std::string_view text) {
  // Either separator counts, so a text holding "," refuses a later "." as well.
  if (key == '.' || key == ',') return text.find_first_of(".,") == std::string_view::npos;
  // A minus is taken only for signed registers, and its position is not checked.
  if (key == '-') return CalibRangeOf(reg).isSigned;
  return key == kKeyBackspace || key == kKeyEnter || key == '+' || (key >= '0' && key <= '9');
}

std::string CalibTypeInto(int reg, std::string_view typed) {
  std::string text;
  for (char c : typed) {
    // Refused keys and Enter leave the text unchanged, while backspace removes the last character
    // even when the text is full.
    if (!CalibKeyAccepted(reg, c, text) || c == kKeyEnter) continue;
    if (c == kKeyBackspace) {
      if (!text.empty()) text.pop_back();
      continue;
    }
    // Once the text holds kCalibEntryMaxLength characters, further accepted characters are
    // dropped: typing "123456" leaves "12345".
    if (static_cast<int>(text.size()) < kCalibEntryMaxLength) text.push_back(c);
  }
  return text;
}

EntryVerdict CalibEntryChange(int reg, std::string_view before, std::string_view after) {
  // The same per-key filter used while typing judges every character a paste or drop would add.
  return JudgeChange(before, after, kCalibEntryMaxLength, [reg](char key, std::string_view around) {
    return CalibKeyAccepted(reg, key, around);
  });
}

std::string CalibEntryRefusal(int reg, EntryVerdict verdict, int lang) {
  // A refusal for length names the limit; any other refusal names what the edit takes, signed
  // decimals for the DC rows.
  if (verdict == EntryVerdict::TooLong) return EntryTooLongText(kCalibEntryMaxLength, lang);
  return EntryTakes(CalibRangeOf(reg).isSigned ? EntryKind::SignedDecimal : EntryKind::Decimal)
      .Str(lang);
}

// Bit 1 of system code 1 picks one of two layouts per family of types; for types 5..7 a set bit
// gives 4 and a clear bit 5. Any other type gives 3 whatever the bit.
int CalibLayout(int upsType, std::uint16_t systemCode1) {
  const bool bit = (systemCode1 & 0x0002) != 0;
  switch (upsType) {
    case 0:
    case 3:
      return bit ? 1 : 0;
    case 1:
    case 2:
    case 4:
      return bit ? 3 : 2;
    case 5:
    case 6:
    case 7:
      return bit ? 4 : 5;
    default:
      return 3;
  }
}

namespace {

// Per layout and group: the phases shown, bit n for phase n.
int ShownPhases(int layout, CalibGroup g) {
  // Transformer rows show all four phases in every layout.
  if (g == G::Transformer) return 0xF;
  // Only layouts 0 and 2 show all three phases of the inverter, bypass, DC and cabinet groups; the
  // others show phase 0 alone.
  const bool all = layout == 0 || layout == 2;
  switch (g) {
    case G::Input:
      // Layouts 2 and 3 hide the input and battery rows entirely; layout 5 keeps only the first
      // input phase.
      if (layout == 2 || layout == 3) return 0;
      return layout == 5 ? 0x1 : 0x7;
    case G::Battery:
      if (layout == 2 || layout == 3) return 0;
      // Layouts 4 and 5 show only the positive battery row, layouts 0 and 1 both.
      return layout >= 4 ? 0x1 : 0x3;
    default:
      return all ? 0x7 : 0x1;
  }
}

// Rows of the same stack share one column of positions; the Transformer group falls to the
// default, stack 3.
int Stack(CalibGroup g) {
  switch (g) {
    case G::Inverter:
    case G::Bypass:
    case G::Input:
      return 0;
    case G::InverterDc:
    case G::Battery:
      return 1;
    case G::CabOutput:
    case G::CabBypass:
      return 2;
    default:
      return 3;
  }
}

std::string Tenths(std::uint16_t raw) { return OneDecStr(raw); }

}  // namespace

bool CalibRowShown(int layout, const CalibRow& row) {
  // Bit `phase` of the group's mask decides: layout 5, input phase 1 gives 0x1>>1&1 = 0, hidden.
  return (ShownPhases(layout, row.group) >> row.phase & 1) != 0;
}

// The slot counts the shown rows of the same stack that come before this row in the table. In
// layout 1 the inverter A row takes slot 0, bypass A slot 1, and input A..C slots 2..4.
int CalibRowSlot(int layout, const CalibRow& row) {
  if (!CalibRowShown(layout, row)) return -1;
  int slot = 0;
  for (const CalibRow& r : CalibRows) {
    if (&r == &row) return slot;
    if (Stack(r.group) == Stack(row.group) && CalibRowShown(layout, r)) ++slot;
  }
  // Reached only when `row` is not an element of CalibRows.
  return -1;
}

LocalText CalibRowCaption(int layout, const CalibRow& row) {
  // Only the first row of a group can be renamed; phases 1 and later keep their table caption.
  if (row.phase != 0) return row.caption;
  // Layouts other than 0 and 2 are the ones that show only phase 0 of these groups, so the phase
  // letter is dropped there.
  const bool onePhase = !(layout == 0 || layout == 2);
  switch (row.group) {
    case G::Inverter:
      return onePhase ? LocalText{"逆变电压", "INV Volt", "逆變電壓"} : row.caption;
    case G::Bypass:
      return onePhase ? LocalText{"旁路电压", "Bypass Volt", "旁路電壓"} : row.caption;
    case G::InverterDc:
      return onePhase ? LocalText{"逆变直流电压", "INV DC Volt", "逆變直流電壓"} : row.caption;
    case G::CabOutput:
      return onePhase ? LocalText{"输出电压", "Output Volt", "輸出電壓"} : row.caption;
    case G::CabBypass:
      return onePhase ? LocalText{"旁路电压", "Bypass Volt", "旁路電壓"} : row.caption;
    case G::Input:
      // The input rows lose the letter only in layout 5, the one layout that shows a single input
      // phase.
      return layout == 5 ? LocalText{"输入电压", "Input Volt", "輸入電壓"} : row.caption;
    case G::Battery:
      return layout >= 4 ? row.caption : LocalText{"电池电压", "Batt Volt", "電池電壓"};
    default:
      return row.caption;
  }
}

// Types 0..2 offer all three sub-pages, types 3 and 7 the unit and transformer pages, type 8 only
// the transformer page and opens on it, any other type only the unit page.
CalibSubPages CalibSubPagesOf(int upsType) {
  switch (upsType) {
    case 0:
    case 1:
    case 2:
      return {true, true, true, S::Module};
    case 3:
    case 7:
      return {true, false, true, S::Module};
    case 8:
      return {false, false, true, S::Transformer};
    default:
      return {true, false, false, S::Module};
  }
}

void ModVoltAdjDisplay(const Images& img, int upsType, int lang, CalibView& view) {
  // The low four bits of DataImage[71] name the unit; 0 means no unit is granted, and the current
  // values are left as they were rather than cleared.
  const int unit = img.DataImage[71] & 0x000F;
  if (unit == 0) {
    view.unitLabel = HintText[kHintConditionsNotOk].Str(lang);
    return;
  }
  // Only unit rows with a data register are filled, so the DC rows, whose currentReg is -1, are
  // skipped.
  for (const CalibRow& r : CalibRows)
    if (r.sub == S::Module && r.currentReg > 0)
      view.current[static_cast<std::size_t>(CalibRowIndex(r))] =
          Tenths(img.DataImage[r.currentReg]);
  // Types 0 and 3 show no label, type 8 the conditions text, any other type the unit text followed
  // by the unit number, such as "...3".
  if (upsType == 0 || upsType == 3)
    view.unitLabel.clear();
  else if (upsType == 8)
    view.unitLabel = HintText[kHintConditionsNotOk].Str(lang);
  else
    view.unitLabel = HintText[kHintCurrentUnitId].Str(lang) + std::to_string(unit);
}

void CabVoltAdjDisplay(const Images& img, int upsType, int lang, CalibView& view) {
  // The cabinet values are live only for types 0..2 and while StatusImage[81] is non-zero;
  // otherwise the cabinet texts are emptied and the label shows the conditions text.
  const bool live = upsType >= 0 && upsType <= 2 && img.StatusImage[81] != 0;
  for (const CalibRow& r : CalibRows) {
    std::string& text = view.current[static_cast<std::size_t>(CalibRowIndex(r))];
    if (r.sub == S::Cabinet) text = live ? Tenths(img.DataImage[r.currentReg]) : std::string();
    // Never read from the unit: 0.0 unless a field-data restore loaded a value.
    if (r.sub == S::Transformer) text = Tenths(img.SettingImage[r.reg]);
  }
  view.cabinetLabel = live ? std::string() : HintText[kHintConditionsNotOk].Str(lang);
}

CalibBuild BuildCalibWrite(int reg, std::string_view text) {
  CalibBuild b;
  // A register with no row in the table is refused as no data.
  const CalibRow* row = CalibRowByReg(reg);
  if (!row) {
    b.hint = kHintNoData;
    return b;
  }
  const CalibRange range = CalibRangeOf(reg);
  // A text without a digit ("-", ".") is no reference value, although its scaled form is 0:
  // since every calibration write now goes out, it would write a 0.
  const bool hasDigit = text.find_first_of("0123456789") != std::string_view::npos;
  const std::optional<long long> v =
      hasDigit ? IntegerOfText(DecimalToScaledText(text, range.decimals)) : std::nullopt;
  if (!v) {
    b.hint = kHintNoData;
    return b;
  }
  // The typed value is kept even when the range check refuses it, so callers can see what was
  // typed.
  b.typed = *v;
  // The check looks at the number typed, not at its 16-bit pattern, so a large number cannot
  // wrap into the accepted range.
  if (!CalibValueAccepted(reg, *v)) {
    b.hint = kHintCheckValue;
    return b;
  }
  // Every other entry goes out even when the image holds its value; a 0 never does.
  if (*v == 0) return b;
  // The cast keeps the low 16 bits, so a negative DC value goes out in two's complement: -150
  // becomes 0xFF6A.
  b.entry = WriteEntry{static_cast<std::uint16_t>(reg), static_cast<std::uint16_t>(*v), true};
  return b;
}

std::string CalibRefusal(int reg, std::string_view text, int lang) {
  // The same build as a click, so the message matches what a click would show.
  const CalibBuild b = BuildCalibWrite(reg, text);
  return b.hint >= 0 ? HintText[static_cast<std::size_t>(b.hint)].Str(lang) : std::string();
}

CalibClickEnd CalibrationClick(AppState& s, MonitorLink& link, int reg, std::string_view text) {
  // Checks run in this order: port, known row, polling state, then the value; an unknown row or a
  // busy link shows no message.
  if (!s.PortOpen()) return CalibClickEnd::PortClosed;
  if (!CalibRowByReg(reg)) return CalibClickEnd::UnknownRow;
  if (!IsPollingState(link.Sched().CommState())) return CalibClickEnd::Busy;
  const CalibBuild b = BuildCalibWrite(reg, text);
  if (b.hint >= 0) {
    s.ui.ShowMessage(HintText[static_cast<std::size_t>(b.hint)].Str(s.LanguageIndex));
    return CalibClickEnd::Refused;
  }
  if (!b.entry) return CalibClickEnd::ZeroNotSent;
  // SettingEditImage takes the value before the batch starts, and keeps it even when
  // StartWriteList fails, which is reported as PortClosed.
  s.img.SettingEditImage[reg] = b.entry->value;
  return link.StartWriteList({*b.entry}) ? CalibClickEnd::Started : CalibClickEnd::PortClosed;
}

// ---- the page in the presentation model ----

const CalibRow* CalibRowByButton(std::string_view button) {
  // Linear search over the button names; no match gives nullptr.
  for (const CalibRow& r : CalibRows)
    if (r.button == button) return &r;
  return nullptr;
}

void CalibPageLayout(UiModel& ui, int layout, int lang) {
  for (const CalibRow& r : CalibRows) {
    const bool shown = CalibRowShown(layout, r);
    // Captions are set on hidden rows too, so a later layout change only has to change visibility.
    ui[r.label].caption = CalibRowCaption(layout, r).Str(lang);
    ui[r.label].visible = shown;
    ui[r.measuredEdit].visible = shown;
    ui[r.button].visible = shown;
    // The transformer rows' current values are kept but never shown.
    if (!r.currentEdit.empty()) ui[r.currentEdit].visible = shown && r.sub != S::Transformer;
  }
}

void CalibPageTextInit(UiModel& ui, int upsType, int layout, int lang, int titleIndex) {
  // In title variant 2 the access panel is forced up with its entry and button disabled; in any
  // other variant the panel's visibility is left as it was.
  const bool shut = titleIndex == 2;
  if (shut) ui[ctl::PanelModVoltAdj].visible = true;
  ui[ctl::EditModVoltAdjPwd].enabled = !shut;
  ui[ctl::ButtonModVoltAdjPwdOK].enabled = !shut;
  for (const ControlText& t : CalibPageTexts) ui[t.control].caption = t.text.Str(lang);
  for (const CalibRow& r : CalibRows) ui[r.button].caption = CalibButtonCaption.Str(lang);
  CalibPageLayout(ui, layout, lang);
  const CalibSubPages pages = CalibSubPagesOf(upsType);
  ui[ctl::TabSheetModVoltAdj].visible = pages.module;
  ui[ctl::TabSheetCabVoltAdj].visible = pages.cabinet;
  ui[ctl::TabSheetTransfAdj].visible = pages.transformer;
  // The page index follows the enum order: Module 0, Cabinet 1, Transformer 2.
  ui[ctl::PageControlAdj].itemIndex = static_cast<int>(pages.first);
  // A single space is the hint label's empty state, the same text CalibEntryLeave writes.
  ui[ctl::LabelModVoltAdjHint].caption = " ";
}

void CalibPageShow(UiModel& ui, const CalibView& view) {
  for (const CalibRow& r : CalibRows) {
    if (r.currentEdit.empty()) continue;
    const std::string& text = view.current[static_cast<std::size_t>(CalibRowIndex(r))];
    // Each caption is written only when it differs, so controls whose value did not change are
    // left untouched.
    if (ui.Get(r.currentEdit).caption != text) ui[r.currentEdit].caption = text;
  }
  if (ui.Get(ctl::Label47).caption != view.unitLabel) ui[ctl::Label47].caption = view.unitLabel;
  if (ui.Get(ctl::Label63).caption != view.cabinetLabel)
    ui[ctl::Label63].caption = view.cabinetLabel;
}

bool CalibEntryEnter(UiModel& ui, std::string_view edit, int lang) {
  const CalibRow* row = CalibRowByEdit(edit);
  if (row == nullptr) return false;
  // The hint is chosen by the row's register range: DC, transformer or AC.
  ui[ctl::LabelModVoltAdjHint].caption =
      HintText[static_cast<std::size_t>(CalibEntryHint(row->reg))].Str(lang);
  return true;
}

bool CalibEntryLeave(UiModel& ui, std::string_view edit) {
  if (CalibRowByEdit(edit) == nullptr) return false;
  // Only measured edits clear the hint; focus leaving any other control keeps it.
  ui[ctl::LabelModVoltAdjHint].caption = " ";
  return true;
}

}  // namespace vixa
