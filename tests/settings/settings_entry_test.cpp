/*
 * Checks how settings entries judge input and show their aids. TypeInto feeds characters one at a
 * time through a control's key filter and length limit, while KeyAccepted judges a single key
 * against the current text. EntryChange judges a whole before-to-after change, and EntryRefusal
 * words that verdict in a given language. The EntryAids fixture pairs a UiModel of the main window
 * with a register image. It drives EntryEnter, EntryLeave and the page handlers on that pair,
 * checking hint captions, voltage clamping, tooltips, enabled rows, the clock pickers and
 * scrolling.
 */
#include "settings/settings_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/controls/main_window_controls.h"
#include "model/controls/settings_controls.h"
#include "texts/hint_texts.h"

namespace vixa {
namespace {

struct TypeCase {
  std::string_view control;
  std::string_view typed;  // "\b" is backspace, "\r" Enter
  std::string_view holds;
};

// TypeInto keeps the keys the length allows and drops the rest, so "2345" on a three-digit entry
// holds "234". Backspace removes the last kept character ("23\b45" holds "245"), and Enter adds
// nothing. A decimal entry refuses a second separator of either kind, but once backspace removes
// one, a new one is taken. Both UTF-8 bytes of the accented letter are above 0x7F and are dropped.
// "65537" is kept because only the length is checked.
TEST(SettingsEntry, TypingKeepsOnlyWhatTheFilterAndLengthAllow) {
  const TypeCase cases[] = {
      // Digits only, three characters.
      {ctl::EditOutV, "231", "231"},
      {ctl::EditOutV, "2a3-1", "231"},
      {ctl::EditOutV, "2345", "234"},
      {ctl::EditOutV, "23\b45", "245"},
      {ctl::EditOutV, "22.5", "225"},
      {ctl::EditOutV, "22\r0", "220"},
      // Serial number: seven digits.
      {ctl::Edit4, "01234567", "0123456"},
      // Decimal: one separator, "+" passes, letters and "-" do not.
      {ctl::EditFreq1, "0.5", "0.5"},
      {ctl::EditFreq1, "1.2.3", "1.2"},
      {ctl::EditFreq1, "1,.5", "1,5"},
      {ctl::EditFreq2, "+5x", "+5"},
      {ctl::EditTempComp, "-1.5", "1.5"},
      {ctl::EditTempComp, "1.\b.5", "1.5"},
      // Text: ASCII below 0x7F, the field's length.
      {ctl::EditUPSTypeNew, "UPS-10kVA model", "UPS-10kVA "},
      {ctl::EditUPSTypeNew, "A\x7F" "B", "AB"},
      {ctl::EditCompanyNameNew, "Caf\xC3\xA9 Power", "Caf Power"},
      {ctl::EditCompanyNameNew, "0123456789ABCDEFGH", "0123456789ABCDE"},
      // The other limits.
      {ctl::EditBattAhNew, "65537", "65537"},
      {ctl::EditBattAhNew, "123456", "12345"},
      {ctl::EditLogoShowTimeNew, "600", "60"},
      {ctl::EditNoBattDetOffTime, "35", "3"},
      {ctl::EditUPSModeNew, "10234", "1023"},
      {ctl::EditUseCabCap, "1000", "100"},
      {ctl::EditUseModCap, "12345", "1234"},
      {ctl::EditChgModCurrLimitNew, "1x99", "19"},
      // An entry without aids takes everything.
      {ctl::EditSysTimeOld, "ab.c", "ab.c"},
  };
  for (const TypeCase& c : cases)
    EXPECT_EQ(TypeInto(c.control, c.typed), c.holds) << c.control << " typed " << c.typed;
}

// What the user puts into an entry (a key over a selection, a paste, a drop) is judged whole:
// the entry's filter on every character put in and its length limit; a refused change names
// what the entry takes.
TEST(SettingsEntry, ChangesAreTakenOrRefusedWhole) {
  using V = EntryVerdict;
  // Unlike TypeInto, EntryChange never cuts: "12345" pasted into a three-digit entry is TooLong as
  // a whole. The result need not extend the old text, since a selection may be replaced, and an
  // empty result is taken. Separators are counted in the result, so "1,2." is refused. The clock
  // pickers take a partly typed "2", refuse '/', and call a 20-character text TooLong.
  const struct {
    std::string_view control, before, after;
    V verdict;
  } cases[] = {
      // Select-all and a key replace the text; the old "5" is not kept in front.
      {ctl::EditOutV, "5", "8", V::Taken},
      {ctl::EditOutV, "230", "228", V::Taken},
      {ctl::EditOutV, "230", "23x0", V::RefusedCharacter},
      {ctl::EditOutV, "", "22O", V::RefusedCharacter},  // a paste with a letter O
      {ctl::EditOutV, "230", "2304", V::TooLong},
      {ctl::EditOutV, "", "12345", V::TooLong},  // a long paste is refused, not cut to "123"
      {ctl::EditOutV, "230", "20", V::Taken},
      {ctl::EditOutV, "230", "", V::Taken},
      // Decimal: one separator in the text that results.
      {ctl::EditFreq1, "0.5", "1.2", V::Taken},
      {ctl::EditFreq1, "1.", "1..", V::RefusedCharacter},
      {ctl::EditFreq1, "5.0", "5,", V::Taken},  // the selected ".0" is gone
      {ctl::EditFreq1, "", "1,2.", V::RefusedCharacter},
      {ctl::EditFreq2, "", "+5", V::Taken},
      {ctl::EditTempComp, "", "-1", V::RefusedCharacter},
      // Text: ASCII below 0x7F, no control characters.
      {ctl::EditUPSTypeNew, "", "UPS 10kVA", V::Taken},
      {ctl::EditUPSTypeNew, "", "UPS\x80", V::RefusedCharacter},
      {ctl::EditUPSTypeNew, "", "UPS\t10", V::RefusedCharacter},
      {ctl::EditUPSTypeNew, "", "UPS 10kVA A", V::TooLong},
      {ctl::EditCompanyNameNew, "Power", "Power Co. Ltd.", V::Taken},
      // The clock pickers: "yyyy-MM-dd hh:mm:ss".
      {ctl::DateTimePickerDataNew, "2026-12-13 08:00:00", "2025-01-02 03:04:05", V::Taken},
      {ctl::DateTimePickerDataNew, "", "2", V::Taken},
      {ctl::DateTimePickerTimeNew, "", "2025/01/02", V::RefusedCharacter},
      {ctl::DateTimePickerTimeNew, "2025-01-02 03:04:05", "2025-01-02 03:04:056", V::TooLong},
      // Entries without a rule take anything.
      {ctl::EditSysTimeOld, "", "ab.c\x80", V::Taken},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EntryChange(c.control, c.before, c.after), c.verdict)
        << c.control << ": " << c.before << " -> " << c.after;

  // The refusal words depend on both the verdict and the language; a TooLong text carries the
  // entry's limit, 3 for EditOutV and 10 for EditUPSTypeNew.
  const struct {
    std::string_view control;
    EntryVerdict verdict;
    int lang;
    std::string_view words;
  } refusals[] = {
      {ctl::EditOutV, V::RefusedCharacter, kLangEn, "Digits 0-9 only"},
      {ctl::EditOutV, V::TooLong, kLangEn, "Max Length 3 Characters"},
      {ctl::EditOutV, V::TooLong, kLangCn, "最大长度 3个字符"},
      {ctl::EditFreq1, V::RefusedCharacter, kLangCht, "只能輸入數字和一個小數點"},
      {ctl::EditUPSTypeNew, V::TooLong, kLangEn, "Max Length 10 Characters"},
      {ctl::EditCompanyNameNew, V::RefusedCharacter, kLangEn, "English characters only"},
      {ctl::DateTimePickerDataNew, V::RefusedCharacter, kLangEn,
       "Digits as yyyy-MM-dd hh:mm:ss only"},
  };
  for (const auto& r : refusals)
    EXPECT_EQ(EntryRefusal(r.control, r.verdict, r.lang), r.words) << r.control;
  // Only entries with a rule judge their changes; EditSysTimeOld has none, which is why it took
  // "ab.c\x80" above.
  EXPECT_TRUE(HasEntryRule(ctl::EditOutV));
  EXPECT_TRUE(HasEntryRule(ctl::DateTimePickerTimeNew));
  EXPECT_FALSE(HasEntryRule(ctl::EditSysTimeOld));
}

TEST(SettingsEntry, EveryLengthLimit) {
  // MaxLength is 0 for controls without a limit, here a combo box and an entry of old values. The
  // other limits match where TypeInto stopped above, such as 7 for Edit4 and 15 for the company
  // name.
  const std::pair<std::string_view, int> cases[] = {
      {ctl::EditOutV, 3},          {ctl::EditFreq1, 3},
      {ctl::EditFreq2, 3},         {ctl::EditSdDays, 3},
      {ctl::EditSlaveStandbyTimeNew, 3},
      {ctl::EditTempComp, 3},      {ctl::EditDeepDischgTime, 3},
      {ctl::EditUseCabCap, 3},     {ctl::Edit4, 7},
      {ctl::EditUPSModeNew, 4},    {ctl::EditUseModCap, 4},
      {ctl::EditCabDustMaintTimeNew, 4},
      {ctl::EditNoBattDetPrd, 4},  {ctl::EditBattRunTimeNew, 4},
      {ctl::EditStandbyTimeNew, 4},
      {ctl::EditBypFanRunTimeNew, 5},
      {ctl::EditModFanRunTimeNew, 5},
      {ctl::EditModCapacitorRunTimeNew, 5},
      {ctl::EditBattAhNew, 5},     {ctl::EditBoostPrd, 5},
      {ctl::EditDischgPrd, 5},     {ctl::EditLogoShowTimeNew, 2},
      {ctl::EditBoostLmt, 2},      {ctl::EditBattOvTmpNew, 2},
      {ctl::EditBattAmbientOvTmpNew, 2},
      {ctl::EditChgModCurrLimitNew, 2},
      {ctl::EditNoBattDetOffTime, 1},
      {ctl::EditUPSTypeNew, 10},   {ctl::EditCompanyNameNew, 15},
      {ctl::ComboBoxBklTime, 0},   {ctl::EditOutVOld, 0},
  };
  for (const auto& [control, limit] : cases) EXPECT_EQ(MaxLength(control), limit) << control;
}

// A key is judged against the text already there: '.' passes on "1", but ',' is refused on "1."
// because a separator is already present. Backspace and Enter pass on a digits entry. The text
// entry accepts '~' (0x7E) and refuses 0x7F and 0xC3, yet it lets control character 0x16 through
// as a key, while EntryChange refuses a tab within a whole change.
TEST(SettingsEntry, KeyFiltersByKey) {
  struct Case {
    std::string_view control;
    char key;
    std::string_view text;
    bool passes;
  };
  const Case cases[] = {
      {ctl::EditSdDays, '7', "", true},         {ctl::EditSdDays, kKeyBackspace, "1", true},
      {ctl::EditSdDays, kKeyEnter, "1", true},  {ctl::EditSdDays, '+', "", false},
      {ctl::EditSdDays, ' ', "", false},        {ctl::EditFreq2, '.', "1", true},
      {ctl::EditFreq2, ',', "1.", false},       {ctl::EditFreq2, '.', "1,", false},
      {ctl::EditFreq2, '+', "1.", true},        {ctl::EditFreq2, 'e', "1", false},
      {ctl::EditUPSTypeNew, '~', "", true},     {ctl::EditUPSTypeNew, '\x7F', "", false},
      {ctl::EditUPSTypeNew, '\x16', "", true},  {ctl::EditUPSTypeNew, '\xC3', "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyAccepted(c.control, c.key, c.text), c.passes)
        << c.control << " key " << int(c.key) << " on \"" << c.text << "\"";
}

// The {} zero-fills the register image, so any register a test does not set reads as 0.
class EntryAids : public ::testing::Test {
 protected:
  UiModel ui{ctl::kMainWindow};
  SettingImageT image{};
};

// Register 327 sets the output-voltage hint to ten either side, so 220 gives 210-230. Each case
// first writes "stale" to the label, so a pass shows that EntryEnter wrote it. Leaving clears the
// service and battery labels to a space but the system code 5 label to an empty text. The deep
// discharge hint depends on the type: 10 ~ 60 for type 8 and 1 ~ 300 for type 6.
TEST_F(EntryAids, HintsGoToTheirPageLabelAndLeavingClearsThem) {
  image[327] = 220;
  struct Case {
    std::string_view control;
    int upsType;
    int lang;
    std::string_view label;
    std::string shown;
    std::string_view cleared;
  };
  const Case cases[] = {
      {ctl::EditOutV, 2, kLangEn, ctl::LabelHintServSet, "Range210-230V", " "},
      {ctl::EditOutV, 2, kLangCn, ctl::LabelHintServSet, "当前值范围210-230V", " "},
      {ctl::EditFreq1, 2, kLangEn, ctl::LabelHintServSet, HintText[4].Str(kLangEn), " "},
      {ctl::EditFreq2, 2, kLangEn, ctl::LabelHintServSet, HintText[3].Str(kLangEn), " "},
      {ctl::Edit4, 2, kLangCht, ctl::LabelHintServSet, HintText[13].Str(kLangCht), " "},
      {ctl::EditModCapacitorRunTimeNew, 6, kLangEn, ctl::LabelHintServSet,
       "Rang 1000 ~ 60000, unit Hours", " "},
      {ctl::EditCabDustMaintTimeNew, 6, kLangEn, ctl::LabelHintServSet,
       HintText[34].Str(kLangEn), " "},
      {ctl::EditBattAhNew, 2, kLangEn, ctl::LabelHintBatt, "Range 1-30000, uint AH", " "},
      {ctl::EditDeepDischgTime, 8, kLangEn, ctl::LabelHintBatt, "Range 10 ~ 60, unit Min.", " "},
      {ctl::EditDeepDischgTime, 8, kLangCn, ctl::LabelHintBatt, "范围 10 ~ 60，单位:分钟", " "},
      {ctl::EditDeepDischgTime, 6, kLangEn, ctl::LabelHintBatt, "Range 1 ~ 300, unit Min.", " "},
      {ctl::EditBattOvTmpNew, 6, kLangEn, ctl::LabelHintBatt, HintText[23].Str(kLangEn), " "},
      {ctl::EditChgModCurrLimitNew, 6, kLangEn, ctl::LabelHintBatt, HintText[32].Str(kLangEn),
       " "},
      {ctl::EditUPSModeNew, 2, kLangEn, ctl::LabelHintSysCode5, "Rang 0 ~ 1023", ""},
      {ctl::EditCompanyNameNew, 2, kLangEn, ctl::LabelHintSysCode5,
       "Max Length 15 Characters", ""},
  };
  for (const Case& c : cases) {
    ui[c.label].caption = "stale";
    EntryEnter(ui, c.control, image, c.upsType, c.lang);
    EXPECT_EQ(ui.Get(c.label).caption, c.shown) << c.control;
    EntryLeave(ui, c.control, image);
    EXPECT_EQ(ui.Get(c.label).caption, c.cleared) << c.control;
  }
}

// Entering the backlight list leaves the earlier hint in place; only leaving it writes the space.
TEST_F(EntryAids, BacklightListClearsTheHintButShowsNone) {
  ui[ctl::LabelHintServSet].caption = "from before";
  EntryEnter(ui, ctl::ComboBoxBklTime, image, 2, kLangEn);
  EXPECT_EQ(ui.Get(ctl::LabelHintServSet).caption, "from before");
  EntryLeave(ui, ctl::ComboBoxBklTime, image);
  EXPECT_EQ(ui.Get(ctl::LabelHintServSet).caption, " ");
}

// With 6 in register 327 the range would run from -4 to 16, so the lower bound is held at 0.
TEST_F(EntryAids, OutputVoltHintRangeNeverBelowZero) {
  image[327] = 6;
  EntryEnter(ui, ctl::EditOutV, image, 2, kLangEn);
  EXPECT_EQ(ui.Get(ctl::LabelHintServSet).caption, "Range0-16V");
}

// With 327 at 220, leaving clamps the typed number into 210..230: "231" becomes "230" and "0"
// becomes "210". Empty or non-numeric text is replaced by the value of register 304, here "221".
TEST_F(EntryAids, LeavingOutputVoltClampsToTheRatedVoltage) {
  image[327] = 220;
  image[304] = 221;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"231", "230"}, {"230", "230"}, {"210", "210"}, {"209", "210"}, {"0", "210"},
      {"999", "230"}, {"", "221"},    {"x", "221"},   {"225", "225"},
  };
  for (const auto& [typed, after] : cases) {
    ui[ctl::EditOutV].caption = std::string(typed);
    EntryLeave(ui, ctl::EditOutV, image);
    EXPECT_EQ(ui.Get(ctl::EditOutV).caption, after) << "typed " << typed;
  }
}

// The VA unit hint appears only on type 6, and leaving the entry clears it for both types.
TEST_F(EntryAids, ModuleCapacityShowsItsUnitOnlyWhileFocusedOnType6) {
  for (int type : {2, 6}) {
    EntryEnter(ui, ctl::EditUseModCap, image, type, kLangEn);
    EXPECT_EQ(ui.Get(ctl::EditUseModCap).hint, type == 6 ? "Unit VA" : "") << type;
    EntryLeave(ui, ctl::EditUseModCap, image);
    EXPECT_EQ(ui.Get(ctl::EditUseModCap).hint, "");
  }
}

// SetEntryTooltips puts the same text on the five run-time and maintenance entries; other entries,
// such as EditBattAhNew, keep an empty hint.
TEST_F(EntryAids, LargestValueTooltipsOnTheFiveEntries) {
  SetEntryTooltips(ui);
  for (std::string_view name : {ctl::EditBypFanRunTimeNew, ctl::EditModFanRunTimeNew,
                                ctl::EditModCapacitorRunTimeNew, ctl::EditCabDustMaintTimeNew,
                                ctl::EditBattRunTimeNew})
    EXPECT_EQ(ui.Get(name).hint, "最大值表示禁止此功能") << name;
  EXPECT_EQ(ui.Get(ctl::EditBattAhNew).hint, "");
}

// Both rows are enabled unless register 371 is exactly 1. Each case first sets the opposite state,
// so the test sees the call change it.
TEST_F(EntryAids, PowerOnPasswordRowsFollowRegister371) {
  const std::pair<std::uint16_t, bool> cases[] = {{1, false}, {0, true}, {2, true}, {0xFFFF, true}};
  for (const auto& [value, enabled] : cases) {
    image[371] = value;
    ui[ctl::ComboBoxSdEnable].enabled = !enabled;
    ui[ctl::EditSdDays].enabled = !enabled;
    PowerOnPasswordRows(ui, image);
    EXPECT_EQ(ui.Get(ctl::ComboBoxSdEnable).enabled, enabled) << value;
    EXPECT_EQ(ui.Get(ctl::EditSdDays).enabled, enabled) << value;
  }
}

// The given clock is written to both pickers, zero-padded in the yyyy-MM-dd hh:mm:ss form.
TEST_F(EntryAids, ClockButtonTakesThePcTime) {
  SpeedButtonTimeClick(ui, ClockValue{2031, 2, 3, 4, 5, 6, true});
  EXPECT_EQ(ui.Get(ctl::DateTimePickerDataNew).caption, "2031-02-03 04:05:06");
  EXPECT_EQ(ui.Get(ctl::DateTimePickerTimeNew).caption, "2031-02-03 04:05:06");
}

// DatePickerDataChange replaces a four-digit year outside 2000..2099 with 2000 and keeps the rest
// of the text, even for a date alone. Texts shorter than a year are left as typed, as is
// "2025-01-0", whose year is already in range.
TEST_F(EntryAids, DatePickerYearOutsideTheCenturyBecomes2000) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"2100-03-04 10:11:12", "2000-03-04 10:11:12"},
      {"1999-12-31 00:00:00", "2000-12-31 00:00:00"},
      {"2000-02-29 01:02:03", "2000-02-29 01:02:03"},
      {"2099-01-01 00:00:00", "2099-01-01 00:00:00"},
      {"2050-06-30 23:59:59", "2050-06-30 23:59:59"},
      {"1999-12-31", "2000-12-31"},
      // A date still being typed is not a year yet.
      {"2", "2"},
      {"20", "20"},
      {"202", "202"},
      {"2025-01-0", "2025-01-0"},
      {"", ""},
  };
  for (const auto& [before, after] : cases) {
    ui[ctl::DateTimePickerDataNew].caption = std::string(before);
    DatePickerDataChange(ui);
    EXPECT_EQ(ui.Get(ctl::DateTimePickerDataNew).caption, after) << before;
  }
}

// Each wheel step moves 10 pixels, and the result is held within 0..max, both returned and stored.
// From 495, one step would reach 505 and is held at 500; from 5, one step back is held at 0; a max
// of 0 pins the position at 0. Both scroll boxes run the same table.
TEST_F(EntryAids, WheelStepsTenPixelsWithinTheScrollRange) {
  struct Case {
    int from, steps, max, to;
  };
  const Case cases[] = {{0, 1, 500, 10}, {0, 3, 500, 30}, {30, -1, 500, 20}, {5, -1, 500, 0},
                        {495, 1, 500, 500}, {0, -2, 500, 0}, {0, 1, 0, 0}};
  for (std::string_view box : {ctl::ScrollBox1, ctl::ScrollBox2}) {
    for (const Case& c : cases) {
      ui[box].position = c.from;
      EXPECT_EQ(ScrollWheel(ui, box, c.steps, c.max), c.to) << box << " from " << c.from;
      EXPECT_EQ(ui.Get(box).position, c.to);
    }
  }
}

}  // namespace
}  // namespace vixa
