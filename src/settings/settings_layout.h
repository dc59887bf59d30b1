// Which settings each UPS type has and how its settings pages are laid out: the rows of the
// rated, system, battery and user-configuration groups, the code check boxes offered and their
// names, the per-type captions and item lists, and the page initialisations that apply them.
//
// A row a type does not have is hidden and its entry disabled; since the write side writes
// only enabled entries, these tables also decide which registers a type may have written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/images.h"
#include "model/ui_model.h"
#include "settings/setting_values.h"
#include "texts/settings_texts.h"

namespace vixa {

// What the settings pages need to know about the program and the connected unit.
struct SettingsContext {
  int upsType = 0;
  int language = 1;
  int customerIndex = 0;
  int titleIndex = 1;
  ClockValue pcNow;  // the PC's date and time, for the clock pickers
};

enum class RowGroup { Rated, System, Battery, UserConfig };

// A row of a group in stacking order: its new-value control (the settings map gives the rest)
// and the set of UPS types that have it (bit t for UpsType t).
struct LayoutRow {
  std::string_view control;
  std::uint16_t types;
};
std::span<const LayoutRow> LayoutRows(RowGroup group);
constexpr bool HasRow(const LayoutRow& row, int upsType) {
  return upsType >= 0 && upsType <= 8 && ((row.types >> upsType) & 1) != 0;
}

// Rows shown for a type take successive slots; slot n puts the caption at
// (labelX, captionTop + 32 n) and the current and new entries at (currentX / newX,
// entryTop + 32 n).
struct GroupGeometry {
  int labelX, captionTop, currentX, newX, entryTop;
};
GroupGeometry Geometry(RowGroup group);
struct PlacedRow {
  std::string_view control;
  int slot;
  int labelX, labelY, currentX, newX, entryY;
};
std::vector<PlacedRow> PlaceRows(RowGroup group, int upsType);
// Height of a rated, system or battery group box: enough for its last shown row, at least 245.
int GroupHeight(RowGroup group, int upsType);

// Code check boxes: the bits of register 329 or 330 offered on a type (bit b of the result),
// their slots and their names.
std::uint16_t CodeBitsShown(int reg, int upsType);
struct Point {
  int x, y;
};
Point CodeBoxSlot(int slot);
// The slot of a bit's check box on a type: the number of shown bits below it; -1 when hidden.
int CodeBoxSlotOf(int reg, int upsType, int bit);
const BitNames& SysCode1NamesFor(int upsType);
const BitNames& SysCode2NamesFor(int upsType);
const BitNames& CfgCodeNamesFor(int upsType);

// An item list with the item selected when it is loaded.
struct ItemChoice {
  std::vector<std::string> items;
  int index = 0;
};
ItemChoice ModeChoice(int upsType, int customerIndex, int lang);
ItemChoice ReturnDelayChoice(int upsType, int lang);
ItemChoice EodRestartChoice(int upsType, int lang);
ItemChoice BattCountChoice(int upsType, bool lithium);
ItemChoice ChargeLimitChoice(int upsType, bool lithium);
ItemChoice FloatChoice(bool lithium);
ItemChoice BoostChoice(int upsType, bool lithium);
ItemChoice Eod1Choice(bool lithium);
ItemChoice Eod2Choice(bool lithium);
// Whether the dry-contact page exists on a type (UpsType 0 to 3 and 6).
bool HasDryContacts(int upsType);
// The list of input contact k (1..4) or output contact k (1..4) and its default.
ItemChoice InputContactChoice(int upsType, int k, int lang);
ItemChoice OutputContactChoice(int upsType, int k, int lang);
// Terminal caption of a contact; empty for a contact the type does not have.
std::string_view InputContactTerminal(int upsType, int k);
std::string_view OutputContactTerminal(int upsType, int k);

// Lays out the rated-settings page for the type and language, and fills the model and company
// text registers with spaces so those fields read empty until the next settings read.
void RatedPageInit(UiModel& ui, SettingImageT& image, const SettingsContext& ctx);
// Lays out the user-service page for the type and language, loading every list with its
// default selection; the next settings display selects the unit's values.
void ServicePageInit(UiModel& ui, const SettingsContext& ctx);
// The user picked lead-acid or lithium (also run by the settings display): reloads the battery
// count, charge limit and cell voltage lists and enables the standby time for lithium only.
void BattTypeChange(UiModel& ui, const SettingsContext& ctx);

}  // namespace vixa
