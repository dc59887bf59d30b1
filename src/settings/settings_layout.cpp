/*
 * Decides, for each UPS type (0 to 8), which settings rows, code check boxes, captions and item
 * lists the settings pages offer, and applies that to the UI model. Each row table holds rows in
 * stacking order with a nine-bit type mask. LayOut shows or hides the label, current and new
 * controls of each row, and PlaceRows and GroupHeight compute positions from the same tables. The
 * page initialisations load lists, then per-type captions and lists, then layouts, all by writing
 * named controls in the UiModel. The battery lists read ComboBoxBattType's selection and enabled
 * state, so what they load depends on when they run relative to the battery layout.
 */
#include "settings/settings_layout.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/controls/settings_controls.h"
#include "settings/settings_entry.h"
#include "settings/settings_map.h"
#include "texts/text_layouts.h"

namespace vixa {

namespace {

// The types that have a row, written as nine marks for UpsType 0 to 8 ('x' = has it).
constexpr std::uint16_t Types(const char (&marks)[10]) {
  // Bit t is set when mark t is 'x'; the tenth char is the terminator and is never read. For
  // example "xxx......" gives 0x0007, and "x..x....." gives bits 0 and 3, 0x0009.
  std::uint16_t set = 0;
  for (int t = 0; t < 9; ++t)
    if (marks[t] == 'x') set = static_cast<std::uint16_t>(set | (1u << t));
  return set;
}

//                                            type 012345678
constexpr LayoutRow kRatedRows[] = {
    {ctl::ComboBox16, Types("xxx......")}, {ctl::EditUseCabCap, Types("xxx......")},
    {ctl::ComboBox17, Types("xxxxxx.x.")}, {ctl::EditUseModCap, Types("xxxxxxxx.")},
    {ctl::ComboBox18, Types("xxxxxxxx.")}, {ctl::ComboBox20, Types("xxxxxxxx.")},
    {ctl::ComboBox19, Types("xxxxxxxxx")}, {ctl::ComboBox21, Types("xxxxxxxxx")},
};

// Rows whose marks are all dots (ComboBoxSdEnable, EditSdDays, ComboBoxInvCtrWay) are off on every
// type. LayOut therefore keeps their entries hidden and disabled, and PlaceRows gives them no
// slot.
constexpr LayoutRow kSystemRows[] = {
    {ctl::ComboBoxMode, Types("xxxxxxxxx")},
    {ctl::ComboBoxNum, Types("xxxxxxxx.")},
    {ctl::ComboBoxID, Types("xxxxxxxx.")},
    {ctl::EditOutV, Types("xxxxxxxxx")},
    {ctl::EditFreq1, Types("xxxxxxxx.")},
    {ctl::EditFreq2, Types("xxxxxxxxx")},
    {ctl::ComboBoxBklTime, Types("xxxxxxxxx")},
    {ctl::EditLogoShowTimeNew, Types("xxx......")},
    {ctl::Edit4, Types("xxxx.....")},
    {ctl::ComboBoxSdEnable, Types(".........")},
    {ctl::EditSdDays, Types(".........")},
    {ctl::ComboBoxModRedundant, Types("xxx......")},
    {ctl::ComboBoxBypVoltUpLmt, Types("xxxxxxxxx")},
    {ctl::ComboBoxBypVoltDnLmt, Types("xxxxxxxxx")},
    {ctl::ComboBoxBypFreqRange, Types("xxxxxxxxx")},
    {ctl::ComboBoxBattTxRecDly, Types("xxx.....x")},
    {ctl::ComboBoxEodEndSysStart, Types("xxxxxxxxx")},
    {ctl::ComboBoxAgingCurr, Types("xxxxx.x..")},
    {ctl::ComboBoxFan3Level, Types("xxxxx.x..")},
    {ctl::ComboBoxAllowLostPhsWork, Types("x..x.....")},
    {ctl::ComboBoxDeltaTmpErrRange, Types("x..x.....")},
    {ctl::ComboBoxFanFaultOff, Types("x..x.....")},
    {ctl::ComboBoxMotorMode, Types("x..x.....")},
    {ctl::ComboBoxFreqTransMode, Types("xxxxxxxx.")},
    {ctl::ComboBoxBypBackfeedProtectEnable, Types("...xx....")},
    {ctl::ComboBoxOverVoltFastCheck, Types("x..x.....")},
    {ctl::ComboBoxChgFailAlmEn, Types("x..x.xxx.")},
    {ctl::ComboBoxOpShortTxBypEn, Types("x..x.....")},
    {ctl::EditModFanRunTimeNew, Types("x..x.....")},
    {ctl::EditBypFanRunTimeNew, Types("x..x.....")},
    {ctl::EditModCapacitorRunTimeNew, Types("x..x.....")},
    {ctl::EditSlaveStandbyTimeNew, Types(".....x.xx")},
    {ctl::ComboBoxGenInChgOff, Types("x..x.....")},
    {ctl::ComboBoxMainFBDetEn, Types("xxx...x..")},
    {ctl::ComboBoxInvCtrWay, Types(".........")},
    {ctl::ComboBoxPowerMods, Types("x........")},
    {ctl::ComboBoxGenInExtChgrModEn, Types("x........")},
    {ctl::DateTimePickerDataNew, Types(".xxx.....")},
    {ctl::EditCabDustMaintTimeNew, Types("x........")},
    {ctl::ComboBoxSoftStartTime, Types("......x..")},
};

constexpr LayoutRow kBatteryRows[] = {
    {ctl::ComboBoxBattType, Types("x........")},
    {ctl::ComboBoxBattNum, Types("xxxxxxxx.")},
    {ctl::EditBattAhNew, Types("xxxxxxxxx")},
    {ctl::ComboBoxFloat, Types("xxxxxxxx.")},
    {ctl::ComboBoxBoost, Types("xxxxxxxxx")},
    {ctl::ComboBoxEod1, Types("xxxxxxxxx")},
    {ctl::ComboBoxEod2, Types("xxxxxxxxx")},
    {ctl::ComboBoxChg, Types("xxxxxxxxx")},
    {ctl::EditTempComp, Types("xxxxxxxx.")},
    {ctl::EditBoostLmt, Types("xxxxxxxxx")},
    {ctl::EditBoostPrd, Types("xxxxxxxxx")},
    {ctl::EditDischgPrd, Types("xxxxxxxxx")},
    {ctl::EditDeepDischgTime, Types(".....x.xx")},
    {ctl::EditNoBattDetPrd, Types(".....x.xx")},
    {ctl::EditNoBattDetOffTime, Types(".....x.x.")},
    {ctl::EditBattRunTimeNew, Types("x..x.xxxx")},
    {ctl::EditBattOvTmpNew, Types("xxxx.....")},
    {ctl::EditBattAmbientOvTmpNew, Types("xxxx.....")},
    {ctl::EditStandbyTimeNew, Types("x........")},
    {ctl::EditChgModCurrLimitNew, Types("x........")},
    {ctl::ComboBoxBattLowVoltMult, Types("......xxx")},
    {ctl::ComboBoxBattLmtChgCurrent, Types("x........")},
};

constexpr LayoutRow kUserConfigRows[] = {
    {ctl::ComboBoxDormancyLoadLevel, Types("x........")},
    {ctl::ComboBoxRotationPrt, Types("x........")},
    {ctl::ComboBoxAmbOvTmpShutdown, Types("xxx......")},
    {ctl::ComboBoxGenInChgCurrLevel, Types("x........")},
};

// One pitch serves both the row slots of PlaceRows and the code box slots of CodeBoxSlot.
constexpr int kRowPitch = 32;
constexpr int kMinGroupHeight = 245;
constexpr int kGroupBottomMargin = 37;

// An unknown control yields a default-constructed row; it is static so that the returned reference
// stays valid after the call.
const SettingRow& RowOf(std::string_view control) {
  static const SettingRow kNone{};
  const SettingRow* row = FindSettingRow(control);
  return row ? *row : kNone;
}

// Showing always enables. Hiding disables only entries, so a hidden label or current-value control
// keeps its enabled flag while a hidden entry cannot be written.
void SetShown(UiModel& ui, std::string_view name, bool shown, bool entry) {
  Control& c = ui[name];
  c.visible = shown;
  if (entry || shown) c.enabled = shown;
}

// A clock row has no single entry: every control in kClockEntries is shown or hidden together in
// place of row.control.
void ShowRow(UiModel& ui, const SettingRow& row, bool shown) {
  SetShown(ui, row.label, shown, false);
  SetShown(ui, row.current, shown, false);
  if (row.shown == Shown::Clock) {
    for (std::string_view entry : kClockEntries) SetShown(ui, entry, shown, true);
  } else {
    SetShown(ui, row.control, shown, true);
  }
}

// Looks up each row's full description in the settings map; a row missing from it is applied to
// the empty controls of the default row.
void LayOut(UiModel& ui, RowGroup group, int upsType) {
  for (const LayoutRow& row : LayoutRows(group))
    ShowRow(ui, RowOf(row.control), HasRow(row, upsType));
}

// An index outside the list gives -1 and an empty caption. RatedPageInit passes -1 on purpose, so
// its lists load with nothing selected. The items are moved out of the choice.
void LoadList(UiModel& ui, std::string_view name, ItemChoice choice) {
  Control& c = ui[name];
  c.items = std::move(choice.items);
  c.itemIndex =
      choice.index >= 0 && choice.index < static_cast<int>(c.items.size()) ? choice.index : -1;
  c.caption = c.itemIndex >= 0 ? c.items[static_cast<std::size_t>(c.itemIndex)] : std::string();
}

void Caption(UiModel& ui, std::string_view name, const LocalText& text, int lang) {
  ui[name].caption = text.Str(lang);
}

// The row captions of a page in the language, before the per-type captions replace some.
void RowCaptions(UiModel& ui, std::string_view page, int lang) {
  for (const SettingRow& row : SettingRows) {
    if (row.page != page) continue;
    if (const LocalText* text = FindSettingRowCaption(row.control))
      Caption(ui, row.label, *text, lang);
  }
}

// The code check boxes of one register: names, and the shown ones stacked in slots.
void LayOutCodeBoxes(UiModel& ui, const BitBoxes& boxes, const BitNames& names,
                     std::uint16_t shown) {
  // All 16 boxes are written each time: caption from `names`, and visible and enabled both follow
  // the box's bit in `shown`.
  for (int bit = 0; bit < 16; ++bit) {
    Control& c = ui[boxes[static_cast<std::size_t>(bit)]];
    c.caption = std::string(names[static_cast<std::size_t>(bit)]);
    c.visible = c.enabled = ((shown >> bit) & 1) != 0;
  }
}

// Thirteen items, "0.5" then "1.0" to "12.0", so index 1 is "1.0".
std::vector<std::string> Amperes() {
  std::vector<std::string> items = {"0.5"};
  for (int a = 1; a <= 12; ++a) items.push_back(std::to_string(a) + ".0");
  return items;
}

// Inclusive, step 2. EvenNumbers(70, 100) gives 16 items and EvenNumbers(120, 180) gives 31.
std::vector<std::string> EvenNumbers(int first, int last) {
  std::vector<std::string> items;
  for (int v = first; v <= last; v += 2) items.push_back(std::to_string(v));
  return items;
}

// One item per centivolt, inclusive, formatted with two decimals. CellVolts(210, 235) gives 26
// items from "2.10" to "2.35", and index 15 is "2.25".
std::vector<std::string> CellVolts(int firstCentivolts, int lastCentivolts) {
  std::vector<std::string> items;
  char buf[16];
  for (int v = firstCentivolts; v <= lastCentivolts; ++v) {
    std::snprintf(buf, sizeof buf, "%.2f", v / 100.0);
    items.emplace_back(buf);
  }
  return items;
}

// The count and charge-limit lists follow the selection alone; the cell-voltage lists also need
// the battery-type box enabled, which only a shown battery-type row leaves true.
bool LithiumShown(const UiModel& ui) { return ui.Get(ctl::ComboBoxBattType).itemIndex == 1; }
bool LithiumCells(const UiModel& ui) {
  const Control& c = ui.Get(ctl::ComboBoxBattType);
  return c.itemIndex == 1 && c.enabled;
}

// Every list is reloaded with its default index, so a selection made earlier in these six boxes is
// lost.
void LoadBatteryLists(UiModel& ui, int upsType) {
  const bool lithium = LithiumShown(ui);
  const bool cells = LithiumCells(ui);
  LoadList(ui, ctl::ComboBoxBattNum, BattCountChoice(upsType, lithium));
  LoadList(ui, ctl::ComboBoxFloat, FloatChoice(cells));
  LoadList(ui, ctl::ComboBoxBoost, BoostChoice(upsType, cells));
  LoadList(ui, ctl::ComboBoxEod1, Eod1Choice(cells));
  LoadList(ui, ctl::ComboBoxEod2, Eod2Choice(cells));
  LoadList(ui, ctl::ComboBoxChg, ChargeLimitChoice(upsType, lithium));
}

bool Type57(int t) { return t == 5 || t == 7; }

}  // namespace

// The fallback empty span covers an enum value outside the four groups.
std::span<const LayoutRow> LayoutRows(RowGroup group) {
  switch (group) {
    case RowGroup::Rated:
      return kRatedRows;
    case RowGroup::System:
      return kSystemRows;
    case RowGroup::Battery:
      return kBatteryRows;
    case RowGroup::UserConfig:
      return kUserConfigRows;
  }
  return {};
}

// Fields are labelX, captionTop, currentX, newX, entryTop; the system and battery groups share one
// geometry.
GroupGeometry Geometry(RowGroup group) {
  switch (group) {
    case RowGroup::Rated:
      return {12, 21, 104, 168, 20};
    case RowGroup::System:
    case RowGroup::Battery:
      return {20, 20, 275, 430, 19};
    case RowGroup::UserConfig:
      return {10, 24, 158, 216, 22};
  }
  return {};
}

// A row's slot is the number of rows already placed, so skipped rows leave no gap. On type 8 the
// system group gives ComboBoxMode slot 0 and, since ComboBoxNum and ComboBoxID are skipped,
// EditOutV slot 1: label y 20 + 32 = 52, entry y 19 + 32 = 51.
std::vector<PlacedRow> PlaceRows(RowGroup group, int upsType) {
  const GroupGeometry g = Geometry(group);
  std::vector<PlacedRow> placed;
  for (const LayoutRow& row : LayoutRows(group)) {
    if (!HasRow(row, upsType)) continue;
    const int n = static_cast<int>(placed.size());
    placed.push_back({row.control, n, g.labelX, g.captionTop + kRowPitch * n, g.currentX, g.newX,
                      g.entryTop + kRowPitch * n});
  }
  return placed;
}

// The last placed row has the largest entryY. For the rated group on type 8 only ComboBox19 and
// ComboBox21 are shown, so the last entryY is 52 and 52 + 37 = 89, which rises to 245.
int GroupHeight(RowGroup group, int upsType) {
  const std::vector<PlacedRow> placed = PlaceRows(group, upsType);
  if (placed.empty()) return kMinGroupHeight;
  return std::max(kMinGroupHeight, placed.back().entryY + kGroupBottomMargin);
}

// Register 369 offers all 16 bits on every type; any register other than 329, 330 and 369 offers
// none.
std::uint16_t CodeBitsShown(int reg, int upsType) {
  if (reg == 329) {
    if (upsType == 8) return 0xCF52;  // bits 1, 4, 6, 8, 9, 10, 11, 14, 15
    if (upsType == 1 || upsType == 2 || upsType == 4) return 0x7F7F;  // all but 7 and 15
    return 0xFF7F;                                                    // all but 7
  }
  if (reg == 330) {
    switch (upsType) {
      case 0:
      case 3:
        return 0x0422;  // 1, 5, 10
      case 1:
      case 2:
        return 0x043D;  // 0, 2, 3, 4, 5, 10
      case 4:
        return 0x0400;  // 10
      case 5:
      case 7:
        return 0x02E0;  // 5, 6, 7, 9
      case 6:
        return 0x0700;  // 8, 9, 10
      case 8:
        return 0x03C0;  // 6, 7, 8, 9
      default:
        return 0;
    }
  }
  return reg == 369 ? 0xFFFF : 0;
}

// Three columns of six: slots 0 to 5 at x 13, 6 to 11 at x 133, 12 and up at x 252, with y
// stepping by the row pitch within a column. Slot 14 lands at (252, 84).
Point CodeBoxSlot(int slot) {
  const int x = slot < 6 ? 13 : slot < 12 ? 133 : 252;
  return {x, 20 + kRowPitch * (slot % 6)};
}

// Counts the set bits of the shown mask below `bit`. For register 330 on type 1 (0x043D), bit 10
// has bits 0, 2, 3, 4 and 5 below it, so it takes slot 5, at (13, 180).
int CodeBoxSlotOf(int reg, int upsType, int bit) {
  const std::uint16_t shown = CodeBitsShown(reg, upsType);
  if (bit < 0 || bit > 15 || ((shown >> bit) & 1) == 0) return -1;
  int slot = 0;
  for (int b = 0; b < bit; ++b) slot += (shown >> b) & 1;
  return slot;
}

const BitNames& SysCode1NamesFor(int t) {
  if (t == 1 || t == 2 || t == 4) return SysCode1Names[0];
  if (Type57(t)) return SysCode1Names[2];
  if (t == 6) return SysCode1Names[3];
  if (t == 8) return SysCode1Names[4];
  return SysCode1Names[1];
}

const BitNames& SysCode2NamesFor(int t) {
  if (t == 1 || t == 2) return SysCode2Names[1];
  if (t == 4) return SysCode2Names[2];
  if (Type57(t)) return SysCode2Names[3];
  if (t == 6) return SysCode2Names[4];
  if (t == 8) return SysCode2Names[5];
  return SysCode2Names[0];
}

const BitNames& CfgCodeNamesFor(int t) {
  switch (t) {
    case 1:
    case 2:
      return CfgCodeNames[0];
    case 3:
      return CfgCodeNames[2];
    case 4:
      return CfgCodeNames[3];
    case 5:
    case 7:
      return CfgCodeNames[4];
    case 6:
      return CfgCodeNames[5];
    case 8:
      return CfgCodeNames[6];
    default:
      return CfgCodeNames[1];
  }
}

// The tests run in order, so type 8 and types 5 and 7 take their own lists whatever the customer
// index. Only type 6 with customer index 4 gets the EN 50171 list.
ItemChoice ModeChoice(int upsType, int customerIndex, int lang) {
  if (upsType == 8) return {BlockItems(ModeItemsType8, lang), 0};
  if (Type57(upsType)) return {BlockItems(ModeItemsType57, lang), 0};
  if (upsType == 6 && customerIndex == 4) return {BlockItems(ModeItemsEn50171, lang), 0};
  return {BlockItems(ModeItems, lang), 0};
}

ItemChoice ReturnDelayChoice(int upsType, int lang) {
  if (upsType == 8) return {BlockItems(ReturnModeItemsType8, lang), 0};
  return {DefaultItems(ItemList::ReturnDelay, lang), 0};
}

ItemChoice EodRestartChoice(int upsType, int lang) {
  return {BlockItems(upsType == 8 ? std::span<const LocalText>(EodRestartItemsType8)
                                  : std::span<const LocalText>(EodRestartItems),
                     lang),
          0};
}

// Lithium changes the list only on type 0: 47 even counts, where index 26 is the eleventh of the
// second run, "140". Types 0 to 4 select "40"; types 5 to 7 select "16". Type 8 and any value
// outside 0..7 take the last list.
ItemChoice BattCountChoice(int upsType, bool lithium) {
  if (lithium && upsType == 0) {
    std::vector<std::string> items = EvenNumbers(70, 100);
    for (std::string& v : EvenNumbers(120, 180)) items.push_back(std::move(v));
    return {items, 26};
  }
  if (upsType >= 0 && upsType <= 4)
    return {{"20", "22", "32", "34", "36", "38", "40", "42", "44", "46", "48"}, 6};
  if (upsType >= 5 && upsType <= 7) return {{"16", "18", "20", "22", "24"}, 0};
  return {{"3", "6", "8"}, 0};
}

// Types 5 and up select "1.0" from the amperes; lower types, including negative ones, list
// percentages 1 to 20, or 1 to 30 for lithium, and select "10".
ItemChoice ChargeLimitChoice(int upsType, bool lithium) {
  if (upsType >= 5) return {Amperes(), 1};
  std::vector<std::string> items;
  for (int p = 1; p <= (lithium ? 30 : 20); ++p) items.push_back(std::to_string(p));
  return {items, 9};
}

ItemChoice FloatChoice(bool lithium) {
  return lithium ? ItemChoice{CellVolts(330, 415), 15} : ItemChoice{CellVolts(210, 235), 15};
}

// Lithium is checked first, so a lithium battery gets the cell list on every type, type 8
// included.
ItemChoice BoostChoice(int upsType, bool lithium) {
  if (lithium) return {CellVolts(330, 415), 15};
  if (upsType == 8) return {{"2.25", "2.30"}, 0};
  return {CellVolts(220, 245), 5};
}

// Defaults are "2.70" for lithium and "1.65" for lead-acid.
ItemChoice Eod1Choice(bool lithium) {
  return lithium ? ItemChoice{CellVolts(260, 280), 10} : ItemChoice{CellVolts(150, 185), 15};
}

// Defaults are "2.70" for lithium and "1.75" for lead-acid.
ItemChoice Eod2Choice(bool lithium) {
  return lithium ? ItemChoice{CellVolts(265, 285), 5} : ItemChoice{CellVolts(155, 190), 20};
}

bool HasDryContacts(int upsType) { return (upsType >= 0 && upsType <= 3) || upsType == 6; }

ItemChoice InputContactChoice(int upsType, int k, int lang) {
  if (upsType == 6 && k == 1) return {BlockItems(InputContactItemsType6, lang), 0};
  return {BlockItems(InputContactItems, lang), 0};
}

// Clamping k to 1..4 keeps the default tables in range for any k. Type 0 output 2 selects item 10;
// type 6 selects items 0 to 3 in turn.
ItemChoice OutputContactChoice(int upsType, int k, int lang) {
  static constexpr std::array<int, 4> kDefaults03 = {0, 10, 3, 6};
  static constexpr std::array<int, 4> kDefaults6 = {0, 1, 2, 3};
  const std::size_t i = static_cast<std::size_t>(std::clamp(k, 1, 4) - 1);
  if (upsType == 6) return {BlockItems(OutputContactItemsType6, lang), kDefaults6[i]};
  return {BlockItems(OutputContactItems, lang), kDefaults03[i]};
}

// An empty terminal means the type lacks that input. ServicePageInit hides the row on that test,
// so type 6 keeps only input 1 and types 0 to 3 keep inputs 1 to 3.
std::string_view InputContactTerminal(int upsType, int k) {
  static constexpr std::array<std::string_view, 4> k03 = {"J5", "J6-2", "J7", ""};
  static constexpr std::array<std::string_view, 4> k6 = {"Pin4", "", "", ""};
  if (k < 1 || k > 4 || !HasDryContacts(upsType)) return {};
  return (upsType == 6 ? k6 : k03)[static_cast<std::size_t>(k - 1)];
}

std::string_view OutputContactTerminal(int upsType, int k) {
  static constexpr std::array<std::string_view, 4> k03 = {"J6-1", "J8", "J9", "J10"};
  static constexpr std::array<std::string_view, 4> k6 = {"Pin3", "Pin6", "Pin7", "Pin9"};
  if (k < 1 || k > 4 || !HasDryContacts(upsType)) return {};
  return (upsType == 6 ? k6 : k03)[static_cast<std::size_t>(k - 1)];
}

// The captions of both pages come first and the per-type captions after them, because RowCaptions
// would overwrite Label29 and Label34 if it ran last. TabSheetSysCode4 is hidden only for type 4
// with title index 2.
void RatedPageInit(UiModel& ui, SettingImageT& image, const SettingsContext& ctx) {
  const int t = ctx.upsType;
  const int lang = ctx.language;
  RowCaptions(ui, "TabSheet9", lang);
  RowCaptions(ui, ctl::TabSheetSysCode5, lang);
  for (const SettingRow& row : SettingRows)
    if (row.page == "TabSheet9" && row.list != ItemList::None)
      LoadList(ui, row.control, {DefaultItems(row.list, lang), -1});
  LayOut(ui, RowGroup::Rated, t);

  LayOutCodeBoxes(ui, SysCode1Boxes, SysCode1NamesFor(t), CodeBitsShown(329, t));
  LayOutCodeBoxes(ui, SysCode2Boxes, SysCode2NamesFor(t), CodeBitsShown(330, t));

  // Types 0, 1, 2 and 8 use the module captions; other types use the rated ones, and type 6 its
  // own used-capacity caption.
  const bool moduleCaptions = t == 0 || t == 1 || t == 2 || t == 8;
  Caption(ui, ctl::Label29, moduleCaptions ? ModuleKvaCaption : RateKvaCaption, lang);
  Caption(ui, ctl::Label34,
          moduleCaptions ? ModuleUsedCaption
          : t == 6       ? UsedVaCaption
                         : UsedKvaCaption,
          lang);

  ui[ctl::TabSheetSysCode4].visible = !(t == 4 && ctx.titleIndex == 2);
  ui[ctl::TabSheetSysCode5].visible = true;
  for (int r = 427; r <= 439; ++r) image[r] = 0x2020;
}

// Runs the four pages' row captions and default lists first. ComboBoxBattType is left out of that
// loop: when it already has items only they are replaced, so its selection survives a language
// change. LoadBatteryLists and BattTypeChange read that selection.
void ServicePageInit(UiModel& ui, const SettingsContext& ctx) {
  const int t = ctx.upsType;
  const int lang = ctx.language;
  for (std::string_view page :
       {ctl::TabSheet15, ctl::TabSheet16, ctl::TabSheet17, ctl::TabSheet24}) {
    RowCaptions(ui, page, lang);
    for (const SettingRow& row : SettingRows)
      if (row.page == page && row.list != ItemList::None && row.control != ctl::ComboBoxBattType)
        LoadList(ui, row.control, {DefaultItems(row.list, lang), 0});
  }
  if (ui.Get(ctl::ComboBoxBattType).items.empty())
    LoadList(ui, ctl::ComboBoxBattType, {DefaultItems(ItemList::BattType, lang), 0});
  else
    ui[ctl::ComboBoxBattType].items = DefaultItems(ItemList::BattType, lang);

  Caption(ui, ctl::LabelBattTxRecDelay, t == 8 ? PowerOnOffCaption : ReturnDelayCaption, lang);
  Caption(ui, ctl::LabelChgFailAlmEn, Type57(t) ? ChgFailDisableCaption : ChgFailEnableCaption,
          lang);
  // These per-type lists load after the row loop, so they replace any default list that loop gave
  // the same controls.
  LoadList(ui, ctl::ComboBoxMode, ModeChoice(t, ctx.customerIndex, lang));
  LoadList(ui, ctl::ComboBoxBattTxRecDly, ReturnDelayChoice(t, lang));
  LoadList(ui, ctl::ComboBoxEodEndSysStart, EodRestartChoice(t, lang));
  ui[ctl::DateTimePickerDataNew].caption = PickerText(ctx.pcNow);
  ui[ctl::DateTimePickerTimeNew].caption = PickerText(ctx.pcNow);
  LayOut(ui, RowGroup::System, t);

  Caption(ui, ctl::Label74, t > 4 ? ChgLimitAmpereCaption : ChgLimitPercentCaption, lang);
  Caption(ui, ctl::Label72, Eod06CCaption, lang);
  Caption(ui, ctl::Label73, Eod015CCaption, lang);
  // Runs before the battery layout, so LithiumCells sees the battery-type box's enabled state from
  // the previous layout, or from the model's initial state on the first run.
  LoadBatteryLists(ui, t);
  LayOut(ui, RowGroup::Battery, t);
  SetEntryTooltips(ui);

  LayOutCodeBoxes(ui, CfgCodeBoxes, CfgCodeNamesFor(t), CodeBitsShown(369, t));
  LayOut(ui, RowGroup::UserConfig, t);
  ui[ctl::GroupBoxCfgCode2].visible = t >= 0 && t <= 2;

  // Row controls are named by appending k to the part names. Only the input combo box has its
  // enabled flag forced, and only input 1 gets a list here.
  const bool dry = HasDryContacts(t);
  ui[ctl::TabSheet24].visible = dry;
  if (dry) {
    for (int k = 1; k <= 4; ++k) {
      const std::string in = std::to_string(k);
      const bool inShown = !InputContactTerminal(t, k).empty();
      if (k == 1) LoadList(ui, ctl::ComboBoxIPDry1, InputContactChoice(t, 1, lang));
      for (std::string_view part : {"LabelIPDry", "EditIPDry", "ComboBoxIPDry"})
        SetShown(ui, std::string(part) + in, inShown, part == "ComboBoxIPDry");
      ui["LabelIPDry" + in].caption = std::string(InputContactTerminal(t, k));
      LoadList(ui, "ComboBoxOPDry" + in, OutputContactChoice(t, k, lang));
      ui["LabelOPDry" + in].caption = std::string(OutputContactTerminal(t, k));
    }
  }
  ui[ctl::TabSheet25].visible = Type57(t) || t == 8;
  ui[ctl::PageControl3].itemIndex = 0;  // the system settings (TabSheet15) in front
}

// The standby time follows the lithium selection alone, without checking the type, unlike the
// battery-type row itself, which exists only on type 0.
void BattTypeChange(UiModel& ui, const SettingsContext& ctx) {
  LoadBatteryLists(ui, ctx.upsType);
  ui[ctl::EditStandbyTimeNew].enabled = LithiumShown(ui);
}

}  // namespace vixa
