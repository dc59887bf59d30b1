/*
 * Turns what the user set on one settings page into a list of register writes, checks that list,
 * and starts it on the link. SetClick and SetClickRefusal both go through BuildAndCheck. That
 * function runs one page builder over the UiModel controls and the last-read SettingImage, copies
 * the requested values into SettingEditImage, then runs that page's range checks. Throughout, a
 * list with no selection keeps its field as last read, and the first text that does not convert
 * stops the build and becomes the refusal message. After a write, RegisterCaption and
 * NotTakenMessage name the registers the unit did not take.
 */
#include "settings/settings_write.h"

#include <algorithm>
#include <initializer_list>

#include "link/comm_state.h"
#include "model/controls/settings_controls.h"
#include "settings/calibration.h"
#include "settings/setting_values.h"
#include "settings/settings_map.h"
#include "texts/hint_texts.h"
#include "texts/write_texts.h"

namespace vixa {

// Accepts an optional sign followed by one or more digits and nothing else, so "", "+" and " 5"
// give nullopt. The magnitude may reach 2147483647, or 2147483648 with a minus, so any result fits
// a 32-bit int. The check runs after each digit, so v cannot overflow long long.
std::optional<long long> IntegerOfText(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
    if (v > 0x7FFFFFFFLL + (negative ? 1 : 0)) return std::nullopt;
  }
  return negative ? -v : v;
}

namespace {

bool On(const UiModel& ui, std::string_view name) { return ui.Get(name).enabled; }

int Index(const UiModel& ui, std::string_view combo) {
  const Control& c = ui.Get(combo);
  // An index past the items, or no selection at all, reads as -1, which the callers take as
  // "nothing chosen".
  return c.itemIndex >= 0 && c.itemIndex < static_cast<int>(c.items.size()) ? c.itemIndex : -1;
}

std::string Text(const UiModel& ui, std::string_view name) { return ui.Get(name).SelectedText(); }


// Puts each list's index into its field; a list without selection keeps the field as last read.
std::uint16_t PackedWord(const UiModel& ui, int reg, std::uint16_t lastRead,
                         std::initializer_list<std::string_view> combos) {
  // Starts from the last-read word, so bits no list owns, and fields whose list has no selection,
  // go back unchanged. A row with low 3 and width 3 has mask 0x38, and index 2 puts 0x10 there.
  // The shifted index is masked, so it cannot spill into a neighbouring field, and rows of another
  // register are skipped.
  std::uint32_t word = lastRead;
  for (std::string_view combo : combos) {
    const SettingRow* row = FindSettingRow(combo);
    const std::uint32_t mask = ((1u << row->width) - 1u) << row->low;
    const int index = Index(ui, combo);
    if (index < 0 || row->reg != reg) continue;
    word = (word & ~mask) | ((static_cast<std::uint32_t>(index) << row->low) & mask);
  }
  return static_cast<std::uint16_t>(word);
}

bool AnyOn(const UiModel& ui, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view n) { return On(ui, n); });
}

// Bit b follows the checked state of boxes[b], whether the box is enabled or not, so the whole
// register is rebuilt from the page.
std::uint16_t BitGroup(const UiModel& ui, const BitBoxes& boxes) {
  std::uint16_t word = 0;
  for (int bit = 0; bit < 16; ++bit)
    if (ui.Get(boxes[static_cast<std::size_t>(bit)]).checked)
      word = static_cast<std::uint16_t>(word | (1u << bit));
  return word;
}

// The text padded with spaces to `chars` characters, two per register, first one high.
void AddText(WriteBuild& b, int firstReg, std::string text, std::size_t chars) {
  // Longer text is cut and shorter text padded, so exactly chars / 2 registers are written; the
  // callers pass 10 and 16. For "AB" padded to 4, firstReg gets 0x4142 and firstReg + 1 gets
  // 0x2020.
  text.resize(chars, ' ');
  for (std::size_t i = 0; i < chars; i += 2) {
    const auto hi = static_cast<std::uint8_t>(text[i]);
    const auto lo = static_cast<std::uint8_t>(text[i + 1]);
    b.Add(firstReg + static_cast<int>(i / 2), hi * 256 + lo);
  }
}

