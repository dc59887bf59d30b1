#include "cli/report.h"

#include <iomanip>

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

// Registers as rows of ten: "  reg  w w w ...".
template <typename Words>
void TextTable(std::ostream& out, const char* title, int firstReg, const Words& words) {
  out << title << '\n';
  int k = 0;
  for (auto w : words) {
    if (k % 10 == 0) out << "  " << std::setw(5) << firstReg + k << ':';
    out << ' ' << std::setw(5) << w;
    if (k % 10 == 9) out << '\n';
    ++k;
  }
  if (k % 10 != 0) out << '\n';
}

}  // namespace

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
  const auto& bar = s.ui.Get("StatusBar1");
  out << "== cycle " << cycle << ": " << (bar.items.empty() ? "" : bar.items[0]) << ", baud "
      << s.link.BaudValue << ", UPS type " << s.UpsType << " ("
      << s.ui.Get("ComboBoxUpsType").SelectedText() << ")\n";
  TextTable(out, "DataImage (registers 1..80)", 1, s.img.DataImage.Words());
  TextTable(out, "StatusImage (registers 81..240)", 81, s.img.StatusImage.low.Words());
  TextTable(out, "StatusImage (registers 3000..3190)", 3000, s.img.StatusImage.high.Words());
  TextTable(out, "ModuleDataImage (registers 2000..2152)", 2000, s.img.ModuleDataImage.Words());
  TextTable(out, "SettingImage (registers 301..480)", 301, s.img.SettingImage.Words());
  out.flush();
}

}  // namespace vixa::cli
