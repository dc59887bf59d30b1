// The calibration page: the measured-value rows of the unit, cabinet and transformer sub-pages,
// their registers and accepted ranges, which rows a UPS type shows, the current values taken
// from the live data and the one-entry write a row's button starts.
//
// The tool computes no correction: the value typed from the reference meter is written as it
// is, and the unit applies its own correction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "link/app_state.h"
#include "link/block_list.h"
#include "link/monitor_link.h"
#include "model/entry_rule.h"
#include "model/ui_model.h"
#include "texts/local_text.h"

namespace vixa {

enum class CalibSub : std::uint8_t { Module, Cabinet, Transformer };
enum class CalibGroup : std::uint8_t {
  Inverter,
  Bypass,
  Input,
  InverterDc,
  Battery,
  CabOutput,
  CabBypass,
  Transformer,
};

struct CalibRange {
  int low = 0;
  int high = 0;
  bool isSigned = false;  // the register holds a signed 16-bit value
  int decimals = 1;       // fraction digits of the typed value
};

struct CalibRow {
  CalibSub sub;
  CalibGroup group;
  int phase;                     // 0..2 within its group (battery: 0 positive, 1 negative)
  std::string_view label;        // caption control
  LocalText caption;             // caption as the form shows it
  std::string_view currentEdit;  // current-value edit, empty for none
  int currentReg;                // DataImage register the current edit shows; -1 for none
  std::string_view measuredEdit;
  int reg;  // calibration register, the tag of the measured edit and of the button
  std::string_view button;
};

inline constexpr int kCalibRowCount = 24;
extern const std::array<CalibRow, kCalibRowCount> CalibRows;

// The row whose measured edit or button has this name / whose register this is.
const CalibRow* CalibRowByEdit(std::string_view measuredEdit);
const CalibRow* CalibRowByReg(int reg);
int CalibRowIndex(const CalibRow& row);

// The accepted values of a calibration register.
CalibRange CalibRangeOf(int reg);
// Whether a typed value (already scaled, before it is cut to 16 bits) is accepted for `reg`.
bool CalibValueAccepted(int reg, long long typed);
// HintText index of a measured edit's range hint (7, 8 or 33).
int CalibEntryHint(int reg);

// The key filter of the measured edits: backspace, Enter, "+", digits and a single "." or ",";
// the DC rows take "-" as well. Each measured edit holds at most 5 characters.
inline constexpr int kCalibEntryMaxLength = 5;
bool CalibKeyAccepted(int reg, char key, std::string_view text);
// The text a measured edit holds after `typed` was typed into it (filtered keys dropped, the
// length limit cutting the rest).
std::string CalibTypeInto(int reg, std::string_view typed);
// Whether a measured edit takes the user's change of its text from `before` to `after` (typing,
// a paste, a drop): the key filter on every character put in and the length limit, the change
// taken or refused whole.
EntryVerdict CalibEntryChange(int reg, std::string_view before, std::string_view after);
// The words shown when a measured edit refused a change.
std::string CalibEntryRefusal(int reg, EntryVerdict verdict, int lang);

// Layout mode 0..5 from the UPS type and bit 1 of SettingImage[329].
int CalibLayout(int upsType, std::uint16_t systemCode1);
// Whether a row is shown in a layout (transformer rows always are).
bool CalibRowShown(int layout, const CalibRow& row);
// The row's position in its stack (shown rows stacked from the stack's first position down,
// hidden rows taking no place); -1 when the row is hidden. The stacks are the inverter, bypass
// and input rows; the DC and battery rows; the cabinet rows; the transformer rows.
int CalibRowSlot(int layout, const CalibRow& row);
inline constexpr int kCalibRowStep = 26;  // pixels between stacked rows
// The caption of a row in a layout (the first rows of a group drop the phase letter when the
// layout has one phase only).
LocalText CalibRowCaption(int layout, const CalibRow& row);

struct CalibSubPages {
  bool module = false;
  bool cabinet = false;
  bool transformer = false;
  CalibSub first = CalibSub::Module;
};
CalibSubPages CalibSubPagesOf(int upsType);

// What the page shows from the live data: the current edits by row index, and the two
// condition labels of the unit and cabinet sub-pages.
struct CalibView {
  std::array<std::string, kCalibRowCount> current;
  std::string unitLabel;     // Label47
  std::string cabinetLabel;  // Label63
};
// End of an acquisition cycle: the unit rows' current values (only while DataImage[71] grants a
// unit) and the condition label.
void ModVoltAdjDisplay(const Images& img, int upsType, int lang, CalibView& view);
// The cabinet rows' current values, and the hidden transformer values from SettingImage.
void CabVoltAdjDisplay(const Images& img, int upsType, int lang, CalibView& view);

// A row's button: the entry to write, or the HintText index of the refusal (11 for text that
// does not convert, 12 for a value out of range). A reference of 0 (accepted on the DC and
// transformer rows) gives neither: it is accepted and never sent.
struct CalibBuild {
  std::optional<WriteEntry> entry;
  long long typed = 0;
  int hint = -1;
};
CalibBuild BuildCalibWrite(int reg, std::string_view text);

enum class CalibClickEnd : std::uint8_t {
  Started,
  PortClosed,
  Refused,
  Busy,
  UnknownRow,
  ZeroNotSent,  // a reference of 0: accepted, nothing sent, no message
  Covered,      // PanelModVoltAdj is up, nothing happens
};
// One click of a row's button: build, copy into SettingEditImage, check, start the one-entry
// batch. The entry goes out whatever SettingImage holds for the register, unless it is 0, which
// is never sent. A refusal shows its message.
CalibClickEnd CalibrationClick(AppState& s, MonitorLink& link, int reg, std::string_view text);
// The message a click would be refused with, empty when the page takes the value (a 0 is taken,
// though never sent).
std::string CalibRefusal(int reg, std::string_view text, int lang);

// ---- the page in the presentation model ----

const CalibRow* CalibRowByButton(std::string_view button);

// Page text initialisation: fixed texts, the row captions and shown rows of `layout`, the
// sub-pages the type offers and the one shown first, and the access panel (shown, with its entry
// and button disabled, in title variant 2, where the page cannot be opened).
void CalibPageTextInit(UiModel& ui, int upsType, int layout, int lang, int titleIndex);
// The rows of `layout` again (after a settings display changed system code 1).
void CalibPageLayout(UiModel& ui, int layout, int lang);
// The current values and the condition labels of `view` in their controls.
void CalibPageShow(UiModel& ui, const CalibView& view);
// Focus entering a measured edit shows its range hint; leaving it leaves a single space. Other
// controls change nothing (false).
bool CalibEntryEnter(UiModel& ui, std::string_view edit, int lang);
bool CalibEntryLeave(UiModel& ui, std::string_view edit);

}  // namespace vixa