// Two BCD digits from the last two decimal digits: 59 gives 5 * 16 + 9 = 0x59.
int Bcd(int v) { return (v / 10 % 10) * 16 + v % 10; }

// "yyyy-MM-dd" at the start of the date picker's text, "hh:mm:ss" as its last word in the
// time picker's.
bool ParseClock(const std::string& date, const std::string& time, ClockValue& c) {
  auto number = [](std::string_view s, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > s.size()) return false;
    const std::optional<long long> v = IntegerOfText(s.substr(pos, len));
    if (!v || *v < 0) return false;
    out = static_cast<int>(*v);
    return true;
  };
  // Only the last space-separated word of the time text is parsed; without a space the whole text
  // is used.
  const std::size_t space = time.rfind(' ');
  const std::string_view t =
      space == std::string::npos ? std::string_view(time) : std::string_view(time).substr(space + 1);
  // Fixed positions: the date needs dashes at 4 and 7, the time colons at 2 and 5. Characters
  // after the tenth of the date are ignored.
  return date.size() >= 10 && date[4] == '-' && date[7] == '-' && number(date, 0, 4, c.year) &&
         number(date, 5, 2, c.month) && number(date, 8, 2, c.day) && t.size() >= 8 &&
         t[2] == ':' && t[5] == ':' && number(t, 0, 2, c.hour) && number(t, 3, 2, c.minute) &&
         number(t, 6, 2, c.second);
}

bool IsOneOf(int reg, std::initializer_list<int> regs) {
  return std::find(regs.begin(), regs.end(), reg) != regs.end();
}

// An integer edit of the system or battery page: HintText 11 when it does not convert.
bool AddInteger(WriteBuild& b, int reg, const std::string& text) {
  // Empty or non-numeric text sets the generic hint rather than a conversion failure, so the
  // refusal does not quote the text.
  const std::optional<long long> v = IntegerOfText(text);
  if (!v) {
    b.hint = kHintNoData;
    return false;
  }
  b.Add(reg, *v);
  return true;
}

bool AddScaled(WriteBuild& b, int reg, const std::string& text, int n) {
  // The decimal text is scaled first; with n = 1 the Tenths rows 305, 306 and 307 are sent in
  // tenths.
  return AddInteger(b, reg, DecimalToScaledText(text, n));
}

// A list whose item text is the value: kept as last read without a selection.
void AddByItem(WriteBuild& b, int reg, const UiModel& ui, std::string_view combo,
               const SettingImageT& image, int scale) {
  // With no selection and nothing typed, the last-read value is resent. Otherwise the text
  // converts as is for scale 0, or times 100 for scale 2. A failure is recorded through
  // FailConversion, so callers must test b.conversionFailed afterwards.
  const std::string text = Text(ui, combo);
  if (Index(ui, combo) < 0 && text.empty()) {
    b.Add(reg, image[reg]);
    return;
  }
  const std::optional<long long> v =
      IntegerOfText(scale == 0 ? text : DecimalToScaledText(text, scale));
  if (!v) {
    b.FailConversion(text);
    return;
  }
  b.Add(reg, *v);
}

}  // namespace

