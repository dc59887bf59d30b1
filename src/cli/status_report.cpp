/*
 * Writes the status pages as aligned text from state that is already filled in, without changing
 * it. The output is the whole-unit grid, then the module status grid with a list of its set flags,
 * the module data grid when its sheet is visible on a modular unit, and the module command
 * choices.
 */
#include "cli/status_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/text_table.h"
#include "model/controls/control_controls.h"
#include "model/controls/module_controls.h"
#include "model/controls/status_controls.h"
#include "texts/module_texts.h"
#include "texts/shell_texts.h"

namespace vixa::cli {

namespace {

// Index into the page names used by PageHeading.
constexpr int kUnitStatusPage = 6;  // module status and module data

// Items are joined with ", ", and an empty list gives "-" so the line still ends with a visible
// value.
std::string Joined(const std::vector<std::string>& items) {
  std::string s;
  for (const auto& item : items) s += (s.empty() ? "" : ", ") + item;
  return s.empty() ? "-" : s;
}

}  // namespace

void WriteStatusReport(const AppState& s, std::ostream& out) {
  const UiModel& ui = s.ui;
  // The whole-unit status grid, under the report's heading of its page.
  WriteGrid(ui.Get(ctl::StringGridVixa), "  ", true, out);

  const Control& modules = ui.Get(ctl::StringGridModule);
  // Only a module count of 1 to 30 counts as modular. Zero or any count outside that range prints
  // as cabinet units.
  const bool modular = s.mod.ModuleCount >= 1 && s.mod.ModuleCount <= 30;
  out << PageHeading(kUnitStatusPage, s.LanguageIndex) << " module status ("
      << (modular ? "modular, " + std::to_string(s.mod.ModuleCount) + " module" +
                        (s.mod.ModuleCount == 1 ? "" : "s")
                  : std::string("cabinet units"))
      << ")\n";
  WriteGrid(modules, "  ", false, out);
  std::vector<std::string> alarms;
  // Row 0 holds the column headings and column 0 the row names, so each set mark becomes "heading:
  // row name", for example "Fault: 3" for a mark in column "Fault" and row "3".
  for (int row = 1; row < modules.rowCount; ++row) {
    for (int col = 1; col < modules.colCount; ++col) {
      if (modules.Cell(col, row) == kFlagSetMark) {
        alarms.push_back(modules.Cell(col, 0) + ": " + modules.Cell(0, row));
      }
    }
  }
  out << "  alarms: " << Joined(alarms) << '\n';

  // Module data needs both the sheet visible and a modular count. The module commands below are
  // printed in every case.
  if (ui.Get(ctl::TabSheetModData).visible && modular) {
    const std::string shown = ui.Get(ctl::EditModIDSet).caption;
    out << PageHeading(kUnitStatusPage, s.LanguageIndex) << " module data (module "
        << (shown.empty() ? "-" : shown) << ")\n";
    WriteGrid(ui.Get(ctl::StringGridModData), "  ", true, out);
    out << "  modules to poll: " << Joined(ui.Get(ctl::ComboBoxModIDSet).items)
        << "; polled: " << s.mod.PolledModuleID << '\n';
  }
  const Control& ids = ui.Get(ctl::ComboBoxModID);
  const Control& actions = ui.Get(ctl::ComboBoxModAction);
  out << "Module commands: modules " << Joined(ids.items) << " (chosen "
      << (ids.SelectedText().empty() ? "-" : ids.SelectedText()) << "); actions "
      << Joined(actions.items) << '\n';
}

}  // namespace vixa::cli
