/*
 * Turns `NAME=VALUE` requests into values in the settings pages' new-value controls, entered as
 * the window would take them, and reports which Set buttons must then be clicked. ApplySetRequests
 * finds each name with FindTarget, which maps bit check boxes to fixed pages and other names,
 * through their settings row and group, to an index in kSetPages and the tab sheet that must be
 * visible. The value is then checked and written by kind (date, time, check box, list or typed
 * entry), and the same change and leave handlers the window runs are called. Each accepted request
 * marks its page, and buttons come out in kSetPages order rather than request order. The first
 * rejected request ends the run with an error and an empty button list.
 */
#include "cli/settings_set.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "model/controls/settings_controls.h"
#include "settings/settings_entry.h"
#include "settings/settings_map.h"

namespace vixa::cli {

namespace {

// The Set buttons in page order and the groups whose entries each one writes.
struct SetPage {
  std::string_view button;
  // Up to two groups per page; an empty view fills an unused slot, and PageOfGroup skips it.
  std::array<std::string_view, 2> groups;
};
// The index order here is the page order of the returned buttons, and FindTarget relies on it
// through its fixed indices 0 (rate page) and 3 (configuration-code page).
constexpr std::array<SetPage, 5> kSetPages = {{
    {ctl::ButtonRateSettingSend, {ctl::GroupBoxRateSet, ctl::GroupBoxUpsInfo}},
    {ctl::ButtonSeverSend, {ctl::GroupBoxSeverSet, {}}},
    {ctl::ButtonBattSetSend, {ctl::GroupBoxBattSet, {}}},
    {ctl::ButtonCfgCodeSet, {ctl::GroupBoxCfgCode2, {}}},
    {ctl::ButtonDryContactSet, {ctl::GroupBoxDryContact, {}}},
}};

// Where a new-value control lives: the page whose Set button writes it, the tab sheet whose
// visibility gates it, and whether it is one of the bit check boxes.
struct Target {
  int page = -1;           // index into kSetPages
  std::string_view sheet;  // sub-page that must be shown
  bool checkBox = false;
};

// Linear search over every page's group slots; gives the first page that names `group`, or -1. The
// empty check keeps a blank group from matching an unused slot.
int PageOfGroup(std::string_view group) {
  for (std::size_t p = 0; p < kSetPages.size(); ++p)
    for (std::string_view g : kSetPages[p].groups)
      if (!g.empty() && g == group) return static_cast<int>(p);
  return -1;
}

// Names in the three bit-box lists are matched first and sent to fixed pages: both system-code
// lists go to page 0 and the configuration-code list to page 3. Any other name goes through its
// settings row. Rows shown as bits are rejected here, so their bits can only be set through the
// boxes, and so are rows whose group no Set page writes.
std::optional<Target> FindTarget(std::string_view name) {
  auto inBoxes = [&](const BitBoxes& boxes) {
    return std::find(boxes.begin(), boxes.end(), name) != boxes.end();
  };
  if (inBoxes(SysCode1Boxes)) return Target{0, ctl::TabSheetSysCode1, true};
  if (inBoxes(SysCode2Boxes)) return Target{0, ctl::TabSheetSysCode4, true};
  if (inBoxes(CfgCodeBoxes)) return Target{3, ctl::TabSheet17, true};
  // The time picker is looked up under the date picker's name, so both share its row, page and
  // sheet; only the local `name` changes, and the caller still tests the time picker's own name.
  if (name == ctl::DateTimePickerTimeNew) name = ctl::DateTimePickerDataNew;
  const SettingRow* row = FindSettingRow(name);
  if (row == nullptr || row->shown == Shown::Bits) return std::nullopt;
  const int page = PageOfGroup(row->group);
  if (page < 0) return std::nullopt;
  return Target{page, row->page, false};
}

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "dddd-dd-dd" or "dd:dd:dd" with the digit groups in range.
bool DateText(std::string_view v) {
  // Only the shape and the ranges are checked, so a day of 31 in a 30-day month passes here.
  if (v.size() != 10 || v[4] != '-' || v[7] != '-') return false;
  if (!AllDigits(v.substr(0, 4)) || !AllDigits(v.substr(5, 2)) || !AllDigits(v.substr(8, 2)))
    return false;
  // stoi cannot throw, because both slices have already been checked as two digits.
  const int month = std::stoi(std::string(v.substr(5, 2)));
  const int day = std::stoi(std::string(v.substr(8, 2)));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Hours must be 00 to 23, minutes and seconds 00 to 59: "23:59:59" passes and "24:00:00" fails on
// the hour.
bool TimeText(std::string_view v) {
  if (v.size() != 8 || v[2] != ':' || v[5] != ':') return false;
  if (!AllDigits(v.substr(0, 2)) || !AllDigits(v.substr(3, 2)) || !AllDigits(v.substr(6, 2)))
    return false;
  return std::stoi(std::string(v.substr(0, 2))) < 24 &&
         std::stoi(std::string(v.substr(3, 2))) < 60 &&
         std::stoi(std::string(v.substr(6, 2))) < 60;
}

// A picker holds "yyyy-MM-dd hh:mm:ss"; one side is replaced.
std::string PickerWith(const std::string& held, std::string_view part, bool date) {
  // A held caption of any other length is replaced by a fixed default before splicing, so the
  // offsets always fall inside 19 characters. For example, held "" with part "12:30:00" and date
  // false gives "2000-01-01 12:30:00".
  std::string text = held.size() == 19 ? held : std::string("2000-01-01 00:00:00");
  if (date) {
    // Callers validate `part` first, so it is exactly 10 (date) or 8 (time) characters and the
    // result stays 19 long.
    text.replace(0, 10, part);
  } else {
    text.replace(11, 8, part);
  }
  return text;
}

}  // namespace

// Splits at the first '=' only, so the value may itself hold '=': "A=b=c" gives name "A" and value
// "b=c". An empty value is accepted.
std::optional<SetRequest> ParseSetArgument(std::string_view arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  return SetRequest{std::string(arg.substr(0, eq)), std::string(arg.substr(eq + 1))};
}

AppliedValues ApplySetRequests(UiModel& ui, const SettingImageT& image, const SettingsContext& ctx,
                               const std::vector<SetRequest>& given) {
  std::vector<SetRequest> requests = given;
  // Only the copy is reordered. stable_partition keeps the relative order both among the
  // battery-type requests and among the rest.
  std::stable_partition(requests.begin(), requests.end(),
                        [](const SetRequest& r) { return r.name == ctl::ComboBoxBattType; });
  AppliedValues out;
  std::array<bool, kSetPages.size()> touched{};
  // Returns the result gathered so far with the error set and the buttons cleared. Notes stay, and
  // controls already written keep their new values in `ui`.
  auto fail = [&](std::string text) {
    out.error = std::move(text);
    out.setButtons.clear();
    return out;
  };
  for (const SetRequest& r : requests) {
    const std::optional<Target> target = FindTarget(r.name);
    if (!target)
      return fail(r.name + ": not a new-value control of the settings pages");
    const Control& c = ui.Get(r.name);
    const bool sheetShown = ui.Get(target->sheet).visible;
    // Both the control's own flag and its sheet's flag must be visible.
    if (!c.visible || !sheetShown) return fail(r.name + ": hidden on this UPS type");
    if (!c.enabled) return fail(r.name + ": disabled");

    if (r.name == ctl::DateTimePickerDataNew) {
      if (!DateText(r.value)) return fail(r.name + ": " + r.value + " is not yyyy-MM-dd");
      ui[r.name].caption = PickerWith(c.caption, r.value, true);
      // The change handler may rewrite the caption; a changed date part is reported as a note, not
      // an error.
      DatePickerDataChange(ui);
      if (ui.Get(r.name).caption.substr(0, 10) != r.value)
        out.notes.push_back(r.name + ": " + r.value + " became " +
                            ui.Get(r.name).caption.substr(0, 10));
    } else if (r.name == ctl::DateTimePickerTimeNew) {
      if (!TimeText(r.value)) return fail(r.name + ": " + r.value + " is not hh:mm:ss");
      // No change handler runs for the time side.
      ui[r.name].caption = PickerWith(c.caption, r.value, false);
    } else if (target->checkBox) {
      if (r.value != "1" && r.value != "0") return fail(r.name + ": a check box takes 1 or 0");
      ui[r.name].checked = r.value == "1";
    } else if (r.name.starts_with("ComboBox")) {
      const auto it = std::find(c.items.begin(), c.items.end(), r.value);
      if (it == c.items.end()) {
        std::string items;
        for (const std::string& item : c.items) items += (items.empty() ? "" : ", ") + item;
        return fail(r.name + ": no item \"" + r.value + "\" (items: " + items + ")");
      }
      ui[r.name].itemIndex = static_cast<int>(it - c.items.begin());
      if (r.name == ctl::ComboBoxBattType) BattTypeChange(ui, ctx);
    } else {
      // TypeInto gives what the entry would hold after its key filter and length limit, and any
      // difference rejects the request. EntryLeave then runs the leave handler, whose clamp may
      // still change the value; that change only becomes a note.
      const std::string typed = TypeInto(r.name, r.value);
      if (typed != r.value)
        return fail(r.name + ": the entry takes \"" + typed + "\" of \"" + r.value + "\"");
      ui[r.name].caption = typed;
      EntryLeave(ui, r.name, image);
      if (ui.Get(r.name).caption != typed)
        out.notes.push_back(r.name + ": " + typed + " became " + ui.Get(r.name).caption +
                            " on leaving the entry");
    }
    // Reached only by accepted requests. A page counts as touched even when the new value equals
    // the old one.
    touched[static_cast<std::size_t>(target->page)] = true;
  }
  for (std::size_t p = 0; p < kSetPages.size(); ++p)
    if (touched[p]) out.setButtons.push_back(kSetPages[p].button);
  return out;
}

}  // namespace vixa::cli