WriteBuild RateSettingList(const UiModel& ui, const SettingImageT& image,
                           const SettingsContext& ctx) {
  WriteBuild b;
  for (const SettingRow& row : SettingRows) {
    // Keeps only rated-group rows with tags 321..335. The register written is controlTag, which
    // equals row.reg for these rows.
    if (row.group != ctl::GroupBoxRateSet || row.controlTag < 321 || row.controlTag > 335)
      continue;
    if (!On(ui, row.control)) continue;
    // A list with items but neither a selection nor typed text resends the last-read value. A
    // plain edit has no items, so an empty edit falls through, fails conversion and ends the
    // build.
    if (Index(ui, row.control) < 0 && ui.Get(row.control).items.size() > 0 &&
        Text(ui, row.control).empty()) {
      b.Add(row.reg, image[row.reg]);
      continue;
    }
    const std::string text = Text(ui, row.control);
    const std::optional<long long> v = IntegerOfText(text);
    if (!v) {
      b.FailConversion(text);
      return b;
    }
    b.Add(row.controlTag, *v);
  }
  // Both system-code registers are always rebuilt from their check boxes after the table rows.
  b.Add(329, BitGroup(ui, SysCode1Boxes));
  b.Add(330, BitGroup(ui, SysCode2Boxes));
  if (On(ui, ctl::EditUPSModeNew)) {
    const std::string text = Text(ui, ctl::EditUPSModeNew);
    const std::optional<long long> v = IntegerOfText(text);
    if (!v) {
      b.FailConversion(text);
      return b;
    }
    // Only bits 0..9 come from the edit. A mode of 0 while ctx.titleIndex is 2 keeps the last-read
    // low bits instead.
    int mode = static_cast<int>(*v & 0x3FF);
    if (mode == 0 && ctx.titleIndex == 2) mode = image[331] & 0x3FF;
    // Bits 10..15 are not on the page: they stay as last read.
    b.Add(331, (image[331] & 0xFC00) | mode);
  }
  if (On(ui, ctl::EditUPSTypeNew)) AddText(b, 427, Text(ui, ctl::EditUPSTypeNew), 10);
  if (On(ui, ctl::EditCompanyNameNew)) AddText(b, 432, Text(ui, ctl::EditCompanyNameNew), 16);
  return b;
}

WriteBuild SystemSettingList(const UiModel& ui, const SettingImageT& image,
                             const SettingsContext& ctx) {
  WriteBuild b;
  // The list index selects from the per-type mode values; an index outside them resends the
  // last-read 301.
  if (On(ui, ctl::ComboBoxMode)) {
    const std::vector<std::uint16_t> values = ModeValues(ctx.upsType, ctx.customerIndex);
    const int index = Index(ui, ctl::ComboBoxMode);
    b.Add(301, index >= 0 && index < static_cast<int>(values.size())
                   ? values[static_cast<std::size_t>(index)]
                   : image[301]);
  }
  for (const SettingRow& row : SettingRows) {
    if (row.group != ctl::GroupBoxSeverSet || !On(ui, row.control)) continue;
    const std::string text = Text(ui, row.control);
    bool ok = true;
    // Registers without a branch here (301, 371..376 and 424) pass with ok true; all except 301
    // are written after the loop, and 301 is written before it.
    if (IsOneOf(row.reg, {302, 303, 333, 441})) {
      AddByItem(b, row.reg, ui, row.control, image, 0);
      ok = !b.conversionFailed;
    } else if (IsOneOf(row.reg, {304, 388, 421, 422, 423, 440, 442})) {
      ok = AddInteger(b, row.reg, text);
    } else if (IsOneOf(row.reg, {305, 306})) {
      ok = AddScaled(b, row.reg, text, 1);
    } else if (row.reg == 308 && text.size() == 7) {
      ok = AddInteger(b, 308, text.substr(0, 4)) && AddInteger(b, 309, text.substr(4));
    }
    if (!ok) return b;
  }
  if (On(ui, ctl::ComboBoxSdEnable)) {
    const int index = Index(ui, ctl::ComboBoxSdEnable);
    b.Add(371, index >= 0 ? index : image[371]);
  }
  if (On(ui, ctl::EditSdDays)) {
    const std::string text = Text(ui, ctl::EditSdDays);
    if (!AddInteger(b, 372, text.empty() ? "0" : text)) return b;
  }
  if (On(ui, ctl::ComboBoxBklTime)) {
    const int index = Index(ui, ctl::ComboBoxBklTime);
    // The first backlight item always sends 0, whatever its text; other items send their text as
    // the number.
    if (index == 0) {
      b.Add(373, 0);
    } else {
      AddByItem(b, 373, ui, ctl::ComboBoxBklTime, image, 0);
      if (b.conversionFailed) return b;
    }
  }
  if (On(ui, ctl::ComboBoxModRedundant)) {
    AddByItem(b, 374, ui, ctl::ComboBoxModRedundant, image, 0);
    if (b.conversionFailed) return b;
  }
  // The seven fields of 375 go out as one word when any of their lists is enabled. PackedWord
  // takes every listed selection, enabled or not.
  const std::initializer_list<std::string_view> r375 = {ctl::ComboBoxBypVoltUpLmt,   ctl::ComboBoxBypVoltDnLmt,
                     ctl::ComboBoxBypFreqRange,   ctl::ComboBoxBattTxRecDly,
                     ctl::ComboBoxEodEndSysStart, ctl::ComboBoxAgingCurr,
                     ctl::ComboBoxFan3Level};
  if (AnyOn(ui, r375)) b.Add(375, PackedWord(ui, 375, image[375], r375));
  const std::initializer_list<std::string_view> r376 = {ctl::ComboBoxAllowLostPhsWork,
                     ctl::ComboBoxDeltaTmpErrRange,
                     ctl::ComboBoxFanFaultOff,
                     ctl::ComboBoxMotorMode,
                     ctl::ComboBoxFreqTransMode,
                     ctl::ComboBoxBypBackfeedProtectEnable,
                     ctl::ComboBoxOverVoltFastCheck,
                     ctl::ComboBoxChgFailAlmEn,
                     ctl::ComboBoxOpShortTxBypEn,
                     ctl::ComboBoxGenInChgOff,
                     ctl::ComboBoxMainFBDetEn,
                     ctl::ComboBoxInvCtrWay,
                     ctl::ComboBoxGenInExtChgrModEn};
  // Bit 8 has no list and is always written as 0.
  if (AnyOn(ui, r376)) b.Add(376, PackedWord(ui, 376, image[376] & 0xFEFF, r376));
  // Either picker being enabled sends all three clock registers, each holding two BCD bytes with
  // the high byte first. Seconds 30 with minute 59 give 0x3059 on 424, and only the year's last
  // two digits are sent.
  if (AnyOn(ui, {ctl::DateTimePickerDataNew, ctl::DateTimePickerTimeNew})) {
    ClockValue c;
    if (!ParseClock(Text(ui, ctl::DateTimePickerDataNew), Text(ui, ctl::DateTimePickerTimeNew),
                    c)) {
      b.FailConversion(Text(ui, ctl::DateTimePickerDataNew) + " " +
                           Text(ui, ctl::DateTimePickerTimeNew));
      return b;
    }
    b.Add(424, Bcd(c.second) * 256 + Bcd(c.minute));
    b.Add(425, Bcd(c.hour) * 256 + Bcd(c.day));
    b.Add(426, Bcd(c.month) * 256 + Bcd(c.year % 100));
  }
  return b;
}

