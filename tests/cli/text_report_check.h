// Reading the headless front end's reports: lines, JSON image arrays, text sections, rows and
// values; and the checks of the JSON report and of
// the measurement pages that the simulated UPS's fixed values give (a cabinet UPS of type 0 at 9600
// bit/s). Shared by the in-process tests and the end-to-end run over a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "display/measure_layout.h"
#include "texts/measure_texts.h"
#include "texts/shell_texts.h"

namespace vixa::test {

// The lines of a report.
inline std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Values of one image array in a JSON report line.
inline std::vector<long> JsonArray(const std::string& line, const std::string& key) {
  std::vector<long> out;
  auto pos = line.find("\"" + key + "\":[");
  if (pos == std::string::npos) return out;
  pos += key.size() + 4;
  const auto end = line.find(']', pos);
  std::istringstream in(line.substr(pos, end - pos));
  for (std::string v; std::getline(in, v, ',');) out.push_back(std::stol(v));
  return out;
}

inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The lines of the section titled `title`, up to the next section.
inline std::vector<std::string> Section(const std::string& report, const std::string& title) {
  std::vector<std::string> out;
  std::istringstream in(report);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') {
      if (inside) break;
      inside = line == "[" + title + "]";
      continue;
    }
    if (inside) out.push_back(line);
  }
  return out;
}

// The values after the row label `label` in a section (the label may hold no blanks).
inline std::vector<std::string> RowValues(const std::vector<std::string>& section,
                                   const std::string& label) {
  for (const auto& line : section) {
    auto words = Words(line);
    if (!words.empty() && words[0] == label) return {words.begin() + 1, words.end()};
  }
  return {};
}

inline std::string Squeezed(std::string s) {
  std::erase(s, ' ');
  return s;
}

// One JSON report per cycle, each with every image at its size and the simulated unit's bypass
// voltage; the settings are read after connect as soon as the scheduler is idle (after the cycle
// that found the rate, when searching), so the last cycle has them.
inline void ExpectJsonReport(const std::vector<std::string>& lines, std::size_t cycles, int baud,
                             int upsType) {
  ASSERT_EQ(lines.size(), cycles);
  for (const auto& line : lines) {
    EXPECT_NE(line.find("\"LinkOk\":true"), std::string::npos);
    EXPECT_NE(line.find("\"BaudValue\":" + std::to_string(baud) + ","), std::string::npos)
        << line.substr(0, 80);
    EXPECT_NE(line.find("\"UpsType\":" + std::to_string(upsType) + ","), std::string::npos);
    const auto data = JsonArray(line, "DataImage");
    ASSERT_EQ(data.size(), 80u);
    EXPECT_EQ(data[0], 2302);  // bypass voltage A of the simulated unit
    EXPECT_EQ(JsonArray(line, "StatusImage").size(), 160u);
    EXPECT_EQ(JsonArray(line, "StatusImageHigh").size(), 191u);
    EXPECT_EQ(JsonArray(line, "ModuleDataImage").size(), 153u);
    const auto settings = JsonArray(line, "SettingImage");
    ASSERT_EQ(settings.size(), 180u);
  }
  EXPECT_NE(JsonArray(lines.back(), "SettingImage")[0], 0) << "settings block 301.. not read";
}

// The home labels and the four measurement grids of the report, in language L.
inline void ExpectMeasurePages(const std::string& out, int L) {
  auto page = [&](int k) { return Squeezed(PageNames[static_cast<std::size_t>(k)].Str(L)); };
  auto label = [&](const LocalText& t) { return t.Str(L); };

  const auto home = Section(out, page(0));
  ASSERT_EQ(home.size(), 4u) << out;
  EXPECT_EQ(Words(home[0]),
            (std::vector<std::string>{PageNames[1].Str(L), "A:230.2V", "B:229.8V", "C:230.5V"}));
  EXPECT_EQ(Words(home[1]),
            (std::vector<std::string>{PageNames[2].Str(L), "A:230.1V", "B:229.6V", "C:230.4V"}));
  EXPECT_EQ(Words(home[2]),
            (std::vector<std::string>{PageNames[3].Str(L), "A:230.0V", "B:230.0V", "C:230.1V"}));
  EXPECT_EQ(Words(home[3]),
            (std::vector<std::string>{PageNames[4].Str(L), "Pos:272.4V", "Neg:272.0V"}));

  const auto& rows = MeasureRowLabels;
  const auto bypass = Section(out, page(1));
  ASSERT_EQ(bypass.size(), 5u) << out;
  EXPECT_EQ(Words(bypass[0]), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(RowValues(bypass, label(rows.bypass[0])),
            (std::vector<std::string>{"230.2", "229.8", "230.5"}));
  EXPECT_EQ(RowValues(bypass, label(rows.bypass[2])),
            (std::vector<std::string>{"50.00", "50.00", "50.00"}));
  const auto mains = Section(out, page(2));
  EXPECT_EQ(RowValues(mains, label(rows.mains[1])),
            (std::vector<std::string>{"16.6", "16.3", "16.9"}));
  EXPECT_EQ(RowValues(mains, label(rows.mains[3])),
            (std::vector<std::string>{"0.99", "0.99", "0.98"}));
  const auto output = Section(out, page(3));
  ASSERT_EQ(output.size(), 9u) << out;
  EXPECT_EQ(RowValues(output, label(rows.output[7])),
            (std::vector<std::string>{"40.0", "39.0", "41.0"}));
  const auto batt = Section(out, page(4));
  ASSERT_EQ(batt.size(), 7u) << out;
  EXPECT_EQ(Words(batt[0]), (std::vector<std::string>{"POS", "NEG"}));
  EXPECT_EQ(RowValues(batt, label(rows.battery[0])), (std::vector<std::string>{"272.4", "272.0"}));
  EXPECT_EQ(RowValues(batt, label(rows.battery[1])), (std::vector<std::string>{"1.5", "1.4"}));
  EXPECT_EQ(RowValues(batt, label(rows.battery[3])), (std::vector<std::string>{"125.0"}));
  const auto cab = Section(out, page(5));
  ASSERT_FALSE(cab.empty()) << out;
  EXPECT_EQ(Words(cab[0]), (std::vector<std::string>{"03", ".", "001", ".", "012"}));
}

}  // namespace vixa::test
