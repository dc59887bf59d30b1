#include "cli/report.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "cli/status_report.h"
#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "display/texts/branding.h"
#include "display/texts/shell_texts.h"
#include "platform/locale.h"
#include "shell/app_settings.h"
#include "shell/startup_language.h"

namespace vixa::cli {

namespace {

template <typename Words>
void JsonArray(std::ostream& out, const char* key, const Words& words) {
  out << '"' << key << "\":[";
  bool first = true;
  for (auto w : words) {
    if (!first) out << ',';
    out << w;
    first = false;
  }
  out << ']';
}

// Wide (two-column) characters: the CJK blocks and full-width forms.
bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6);
}

void Pad(std::string& line, const std::string& text, int width) {
  line += text;
  for (int n = DisplayWidth(text); n < width; ++n) line += ' ';
}

void WriteLine(std::ostream& out, std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out << line << '\n';
}

// A page name as a section title; the Chinese names are padded with blanks for the tree, which
// a title does not need.
std::string PageTitle(int page, int lang) {
  std::string name = PageNames[static_cast<std::size_t>(page)].Str(lang);
  if (lang != kLangEn) std::erase(name, ' ');
  return "[" + name + "]";
}

void WriteHomeLabels(const UiModel& ui, int lang, std::ostream& out) {
  out << PageTitle(0, lang) << '\n';
  // The labels stand on the diagram beside the bypass, mains, output and battery blocks.
  struct Row {
    int page;
    std::vector<const char*> labels;
  };
  const Row rows[] = {{1, {"LabelByA", "LabelByB", "LabelByC"}},
                      {2, {"LabelMainA", "LabelMainB", "LabelMainC"}},
                      {3, {"LabelOutA", "LabelOutB", "LabelOutC"}},
                      {4, {kLabelBattP, kLabelBattN}}};
  int titleWidth = 0;
  for (const Row& r : rows) {
    titleWidth = std::max(titleWidth, DisplayWidth(PageNames[r.page].Str(lang)));
  }
  for (const Row& r : rows) {
    std::string line = "  ";
    Pad(line, PageNames[static_cast<std::size_t>(r.page)].Str(lang), titleWidth);
    for (const char* name : r.labels) {
      line += "  ";
      Pad(line, ui.Get(name).caption, 12);
    }
    WriteLine(out, std::move(line));
  }
}

}  // namespace

int DisplayWidth(std::string_view s) {
  int width = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    width += IsWide(cp) ? 2 : 1;
  }
  return width;
}

void WriteGrid(const Control& grid, std::string_view indent, std::ostream& out) {
  std::vector<int> widths(static_cast<std::size_t>(grid.colCount), 0);
  for (int row = 0; row < grid.rowCount; ++row) {
    for (int col = 0; col < grid.colCount; ++col) {
      auto& w = widths[static_cast<std::size_t>(col)];
      w = std::max(w, DisplayWidth(grid.Cell(col, row)));
    }
  }
  for (int row = 0; row < grid.rowCount; ++row) {
    std::string line(indent);
    for (int col = 0; col < grid.colCount; ++col) {
      const std::string& text = grid.Cell(col, row);
      line += text;
      if (col + 1 < grid.colCount) {
        line.append(static_cast<std::size_t>(widths[static_cast<std::size_t>(col)] -
                                             DisplayWidth(text) + 2),
                    ' ');
      }
    }
    WriteLine(out, std::move(line));
  }
}

int GuiStartupLanguage() {
  char exe[4096];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string stored(ini::kLanguageNotSet);
  if (n > 0) {
    const AppSettings settings(SettingsFilePathBeside(std::string_view(exe, std::size_t(n))),
                               kStartCustomerIndex);
    stored = settings.Language();
  }
  return ChooseStartupLanguage(stored, platform::SystemLocaleId()).languageIndex;
}

void WriteJsonReport(const MainForm& form, std::ostream& out) {
  const AppState& s = form.State();
  out << "{\"LinkOk\":" << (s.link.LinkOk ? "true" : "false")
      << ",\"BaudValue\":" << s.link.BaudValue << ",\"UpsType\":" << s.UpsType
      << ",\"CommState\":" << static_cast<int>(s.sch.CommState) << ',';
  JsonArray(out, "DataImage", s.img.DataImage.Words());
  out << ',';
  JsonArray(out, "StatusImage", s.img.StatusImage.low.Words());
  out << ',';
  JsonArray(out, "StatusImageHigh", s.img.StatusImage.high.Words());
  out << ',';
  JsonArray(out, "ModuleDataImage", s.img.ModuleDataImage.Words());
  out << ',';
  JsonArray(out, "SettingImage", s.img.SettingImage.Words());
  out << "}\n";
}

void WriteTextReport(const MainForm& form, int cycle, std::ostream& out) {
  const AppState& s = form.State();
  const UiModel& ui = s.ui;
  const int lang = s.LanguageIndex;
  const auto& bar = ui.Get("StatusBar1");
  out << "== cycle " << cycle << ": " << (bar.items.empty() ? "" : bar.items[0]) << ", baud "
      << s.link.BaudValue << ", UPS type " << s.UpsType << " ("
      << ui.Get("ComboBoxUpsType").SelectedText() << ")\n";
  WriteHomeLabels(ui, lang, out);
  const char* const grids[] = {kGridBypass, kGridMain, kGridOut, kGridBatt};
  for (int k = 0; k < 4; ++k) {
    out << PageTitle(k + 1, lang) << '\n';
    WriteGrid(ui.Get(grids[k]), "  ", out);
  }
  out << PageTitle(5, lang) << '\n' << "  " << ui.Get(kLabelVersion).caption << '\n';
  WriteStatusReport(s, out);
  out.flush();
}

}  // namespace vixa::cli