WriteBuild BatterySettingList(const UiModel& ui, const SettingImageT& image,
                              const SettingsContext& ctx) {
  WriteBuild b;
  for (const SettingRow& row : SettingRows) {
    // Registers 385 and 386 each pack two rows and are built after the loop, so their rows are
    // skipped here.
    if (row.group != ctl::GroupBoxBattSet || row.reg == 385 || row.reg == 386) continue;
    if (!On(ui, row.control)) continue;
    const std::string text = Text(ui, row.control);
    bool ok = true;
    if (row.reg == 311) {
      AddByItem(b, 311, ui, row.control, image, 0);
    } else if (IsOneOf(row.reg, {313, 314, 315, 316, 332})) {
      AddByItem(b, row.reg, ui, row.control, image, 2);
    } else if (row.reg == 317) {
      if (ctx.upsType >= 5 && ctx.upsType <= 8) {
        // The items are amperes with one decimal; the unit takes amperes x 100.
        if (Index(ui, row.control) < 0 && text.empty()) {
          b.Add(317, image[317]);
        } else {
          // Appending "0" multiplies the scaled text by ten, so a scaled "25" is sent as 250.
          const std::optional<long long> v = IntegerOfText(DecimalToScaledText(text, 1) + "0");
          if (v) b.Add(317, *v);
          else b.FailConversion(text);
        }
      } else {
        AddByItem(b, 317, ui, row.control, image, 0);
      }
    } else if (row.reg == 307) {
      ok = AddScaled(b, 307, text, 1);
    } else {
      ok = AddInteger(b, row.reg, text);
    }
    // AddByItem reports only through conversionFailed, so both flags are tested before the next
    // row.
    if (!ok || b.conversionFailed) return b;
  }
  if (AnyOn(ui, {ctl::EditBattOvTmpNew, ctl::EditBattAmbientOvTmpNew})) {
    // Both edits are read even when only one is enabled, and either being empty refuses the click.
    // The ambient value is the high byte: ambient 45 with battery 50 gives 45 * 256 + 50 = 11570.
    const std::optional<long long> ambient = IntegerOfText(Text(ui, ctl::EditBattAmbientOvTmpNew));
    const std::optional<long long> battery = IntegerOfText(Text(ui, ctl::EditBattOvTmpNew));
    if (!ambient || !battery) {
      b.hint = kHintNoData;
      return b;
    }
    b.Add(385, *ambient * 256 + *battery);
  }
  if (AnyOn(ui, {ctl::ComboBoxBattType, ctl::ComboBoxBattLmtChgCurrent})) {
    const int type = Index(ui, ctl::ComboBoxBattType);
    const int limit = Index(ui, ctl::ComboBoxBattLmtChgCurrent);
    // Either list without selection keeps its field as last read.
    const int typeField = type >= 0 ? type : Field(image[386], 0, 3);
    const int limitField = limit >= 0 ? limit + 1 : Field(image[386], 3, 5);
    // Type goes in bits 0..2 and the limit in bits 3..7 as index + 1. Type index 2 with limit
    // index 4 gives 2 + 8 * 5 = 42, and bits 8..15 are sent as 0.
    b.Add(386, typeField + 8 * limitField);
  }
  return b;
}

