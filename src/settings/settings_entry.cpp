/*
 * Holds the per-control entry rules of the settings pages and the handlers run when an entry is
 * entered, left or changed. The kAids table gives each entry its key filter, length limit, hint
 * label and hint text. A control absent from the table gets no filter, no limit and no label.
 * EntryChange and TypeInto apply the filter and limit to text. EntryEnter and EntryLeave show and
 * clear the hints and clamp the output voltage. The remaining handlers keep the pickers, password
 * rows and scroll boxes in range.
 */
#include "settings/settings_entry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "model/controls/settings_controls.h"
#include "texts/entry_texts.h"
#include "texts/hint_texts.h"

namespace vixa {

namespace {

struct EntryAid {
  std::string_view control;
  KeyFilter filter;
  // 0 means no length limit, as TypeInto and HasEntryRule treat it.
  int maxLength;
  std::string_view label;  // hint label cleared on leaving; empty for none
  int hint;                // HintText index shown on entering; -1 for none or a computed one
};

using K = KeyFilter;
constexpr std::string_view kServ = ctl::LabelHintServSet;
constexpr std::string_view kBatt = ctl::LabelHintBatt;
constexpr std::string_view kCode = ctl::LabelHintSysCode5;

// FindAid returns the first row for a control, so a control listed twice keeps its first rule.
constexpr std::array kAids = {
    // System page.
    EntryAid{ctl::EditOutV, K::Digits, 3, kServ, -1},
    EntryAid{ctl::EditFreq1, K::Decimal, 3, kServ, 4},
    EntryAid{ctl::EditFreq2, K::Decimal, 3, kServ, 3},
    EntryAid{ctl::Edit4, K::Digits, 7, kServ, 13},
    EntryAid{ctl::EditSdDays, K::Digits, 3, kServ, 14},
    EntryAid{ctl::ComboBoxBklTime, K::None, 0, kServ, -1},
    EntryAid{ctl::EditBypFanRunTimeNew, K::Digits, 5, kServ, 24},
    EntryAid{ctl::EditModFanRunTimeNew, K::Digits, 5, kServ, 24},
    EntryAid{ctl::EditModCapacitorRunTimeNew, K::Digits, 5, kServ, 24},
    EntryAid{ctl::EditSlaveStandbyTimeNew, K::Digits, 3, kServ, 30},
    EntryAid{ctl::EditLogoShowTimeNew, K::Digits, 2, kServ, 31},
    EntryAid{ctl::EditCabDustMaintTimeNew, K::Digits, 4, kServ, 34},
    EntryAid{ctl::EditUseCabCap, K::Digits, 3, {}, -1},
    EntryAid{ctl::EditUseModCap, K::Digits, 4, {}, -1},
    // Battery page.
    EntryAid{ctl::EditBattAhNew, K::Digits, 5, kBatt, 6},
    EntryAid{ctl::EditTempComp, K::Decimal, 3, kBatt, 5},
    EntryAid{ctl::EditBoostLmt, K::Digits, 2, kBatt, 15},
    EntryAid{ctl::EditBoostPrd, K::Digits, 5, kBatt, 17},
    EntryAid{ctl::EditDischgPrd, K::Digits, 5, kBatt, 17},
    EntryAid{ctl::EditDeepDischgTime, K::Digits, 3, kBatt, 19},
    EntryAid{ctl::EditNoBattDetPrd, K::Digits, 4, kBatt, 20},
    EntryAid{ctl::EditNoBattDetOffTime, K::Digits, 1, kBatt, 21},
    EntryAid{ctl::EditBattRunTimeNew, K::Digits, 4, kBatt, 22},
    EntryAid{ctl::EditBattOvTmpNew, K::Digits, 2, kBatt, 23},
    EntryAid{ctl::EditBattAmbientOvTmpNew, K::Digits, 2, kBatt, 23},
    EntryAid{ctl::EditStandbyTimeNew, K::Digits, 4, kBatt, 26},
    EntryAid{ctl::EditChgModCurrLimitNew, K::Digits, 2, kBatt, 32},
    // System codes and the unit's texts.
    EntryAid{ctl::EditUPSModeNew, K::Digits, 4, kCode, 25},
    EntryAid{ctl::EditUPSTypeNew, K::Text, 10, kCode, 27},
    EntryAid{ctl::EditCompanyNameNew, K::Text, 15, kCode, 28},
    // The clock pickers hold "yyyy-MM-dd hh:mm:ss".
    EntryAid{ctl::DateTimePickerDataNew, K::Clock, 19, {}, -1},
    EntryAid{ctl::DateTimePickerTimeNew, K::Clock, 19, {}, -1},
};

const EntryAid* FindAid(std::string_view control) {
  for (const EntryAid& a : kAids)
    if (a.control == control) return &a;
  return nullptr;
}

// The entries whose largest value switches their function off.
constexpr std::array<std::string_view, 5> kMaxSwitchesOff = {
    ctl::EditBypFanRunTimeNew, ctl::EditModFanRunTimeNew, ctl::EditModCapacitorRunTimeNew,
    ctl::EditCabDustMaintTimeNew, ctl::EditBattRunTimeNew};
// SetEntryTooltips sets this as the tooltip of each kMaxSwitchesOff entry.
constexpr std::string_view kMaxSwitchesOffTip = "最大值表示禁止此功能";
constexpr std::string_view kUnitVaTip = "Unit VA";

std::optional<int> ParseInt(std::string_view text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // The whole text must be a number, so "12a" and "" give no value; a leading '+' and out-of-range
  // numbers also fail in from_chars.
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return v;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` starts with a date written "yyyy-MM-dd".
bool WholeDate(std::string_view text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
  // Positions 4 and 7 are the dashes checked above, and every other position of the first ten must
  // be a digit.
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!IsDigit(text[i])) return false;
  return true;
}

}  // namespace

KeyFilter FilterOf(std::string_view control) {
  const EntryAid* a = FindAid(control);
  return a != nullptr ? a->filter : KeyFilter::None;
}

int MaxLength(std::string_view control) {
  const EntryAid* a = FindAid(control);
  return a != nullptr ? a->maxLength : 0;
}

bool KeyAccepted(std::string_view control, char key, std::string_view text) {
  switch (FilterOf(control)) {
    case KeyFilter::None:
      return true;
    case KeyFilter::Digits:
      return key == kKeyBackspace || key == kKeyEnter || IsDigit(key);
    case KeyFilter::Decimal:
      // A point or comma is accepted only while the text has neither, so "1.5" refuses a second
      // separator.
      if (key == '.' || key == ',') return text.find_first_of(".,") == std::string_view::npos;
      return key == kKeyBackspace || key == kKeyEnter || key == '+' || IsDigit(key);
    case KeyFilter::Text:
      // Text entries take any key below 0x7F.
      return static_cast<unsigned char>(key) < 0x7F;
    case KeyFilter::Clock:
      return key == kKeyBackspace || key == kKeyEnter || IsDigit(key) || key == '-' || key == ':' ||
             key == ' ';
  }
  return false;
}

bool HasEntryRule(std::string_view control) {
  return FilterOf(control) != KeyFilter::None || MaxLength(control) > 0;
}

EntryVerdict EntryChange(std::string_view control, std::string_view before,
                         std::string_view after) {
  // The verdict comes from JudgeChange, given this control's length limit and key test.
  return JudgeChange(
      before, after, MaxLength(control),
      [control](char key, std::string_view around) { return KeyAccepted(control, key, around); });
}

std::string EntryRefusal(std::string_view control, EntryVerdict verdict, int lang) {
  // A too-long verdict names the limit; any other refusal names what the filter takes, and an
  // unfiltered control gets an empty text.
  if (verdict == EntryVerdict::TooLong) return EntryTooLongText(MaxLength(control), lang);
  switch (FilterOf(control)) {
    case KeyFilter::Digits:
      return EntryTakes(EntryKind::Digits).Str(lang);
    case KeyFilter::Decimal:
      return EntryTakes(EntryKind::Decimal).Str(lang);
    case KeyFilter::Text:
      return EntryTakes(EntryKind::Ascii).Str(lang);
    case KeyFilter::Clock:
      return EntryTakes(EntryKind::DateTime).Str(lang);
    case KeyFilter::None:
      break;
  }
  return {};
}

std::string TypeInto(std::string_view control, std::string_view typed) {
  const int limit = MaxLength(control);
  std::string text;
  for (char c : typed) {
    // Keys are replayed against the text built so far, just as typing would be checked; for
    // example, Digits on "1a2", then Backspace, then "3" gives "13".
    if (!KeyAccepted(control, c, text)) continue;
    if (c == kKeyEnter) continue;
    if (c == kKeyBackspace) {
      if (!text.empty()) text.pop_back();
      continue;
    }
    // Keys beyond the limit are skipped, but a later backspace still shortens the text.
    if (limit > 0 && static_cast<int>(text.size()) >= limit) continue;
    text.push_back(c);
  }
  return text;
}

std::string_view HintLabelOf(std::string_view control) {
  const EntryAid* a = FindAid(control);
  return a != nullptr ? a->label : std::string_view{};
}

std::pair<int, int> OutputVoltRange(const SettingImageT& image) {
  const int rated = image[327];
  // The allowed output voltage is register 327 ±10, never below 0, so 220 gives 210..230.
  return {std::max(0, rated - 10), rated + 10};
}

std::optional<std::string> EntryHint(std::string_view control, const SettingImageT& image,
                                     int upsType, int lang) {
  if (control == ctl::EditOutV) {
    const auto [low, high] = OutputVoltRange(image);
    return HintText[kHintRange].Str(lang) + std::to_string(low) + "-" + std::to_string(high) +
           "V";
  }
  // Type 8 gets its own deep-discharge hint in place of the table's.
  if (control == ctl::EditDeepDischgTime && upsType == 8) return DeepDischargeHintType8.Str(lang);
  const EntryAid* a = FindAid(control);
  if (a == nullptr || a->hint < 0) return std::nullopt;
  return HintText[static_cast<std::size_t>(a->hint)].Str(lang);
}

void EntryEnter(UiModel& ui, std::string_view control, const SettingImageT& image, int upsType,
                int lang) {
  // On type 6 the module capacity entry gets the VA tooltip, and EntryLeave clears it again.
  if (control == ctl::EditUseModCap && upsType == 6) ui[ctl::EditUseModCap].hint = kUnitVaTip;
  const std::optional<std::string> hint = EntryHint(control, image, upsType, lang);
  // The label is changed only when a hint exists; otherwise its old caption stays.
  if (hint) ui[HintLabelOf(control)].caption = *hint;
}

void EntryLeave(UiModel& ui, std::string_view control, const SettingImageT& image) {
  if (control == ctl::EditUseModCap && !ui.Get(ctl::EditUseModCap).hint.empty())
    ui[ctl::EditUseModCap].hint.clear();
  const std::string_view label = HintLabelOf(control);
  // The system-code label is emptied, while the other labels get a single space.
  if (!label.empty()) ui[label].caption = label == kCode ? "" : " ";
  if (control == ctl::EditOutV) {
    const auto [low, high] = OutputVoltRange(image);
    const std::optional<int> v = ParseInt(ui.Get(ctl::EditOutV).caption);
    // A number is clamped into the range, so 250 with rated 220 becomes 230; text that is not a
    // number returns to register 304's value.
    const std::string clamped =
        v ? std::to_string(std::clamp(*v, low, high)) : IntegerText(image[304]);
    // The caption is written only when it differs.
    if (ui.Get(ctl::EditOutV).caption != clamped) ui[ctl::EditOutV].caption = clamped;
  }
}

void SetEntryTooltips(UiModel& ui) {
  for (std::string_view name : kMaxSwitchesOff) ui[name].hint = kMaxSwitchesOffTip;
}

void PowerOnPasswordRows(UiModel& ui, const SettingImageT& image) {
  // Register 371 equal to 1 disables both password rows.
  const bool enabled = image[371] != 1;
  ui[ctl::ComboBoxSdEnable].enabled = enabled;
  ui[ctl::EditSdDays].enabled = enabled;
}

void SpeedButtonTimeClick(UiModel& ui, const ClockValue& now) {
  const std::string text = PickerText(now);
  ui[ctl::DateTimePickerDataNew].caption = text;
  ui[ctl::DateTimePickerTimeNew].caption = text;
}

void DatePickerDataChange(UiModel& ui) {
  const std::string& text = ui.Get(ctl::DateTimePickerDataNew).caption;
  // Only a whole date is a change of the picker: while a date is being typed ("2", "20", ...)
  // its year is not one yet.
  if (!WholeDate(text)) return;
  const std::optional<int> year = ParseInt(std::string_view(text).substr(0, 4));
  if (!year || (*year >= 2000 && *year <= 2099)) return;
  // A whole date outside 2000..2099 keeps its month and day and takes year 2000: 1999-05-01
  // becomes 2000-05-01.
  ui[ctl::DateTimePickerDataNew].caption = "2000" + text.substr(4);
}

int ScrollWheel(UiModel& ui, std::string_view scrollBox, int steps, int maxPosition) {
  const int now = ui.Get(scrollBox).position;
  // Each wheel step moves kWheelStepPixels, and the position stays within 0..maxPosition, with a
  // negative maximum treated as 0.
  const int next = std::clamp(now + steps * kWheelStepPixels, 0, std::max(0, maxPosition));
  // The position is stored only on a change, but the clamped value is returned either way.
  if (next != now) ui[scrollBox].position = next;
  return next;
}

}  // namespace vixa
