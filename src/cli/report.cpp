/*
 * Renders a MainForm's state for the headless monitor. The JSON form is one line: link fields, the
 * register images as number arrays, the events and the power-flow frame. The text form shows the
 * pages as the window does. The JSON helpers write straight to the stream, and JsonQuoted escapes
 * the only free text. GuiStartupLanguage reads the settings file beside the running executable.
 */
#include "cli/report.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "cli/status_report.h"
#include "cli/text_table.h"
#include "display/measure_layout.h"
#include "display/measure_pages.h"
#include "link/register_map.h"
#include "model/controls/comm_bar_controls.h"
#include "model/controls/home_controls.h"
#include "model/controls/main_form_controls.h"
#include "platform/locale.h"
#include "shell/app_settings.h"
#include "shell/startup_language.h"
#include "texts/branding.h"
#include "texts/shell_texts.h"

namespace vixa::cli {

namespace {

std::string_view ImageName(RegImage image) { return ImageInfo(image).name; }

// Writes each element with operator<<, so the elements must be numbers. The key is written
// unescaped. For example, words {1, 2} give "key":[1,2].
template <typename Words>
void JsonArray(std::ostream& out, std::string_view key, const Words& words) {
  out << '"' << key << "\":[";
  bool first = true;
  for (auto w : words) {
    if (!first) out << ',';
    out << w;
    first = false;
  }
  out << ']';
}

// Page 0's heading is followed by one row for each of pages 1 to 4. Page titles are padded to the
// widest title, and captions to 12 columns, so the label columns line up.
void WriteHomeLabels(const UiModel& ui, int lang, std::ostream& out) {
  out << PageHeading(0, lang) << '\n';
  // The labels stand on the diagram beside the bypass, mains, output and battery blocks.
  struct Row {
    int page;
    std::vector<const char*> labels;
  };
  const Row rows[] = {{1, {ctl::LabelByA, ctl::LabelByB, ctl::LabelByC}},
                      {2, {ctl::LabelMainA, ctl::LabelMainB, ctl::LabelMainC}},
                      {3, {ctl::LabelOutA, ctl::LabelOutB, ctl::LabelOutC}},
                      {4, {kLabelBattP, kLabelBattN}}};
  // Width is measured in display columns, not bytes, so non-ASCII titles still align.
  int titleWidth = 0;
  for (const Row& r : rows) {
    titleWidth = std::max(titleWidth, DisplayWidth(PageNames[r.page].Str(lang)));
  }
  for (const Row& r : rows) {
    std::string line = "  ";
    AppendPadded(line, PageNames[static_cast<std::size_t>(r.page)].Str(lang), titleWidth);
    for (const char* name : r.labels) {
      line += "  ";
      AppendPadded(line, ui.Get(name).caption, 12);
    }
    WriteLine(out, std::move(line));
  }
}

void JsonString(std::ostream& out, std::string_view text) { out << JsonQuoted(text); }

}  // namespace

std::string JsonQuoted(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : text) {
    // The cast keeps bytes of 0x80 and above from turning negative where char is signed. Otherwise
    // UTF-8 bytes would be escaped as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out + '"';
}

int GuiStartupLanguage() {
  char exe[4096];
  // readlink does not end the path with a NUL, so the returned length bounds the string view. One
  // byte is kept spare so a full buffer is not mistaken for a whole path.
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  // If readlink fails, the not-set value is passed on, and the system locale decides.
  std::string stored(ini::kLanguageNotSet);
  if (n > 0) {
    const AppSettings settings(SettingsFilePathBeside(std::string_view(exe, std::size_t(n))),
                               kStartCustomerIndex);
    stored = settings.Language();
  }
  return ChooseStartupLanguage(stored, platform::SystemLocaleId()).languageIndex;
}

void WriteJsonFlow(const FlowFrame& f, std::ostream& out) {
  const bool cabinet = f.diagram == FlowDiagramKind::Cabinet;
  out << "{\"Diagram\":\"" << (cabinet ? "Cabinet" : "SingleUnit") << "\",\"Paths\":[";
  for (std::size_t i = 0; i < f.lit.size(); ++i) {
    if (i > 0) out << ',';
    out << "{\"Path\":\"" << FlowPathName(f.lit[i].path) << "\",\"Colour\":\""
        << FlowColorName(f.lit[i].color) << "\"}";
  }
  out << "],\"Breakers\":{";
  const FlowPictures& p = f.pictures;
  // A cabinet diagram reports its maintenance breaker and static switch. A single unit reports
  // battery and bypass instead.
  if (cabinet) {
    out << "\"MaintenanceBreaker\":\"" << (p.maintCbClosed ? "closed" : "open")
        << "\",\"StaticSwitch\":\"" << (p.bypScrClosed ? "closed" : "open") << '"';
  } else {
    out << "\"Battery\":\"" << (p.battDisconnected ? "disconnected" : "connected")
        << "\",\"Bypass\":\"" << (p.bypFail ? "failed" : "ok") << '"';
  }
  out << "}}";
}

void WriteJsonReport(const MainForm& form, std::ostream& out,
                     const std::vector<std::string>& events) {
  const AppState& s = form.State();
  // CommState is written as its integer value.
  out << "{\"LinkOk\":" << (s.link.LinkOk ? "true" : "false")
      << ",\"BaudValue\":" << s.link.BaudValue << ",\"UpsType\":" << s.UpsType
      << ",\"CommState\":" << static_cast<int>(form.Link().Sched().CommState()) << ',';
  // The live images under the names the register map gives them.
  JsonArray(out, ImageName(RegImage::Data), s.img.DataImage.Words());
  out << ',';
  JsonArray(out, ImageName(RegImage::StatusLow), s.img.StatusImage.low.Words());
  out << ',';
  JsonArray(out, ImageName(RegImage::StatusHigh), s.img.StatusImage.high.Words());
  out << ',';
  JsonArray(out, ImageName(RegImage::ModuleData), s.img.ModuleDataImage.Words());
  out << ',';
  JsonArray(out, "SettingImage", s.img.SettingImage.Words());
  out << ",\"Events\":[";
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0) out << ',';
    // Event texts are the only strings escaped here; names from the register map and flow tables
    // go out as they are.
    JsonString(out, events[i]);
  }
  out << "],\"Flow\":";
  WriteJsonFlow(form.Flow().Frame(), out);
  // The line feed ends the one-line object, so a reader can take one report per line.
  out << "}\n";
}