WriteBuild CfgCodeList(const UiModel& ui, const SettingImageT& image) {
  WriteBuild b;
  // Both user-configuration registers are sent on every click; fields of 370 without a list keep
  // their last-read bits.
  b.Add(369, BitGroup(ui, CfgCodeBoxes));
  b.Add(370, PackedWord(ui, 370, image[370],
                        {ctl::ComboBoxDormancyLoadLevel, ctl::ComboBoxRotationPrt,
                         ctl::ComboBoxGenInChgCurrLevel, ctl::ComboBoxAmbOvTmpShutdown}));
  return b;
}

WriteBuild DryContactList(const UiModel& ui, const SettingImageT& image) {
  WriteBuild b;
  for (int reg = 377; reg <= 380; ++reg) {
    // Every one of 377..380 is sent on each click, starting from its last-read word. Each contact
    // owns the byte at bit 0 or bit 8.
    std::uint16_t word = image[reg];
    for (const SettingRow& row : SettingRows) {
      if (row.group != ctl::GroupBoxDryContact || row.reg != reg) continue;
      const int index = Index(ui, row.control);
      if (index < 0) continue;  // no selection: the byte stays as last read
      const std::uint16_t mask = static_cast<std::uint16_t>(0xFF << row.low);
      // Index 3 at low 8 replaces bits 8..15 with 0x03 and leaves the low byte as it was.
      word = static_cast<std::uint16_t>((word & ~mask) | ((index & 0xFF) << row.low));
    }
    b.Add(reg, word);
  }
  return b;
}

namespace {

// The value the checks look at: the number typed for the last entry of the register, else the
// register's SettingEditImage value.
long long CheckedValue(const WriteBuild& b, const Images& img, int reg) {
  // b.typed runs parallel to b.list, so the last entry for reg wins. With no entry,
  // SettingEditImage supplies the value.
  for (std::size_t i = b.list.size(); i-- > 0;)
    if (b.list[i].reg == reg) return b.typed[i];
  return img.SettingEditImage[reg];
}

struct RangeCheck {
  std::string_view control;
  int reg;
  long long low, high;
};

// Checks run in the order given, and the first value outside [low, high] returns kHintCheckValue;
// -1 means every check passed. A disabled control skips its check, while an empty control name
// always checks.
int FirstFailing(const UiModel& ui, const WriteBuild& b, const Images& img,
                 std::initializer_list<RangeCheck> checks) {
  for (const RangeCheck& c : checks) {
    if (!c.control.empty() && !On(ui, c.control)) continue;
    const long long v = CheckedValue(b, img, c.reg);
    if (v < c.low || v > c.high) return kHintCheckValue;
  }
  return -1;
}

}  // namespace

