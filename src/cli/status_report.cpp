#include "cli/status_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/texts/module_texts.h"
#include "display/texts/shell_texts.h"

namespace vixa::cli {

namespace {

constexpr int kUnitStatusPage = 6;  // module status and module data

// Columns a UTF-8 text takes on a terminal: wide (CJK) characters count two.
int TextWidth(const std::string& s) {
  int w = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::uint32_t cp = c;
    int len = 1;
    if (c >= 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xC0) {
      len = 2;
      cp = c & 0x1F;
    }
    for (int k = 1; k < len && i + k < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += static_cast<std::size_t>(len);
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6);
    w += wide ? 2 : 1;
  }
  return w;
}

std::string Pad(const std::string& s, int width) {
  const int w = TextWidth(s);
  return w >= width ? s : s + std::string(static_cast<std::size_t>(width - w), ' ');
}

// Widest text of each column of a grid.
std::vector<int> ColumnWidths(const Control& g) {
  std::vector<int> widths(static_cast<std::size_t>(std::max(g.colCount, 0)), 0);
  for (int row = 0; row < g.rowCount; ++row) {
    for (int col = 0; col < g.colCount; ++col) {
      widths[static_cast<std::size_t>(col)] =
          std::max(widths[static_cast<std::size_t>(col)], TextWidth(g.Cell(col, row)));
    }
  }
  return widths;
}

// The grid as rows of padded cells; `pairSeparator` puts " | " before every even column > 0.
void WriteGrid(const Control& g, bool pairSeparator, std::ostream& out) {
  const std::vector<int> widths = ColumnWidths(g);
  for (int row = 0; row < g.rowCount; ++row) {
    std::string line = "  ";
    for (int col = 0; col < g.colCount; ++col) {
      if (col > 0) line += pairSeparator && col % 2 == 0 ? " | " : "  ";
      line += Pad(g.Cell(col, row), widths[static_cast<std::size_t>(col)]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

// "[CabStatus]": a page's navigation name as the headline of its section.
std::string PageHeading(int page, int lang) {
  std::string name = PageNames[static_cast<std::size_t>(page)].Str(lang);
  if (lang != kLangEn) std::erase(name, ' ');
  return "[" + name + "]";
}

std::string Joined(const std::vector<std::string>& items) {
  std::string s;
  for (const auto& item : items) s += (s.empty() ? "" : ", ") + item;
  return s.empty() ? "-" : s;
}

}  // namespace

void WriteStatusReport(const AppState& s, std::ostream& out) {
  const UiModel& ui = s.ui;
  // The whole-unit status grid, under the report's heading of its page.
  WriteGrid(ui.Get("StringGridVixa"), true, out);

  const Control& modules = ui.Get("StringGridModule");
  const bool modular = s.mod.ModuleCount >= 1 && s.mod.ModuleCount <= 30;
  out << PageHeading(kUnitStatusPage, s.LanguageIndex) << " module status ("
      << (modular ? "modular, " + std::to_string(s.mod.ModuleCount) + " module" +
                        (s.mod.ModuleCount == 1 ? "" : "s")
                  : std::string("cabinet units"))
      << ")\n";
  WriteGrid(modules, false, out);
  std::vector<std::string> alarms;
  for (int row = 1; row < modules.rowCount; ++row) {
    for (int col = 1; col < modules.colCount; ++col) {
      if (modules.Cell(col, row) == kFlagSetMark) {
        alarms.push_back(modules.Cell(col, 0) + ": " + modules.Cell(0, row));
      }
    }
  }
  out << "  alarms: " << Joined(alarms) << '\n';

  if (ui.Get("TabSheetModData").visible && modular) {
    const std::string shown = ui.Get("EditModIDSet").caption;
    out << PageHeading(kUnitStatusPage, s.LanguageIndex) << " module data (module "
        << (shown.empty() ? "-" : shown) << ")\n";
    WriteGrid(ui.Get("StringGridModData"), true, out);
    out << "  modules to poll: " << Joined(ui.Get("ComboBoxModIDSet").items)
        << "; polled: " << s.mod.PolledModuleID << '\n';
  }
  const Control& ids = ui.Get("ComboBoxModID");
  const Control& actions = ui.Get("ComboBoxModAction");
  out << "Module commands: modules " << Joined(ids.items) << " (chosen "
      << (ids.SelectedText().empty() ? "-" : ids.SelectedText()) << "); actions "
      << Joined(actions.items) << '\n';
}

}  // namespace vixa::cli