void WriteTextReport(const MainForm& form, int cycle, std::ostream& out) {
  const AppState& s = form.State();
  const UiModel& ui = s.ui;
  const int lang = s.LanguageIndex;
  const auto& bar = ui.Get(ctl::StatusBar1);
  // An empty status bar gives an empty text, not an out-of-range read.
  out << "== cycle " << cycle << ": " << (bar.items.empty() ? "" : bar.items[0]) << ", baud "
      << s.link.BaudValue << ", UPS type " << s.UpsType << " ("
      << ui.Get(ctl::ComboBoxUpsType).SelectedText() << ")\n";
  WriteHomeLabels(ui, lang, out);
  // Pages 1 to 4 get these grids in this order: bypass, mains, output, battery.
  const char* const grids[] = {kGridBypass, kGridMain, kGridOut, kGridBatt};
  for (int k = 0; k < 4; ++k) {
    out << PageHeading(k + 1, lang) << '\n';
    WriteGrid(ui.Get(grids[k]), "  ", false, out);
  }
  out << PageHeading(5, lang) << '\n' << "  " << ui.Get(kLabelVersion).caption << '\n';
  WriteStatusReport(s, out);
  // The flush makes each cycle's report appear at once, even when output is piped.
  out.flush();
}

}  // namespace vixa::cli