int CheckSystemValues(const UiModel& ui, const WriteBuild& b, const Images& img) {
  // The output voltage range follows the last-read 327, not a value typed on the rated page: 327 =
  // 220 allows 210 .. 230.
  const long long rated = img.SettingImage[327];
  // The unit ID is bounded only above, by the count in 302 minus one (typed in this build if
  // present): a count of 3 allows IDs up to 2.
  return FirstFailing(
      ui, b, img,
      {{ctl::EditOutV, 304, rated - 10, rated + 10},
       {ctl::EditFreq1, 305, 1, 50},
       {ctl::EditFreq2, 306, 5, 50},
       {ctl::EditSdDays, 372, 0, 999},
       {ctl::ComboBoxID, 303, 0x80000000LL * -1, CheckedValue(b, img, 302) - 1},
       {ctl::EditBypFanRunTimeNew, 421, 1000, 60000},
       {ctl::EditModFanRunTimeNew, 422, 1000, 60000},
       {ctl::EditModCapacitorRunTimeNew, 423, 1000, 60000},
       {ctl::EditLogoShowTimeNew, 440, 0, 60}});
}

int CheckBatteryValues(const UiModel& ui, const WriteBuild& b, const Images& img,
                       int upsType) {
  if (On(ui, ctl::EditBattAhNew)) {
    const int r = FirstFailing(ui, b, img, {{ctl::EditBattAhNew, 312, 1, 30000}});
    if (r >= 0) return r;
  }
  if (upsType != 8) {
    // Register 307 is checked on every type but 8, even while its edit is disabled.
    const int r = FirstFailing(ui, b, img, {{"", 307, 0, 50}});
    if (r >= 0) return r;
  }
  const int r = FirstFailing(ui, b, img,
                             {{ctl::EditBoostLmt, 318, 1, 48},
                              {ctl::EditBoostPrd, 319, 720, 30000},
                              {ctl::EditDischgPrd, 320, 720, 30000}});
  if (r >= 0) return r;
  // The deep-discharge range depends on the type: 10 .. 60 on type 8, 1 .. 300 on 5..7, and no
  // check otherwise.
  if (upsType == 8) {
    const int d = FirstFailing(ui, b, img, {{ctl::EditDeepDischgTime, 381, 10, 60}});
    if (d >= 0) return d;
  } else if (upsType >= 5 && upsType <= 7) {
    const int d = FirstFailing(ui, b, img, {{ctl::EditDeepDischgTime, 381, 1, 300}});
    if (d >= 0) return d;
  }
  return FirstFailing(ui, b, img,
                      {{ctl::EditNoBattDetPrd, 382, 5, 3000},
                       {ctl::EditNoBattDetOffTime, 383, 1, 5},
                       {ctl::EditBattRunTimeNew, 384, 0, 3000},
                       {ctl::EditStandbyTimeNew, 387, 0, 6000},
                       {ctl::EditChgModCurrLimitNew, 389, 0, 99}});
}

namespace {

// Builds the list of `page` from the controls and runs the page's checks against `img`, whose
// SettingEditImage takes the requested values. Returns the message that refuses the click, or
// empty when the list may be sent.
std::string BuildAndCheck(SetPage page, const UiModel& ui, Images& img, const SettingsContext& ctx,
                          WriteBuild& b) {
  switch (page) {
    case SetPage::Rated:
      b = RateSettingList(ui, img.SettingImage, ctx);
      break;
    case SetPage::System:
      b = SystemSettingList(ui, img.SettingImage, ctx);
      break;
    case SetPage::Battery:
      b = BatterySettingList(ui, img.SettingImage, ctx);
      break;
    case SetPage::UserConfig:
      b = CfgCodeList(ui, img.SettingImage);
      break;
    case SetPage::DryContact:
      b = DryContactList(ui, img.SettingImage);
      break;
  }
  // A hint outranks a conversion failure; a failed text is quoted after the localized not-a-number
  // text.
  if (b.hint >= 0) return HintText[b.hint].Str(ctx.language);
  if (b.conversionFailed) return NotANumberText.Str(ctx.language) + " \"" + b.badText + "\"";
  for (const WriteEntry& e : b.list)
    if (SettingImageT::Contains(e.reg)) img.SettingEditImage[e.reg] = e.value;
  int check = -1;
  if (page == SetPage::System) check = CheckSystemValues(ui, b, img);
  if (page == SetPage::Battery) check = CheckBatteryValues(ui, b, img, ctx.upsType);
  return check >= 0 ? HintText[check].Str(ctx.language) : std::string();
}

}  // namespace

