/*
 * Fills the settings pages from a settings image. Each SettingRow is read from its register field
 * and shown in its current edit and in its entry or combo, in the way its Shown kind names.
 * SettingDisplay runs the page steps in a fixed order. Most steps filter the SettingRows table by
 * group and call ShowRow, while the code words, maintenance triggers and clock have steps of their
 * own. A selection of -1 leaves a combo with no item and an empty caption. The only write to the
 * image clears bit 15 of register 425 before the clock is decoded.
 */
#include "settings/setting_display.h"

#include <string>

#include "display/value_format.h"
#include "model/controls/settings_controls.h"
#include "settings/setting_values.h"
#include "settings/settings_entry.h"
#include "settings/settings_map.h"
#include "texts/hint_texts.h"

namespace vixa {

namespace {

// Any index outside the item list, including -1, gives the empty text, so callers can pass any
// selection unchecked.
std::string ItemText(const Control& c) {
  return c.itemIndex >= 0 && c.itemIndex < static_cast<int>(c.items.size())
             ? c.items[static_cast<std::size_t>(c.itemIndex)]
             : std::string();
}

void Select(UiModel& ui, std::string_view combo, int index) {
  Control& c = ui[combo];
  // An index outside the list is stored as -1; the caption then follows the stored index, so it is
  // empty when nothing is selected.
  c.itemIndex = index >= 0 && index < static_cast<int>(c.items.size()) ? index : -1;
  c.caption = ItemText(c);
}

int ItemCount(const UiModel& ui, std::string_view combo) {
  return static_cast<int>(ui.Get(combo).items.size());
}

void SetText(UiModel& ui, std::string_view name, std::string text) {
  ui[name].caption = std::move(text);
}

// Current edit and preset entry of an edit row.
void ShowEditRow(UiModel& ui, const SettingRow& row, const std::string& text) {
  // The current edit and the preset entry get the same text, so the entry starts out equal to the
  // value the unit holds.
  SetText(ui, row.current, text);
  SetText(ui, row.control, text);
}

// Selects the combo's item and fills the current edit with the number or the item text.
void ShowComboRow(UiModel& ui, const SettingRow& row, int index, bool currentIsItem,
                  const std::string& number) {
  Select(ui, row.control, index);
  // currentIsItem chooses the current edit's text: either the selected item's caption, which is
  // empty when nothing matched, or the number passed in.
  SetText(ui, row.current, currentIsItem ? ItemText(ui.Get(row.control)) : number);
}

void ShowRow(UiModel& ui, const SettingImageT& image, const SettingRow& row,
             const SettingsContext& ctx) {
  const std::uint16_t word = image[row.reg];
  // word is the whole register and field only its bits low..low+width-1; kinds that format the
  // whole word ignore the width. For example, word 0x00F8 with low 3 and width 5 gives field 31.
  const int field = Field(word, row.low, row.width);
  const std::string number = IntegerText(static_cast<std::uint16_t>(field));
  // These are the items the combo holds at this moment, so a list reloaded by an earlier step,
  // such as the battery-type change, is the one matched.
  const std::vector<std::string>& items = ui.Get(row.control).items;
  switch (row.shown) {
    case Shown::Integer:
      ShowEditRow(ui, row, number);
      break;
    case Shown::Tenths:
      ShowEditRow(ui, row, OneDecStr(word));
      break;
    case Shown::SerialNumber:
      // The serial number spans this row's register and the next one.
      ShowEditRow(ui, row, SerialNumberText(word, image[row.reg + 1]));
      break;
    case Shown::Text:
      // Register 427 reads 5 registers for at most 10 characters; any other Text row reads 8
      // registers from 432 for at most 16.
      ShowEditRow(
          ui, row,
          row.reg == 427 ? RegisterText(image, 427, 5, 10) : RegisterText(image, 432, 8, 16));
      break;
    case Shown::IntegerByItem:
      ShowComboRow(ui, row, ItemSelection(items, word), false, number);
      break;
    case Shown::HundredthsByItem:
      ShowComboRow(ui, row, ScaledItemSelection(items, word, 2), false, TwoDecStr(word));
      break;
    case Shown::ChargeLimit:
      // Types 5 and above match the register as amperes times 100 against one-decimal items and
      // show 150 as "1.5"; lower types match the plain integer.
      if (ctx.upsType >= 5)
        ShowComboRow(ui, row, AmpereItemSelection(items, word), false, AmpereText(word));
      else
        ShowComboRow(ui, row, ItemSelection(items, word), false, number);
      break;
    case Shown::ByIndex:
      // ByIndex and IndexNumber select the same item; they differ only in whether the current edit
      // shows the item's text or the field number.
      ShowComboRow(ui, row, IndexSelection(field, ItemCount(ui, row.control)), true, number);
      break;
    case Shown::IndexNumber:
      ShowComboRow(ui, row, IndexSelection(field, ItemCount(ui, row.control)), false, number);
      break;
    case Shown::OneBased:
      ShowComboRow(ui, row, OneBasedSelection(field, ItemCount(ui, row.control)), false, number);
      break;
    case Shown::Mode:
      // The mode items depend on the UPS type and customer index, so the word is located in
      // ModeValues rather than matched against item texts.
      ShowComboRow(ui, row, ModeSelection(word, ctx.upsType, ctx.customerIndex), true, number);
      break;
    case Shown::Backlight: {
      // An unlisted backlight value leaves the combo empty, and the current edit then falls back
      // to the number.
      const int index = BacklightSelection(word);
      Select(ui, row.control, index);
      const std::string text = ItemText(ui.Get(row.control));
      SetText(ui, row.current, text.empty() ? number : text);
      break;
    }
    case Shown::BatteryChargeC:
      // Field 0 selects item 19 only when the list has at least 20 items.
      ShowComboRow(ui, row, ChargeLimitSelection(field, ItemCount(ui, row.control)), true, number);
      break;
    case Shown::Clock:
    case Shown::Bits:
      // Clock and Bits rows produce nothing here; ShowSystemTime and the bit steps fill those
      // controls.
      break;  // shown by their own steps
  }
}

template <typename Pred>
void ShowRows(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx, Pred wanted) {
  // Rows are shown in the order of SettingRows.
  for (const SettingRow& row : SettingRows)
    if (wanted(row)) ShowRow(ui, image, row, ctx);
}

bool InGroup(const SettingRow& row, std::string_view group) { return row.group == group; }

bool PlainValue(Shown s) {
  // Splits the system group: these four kinds are shown by ShowSystemValues, and every other kind
  // except Clock by ShowSystemChoices.
  return s == Shown::Integer || s == Shown::Tenths || s == Shown::SerialNumber ||
         s == Shown::IntegerByItem;
}

void ShowSystemValues(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRows(ui, image, ctx, [](const SettingRow& r) {
    return InGroup(r, ctl::GroupBoxSeverSet) && PlainValue(r.shown);
  });
}

void ShowSystemTime(UiModel& ui, SettingImageT& image, const SettingsContext& ctx) {
  // The cleared bit stays in the image itself, so any later use of the image sees it cleared.
  image[425] = static_cast<std::uint16_t>(image[425] & 0x7FFF);
  const ClockValue clock = DecodeClock(image[424], image[425], image[426]);
  SetText(ui, ctl::EditSysTimeOld, ClockText(clock));
  // An invalid unit clock is still shown raw in the old edit, but both pickers are then preset
  // with the PC time so they hold a real date.
  const std::string picker = PickerText(clock.valid ? clock : ctx.pcNow);
  SetText(ui, ctl::DateTimePickerDataNew, picker);
  SetText(ui, ctl::DateTimePickerTimeNew, picker);
}

void ShowSystemChoices(UiModel& ui, SettingImageT& image, const SettingsContext& ctx) {
  ShowRows(ui, image, ctx, [](const SettingRow& r) {
    return InGroup(r, ctl::GroupBoxSeverSet) && !PlainValue(r.shown) && r.shown != Shown::Clock;
  });
  // The time step runs after the other choices of the same group.
  ShowSystemTime(ui, image, ctx);
}

void ShowDryContacts(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRows(ui, image, ctx, [](const SettingRow& r) { return InGroup(r, ctl::GroupBoxDryContact); });
}

void ShowBatteryType(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  // The FindSettingRow results are dereferenced unchecked, so these controls must have rows in
  // SettingRows.
  ShowRow(ui, image, *FindSettingRow(ctl::ComboBoxBattType), ctx);
  // BattTypeChange runs between the two rows, so the charge current limit is matched against the
  // items of the battery type just shown.
  BattTypeChange(ui, ctx);
  ShowRow(ui, image, *FindSettingRow(ctl::ComboBoxBattLmtChgCurrent), ctx);
}

void ShowBatteryValues(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRows(ui, image, ctx, [](const SettingRow& r) {
    // Rows of registers 386 and 385 are left out here; the register 385 rows are shown by the next
    // step.
    return InGroup(r, ctl::GroupBoxBattSet) && r.reg != 386 && r.reg != 385;
  });
}

void ShowBatteryTemperatures(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRows(ui, image, ctx,
           [](const SettingRow& r) { return InGroup(r, ctl::GroupBoxBattSet) && r.reg == 385; });
}

void ShowRatedValues(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRows(ui, image, ctx, [](const SettingRow& r) { return InGroup(r, ctl::GroupBoxRateSet); });
}

void ShowBits(UiModel& ui, const BitBoxes& boxes, std::uint16_t word) {
  for (int bit = 0; bit < 16; ++bit)
    ui[boxes[static_cast<std::size_t>(bit)]].checked = ((word >> bit) & 1) != 0;
}

void ShowSystemCodes(UiModel& ui, const SettingImageT& image) {
  ShowBits(ui, SysCode1Boxes, image[329]);
  // Each code word is shown both as bits and as its decimal number.
  SetText(ui, ctl::Editsyscode1, IntegerText(image[329]));
  ShowBits(ui, SysCode2Boxes, image[330]);
  SetText(ui, ctl::Editsyscode4, IntegerText(image[330]));
}

void ShowUpsMode(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRow(ui, image, *FindSettingRow(ctl::EditUPSModeNew), ctx);
}

void ShowUpsTexts(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRow(ui, image, *FindSettingRow(ctl::EditUPSTypeNew), ctx);
  ShowRow(ui, image, *FindSettingRow(ctl::EditCompanyNameNew), ctx);
}

void ShowMaintenanceTriggers(UiModel& ui, const SettingImageT& image) {
  for (int t = 0; t < kSCodeBoxCount; ++t)
    ui[SCodeBoxName(t)].checked = ((image[361 + t / 16] >> (t % 16)) & 1) != 0;
}

void ShowCustomizationCode(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowBits(ui, CfgCodeBoxes, image[369]);
  SetText(ui, ctl::EditCfgCode1, IntegerText(image[369]));
  const int t = ctx.upsType;
  // Types 5, 7 and 8 with bit 9 of register 330 set get the two-level captions on Label72 and
  // Label73; every other case gets the other pair.
  const bool twoLevelEod = (t == 5 || t == 7 || t == 8) && ((image[330] >> 9) & 1) != 0;
  SetText(ui, ctl::Label72, (twoLevelEod ? BootEodCaption : Eod06CCaption).Str(ctx.language));
  SetText(ui, ctl::Label73,
          (twoLevelEod ? MainsToBattEodCaption : Eod015CCaption).Str(ctx.language));
}

void ShowSleepConfig(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx) {
  ShowRows(ui, image, ctx, [](const SettingRow& r) { return InGroup(r, ctl::GroupBoxCfgCode2); });
  // The label depends on the rotation combo just shown, so it is refreshed after the rows.
  RotationPrtChange(ui, ctx.language);
}

}  // namespace

void RotationPrtChange(UiModel& ui, int lang) {
  // Any index other than 1, including -1 for no selection, clears the label.
  const bool testMode = ui.Get(ctl::ComboBoxRotationPrt).itemIndex == 1;
  SetText(ui, ctl::LabelcfgCode, testMode ? HintText[kHintTestModeTime].Str(lang) : std::string());
}

void SettingDisplay(UiModel& ui, SettingImageT& image, const SettingsContext& ctx) {
  // The caption is remembered so that the password rows are refreshed only when the system steps
  // changed it.
  const std::string sdEnableBefore = ui.Get(ctl::EditSdEnableOld).caption;
  ShowSystemValues(ui, image, ctx);
  ShowSystemChoices(ui, image, ctx);
  // PowerOnPasswordRows enables both rows unless register 371 is 1.
  if (ui.Get(ctl::EditSdEnableOld).caption != sdEnableBefore) PowerOnPasswordRows(ui, image);
  ShowDryContacts(ui, image, ctx);
  // Battery type must run before the other battery steps, which match against the lists it
  // reloads.
  ShowBatteryType(ui, image, ctx);
  ShowBatteryValues(ui, image, ctx);
  ShowBatteryTemperatures(ui, image, ctx);
  ShowRatedValues(ui, image, ctx);
  ShowSystemCodes(ui, image);
  ShowUpsMode(ui, image, ctx);
  ShowUpsTexts(ui, image, ctx);
  ShowMaintenanceTriggers(ui, image);
  ShowCustomizationCode(ui, image, ctx);
  ShowSleepConfig(ui, image, ctx);
}

}  // namespace vixa