SetClickEnd SetClick(SetPage page, AppState& s, MonitorLink& link, const SettingsContext& ctx) {
  // The Set buttons are enabled only while the link polls; another activity holds the port.
  if (!IsPollingState(link.Sched().CommState())) return SetClickEnd::Busy;
  // Only the dry-contact page tests the port here. For other pages a closed port shows up as
  // StartWriteList returning false, which is reported as PortClosed.
  if (page == SetPage::DryContact && !s.PortOpen()) return SetClickEnd::PortClosed;
  WriteBuild b;
  const std::string refusal = BuildAndCheck(page, s.ui, s.img, ctx, b);
  if (!refusal.empty()) {
    s.ui.ShowMessage(refusal);
    return SetClickEnd::Refused;
  }
  return link.StartWriteList(b.list) ? SetClickEnd::Started : SetClickEnd::PortClosed;
}

std::string SetClickRefusal(SetPage page, const AppState& s, const SettingsContext& ctx) {
  // Works on a copy of the images, so asking why a click would be refused leaves s.img unchanged.
  Images img = s.img;
  WriteBuild b;
  return BuildAndCheck(page, s.ui, img, ctx, b);
}

std::string RegisterCaption(const UiModel& ui, int reg) {
  for (const SettingRow& row : SettingRows) {
    // Sets how many registers a row covers: 427 covers five and 432 covers eight, the serial
    // number two, the clock three, and any other row one. Register 429 thus gets the caption of
    // the 427 row.
    const int span = row.shown == Shown::Text ? (row.reg == 427 ? 5 : 8)
                     : row.shown == Shown::SerialNumber ? 2
                     : row.shown == Shown::Clock        ? 3
                                                        : 1;
    if (reg < row.reg || reg >= row.reg + span) continue;
    std::string caption = ui.Get(row.label).caption;
    // Trailing colons and spaces are dropped. A row whose caption ends up empty is passed over, so
    // a later row covering reg may supply the name.
    while (!caption.empty() && (caption.back() == ':' || caption.back() == ' '))
      caption.pop_back();
    if (!caption.empty()) return caption;
  }
  // A calibration register is named by its row's caption as the page shows it.
  if (const CalibRow* row = CalibRowByReg(reg)) {
    const std::string& caption = ui.Get(row->label).caption;
    if (!caption.empty()) return caption;
  }
  return "Register " + std::to_string(reg);
}

std::string NotTakenMessage(const UiModel& ui, const WriteBatchResult& result, int lang) {
  // Returns empty text when every write was taken. Otherwise each failed register adds a line with
  // its caption, number and requested value, a no-echo word if there was no echo, and either the
  // read-back value or the not-read word.
  const std::vector<WriteOutcome> failed = result.Failed();
  if (failed.empty()) return {};
  std::string text = WriteNotTakenTitle.Str(lang);
  for (const WriteOutcome& o : failed) {
    text += "\n" + RegisterCaption(ui, o.reg) + " (" + std::to_string(o.reg) + "): " +
            WriteRequestedWord.Str(lang) + " " + std::to_string(o.requested) + ", ";
    if (o.result == WriteResult::NoEcho) text += WriteNoEchoWord.Str(lang) + ", ";
    if (!o.readBackKnown)
      text += WriteNotReadWord.Str(lang);
    else
      text += WriteReadBackWord.Str(lang) + " " + std::to_string(o.readBack);
  }
  return text;
}

}  // namespace vixa
