/*
 * Parses the lines of a status-code text into per-group digits and turns them into one table row
 * per item, with its state text. AnalyseSCode first checks that some group name appears at all. It
 * then strips blanks from each line, upper-cases it, and tests it against each group name it
 * contains until one matches in the NN:DDDD-DDDD-DDDD-DDDD form. A group named twice or by a
 * malformed line ends the analysis with an error message for the first such group. Otherwise every
 * item of every group gets a row, with "?" where the group is absent.
 */
#include "records/scode_analysis.h"

#include <cctype>

#include "texts/scode_analysis_texts.h"

namespace vixa {

namespace {

constexpr int kFirstType = 0;  // ModelA(10-600kVA)
constexpr int kItemsPerGroup = 16;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// "NN:DDDD-DDDD-DDDD-DDDD" with the group's name first; the digits go into `states`.
bool GroupLineForm(const std::string& line, const std::string& name, std::array<int, 16>& states) {
  // The 22 characters are two name characters, the colon, four groups of four digits and three
  // dashes; text after them is ignored. Example: "NN:0124-0000-8000-0002" gives the states
  // 0,1,2,4,0,0,0,0,8,0,0,0,0,0,0,2.
  if (line.size() < 22 || line.compare(0, 2, name) != 0 || line[2] != ':') return false;
  std::array<int, 16> digits{};
  int n = 0;
  for (int word = 0; word < 4; ++word) {
    const std::size_t at = 3 + 5 * static_cast<std::size_t>(word);
    if (word > 0 && line[at - 1] != '-') return false;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = line[at + k];
      if (c < '0' || c > '9') return false;
      digits[static_cast<std::size_t>(n++)] = c - '0';
    }
  }
  states = digits;
  return true;
}

std::string StateText(int group, int item, int digit, int upsType, int lang) {
  // The first two groups accept the digits 0, 1, 2, 4 and 8, mapped to text slots 0..4; the other
  // groups use digits 0..2 directly, and any other digit shows "X".
  if (group < 2) {
    int slot = -1;
    switch (digit) {
      case 0: slot = 0; break;
      case 1: slot = 1; break;
      case 2: slot = 2; break;
      case 4: slot = 3; break;
      case 8: slot = 4; break;
      default: return "X";
    }
    return SCodeStateTexts()[static_cast<std::size_t>(group * kItemsPerGroup + item)]
                            [static_cast<std::size_t>(slot)]
                                .Str(lang);
  }
  if (digit > 2) return "X";
  const auto& table = upsType == kFirstType ? SCodeAlarmTextsFirstType() : SCodeAlarmTexts();
  return table[static_cast<std::size_t>((group - 2) * kItemsPerGroup + item)]
              [static_cast<std::size_t>(digit)]
                  .Str(lang);
}

}  // namespace

SCodeAnalysisResult AnalyseSCode(const std::vector<std::string>& lines, int upsType, int lang) {
  SCodeAnalysisResult r;
  std::string whole;
  for (const std::string& l : lines) whole += Upper(l) + "\n";
  bool any = false;
  // This first test runs on the text with its blanks kept.
  for (const char* name : kSCodeGroupNames) any = any || whole.find(name) != std::string::npos;
  if (!any) {
    r.message = SCodeAnalyzeMessages[1].Str(lang);
    return r;
  }
  for (const std::string& raw : lines) {
    std::string line;
    for (const char c : raw)
      if (c != ' ') line += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (int g = 0; g < kSCodeGroups; ++g) {
      const std::string name = kSCodeGroupNames[g];
      if (line.find(name) == std::string::npos) continue;
      SCodeGroup& group = r.groups[static_cast<std::size_t>(g)];
      // Only one line may name a group; a later line naming it marks the group as an error, even
      // if that line is well formed.
      if (group.found) {
        group.error = true;  // a second line for the same group
        continue;
      }
      group.found = true;
      if (GroupLineForm(line, name, group.states)) {
        group.error = false;
        break;  // the line is this group's; the others are not tested on it
      }
      // A malformed line is still tested against the following group names.
      group.error = true;
    }
  }
  for (int g = 0; g < kSCodeGroups; ++g) {
    if (r.groups[static_cast<std::size_t>(g)].error) {
      r.message = std::string(kSCodeGroupNames[g]) + SCodeAnalyzeMessages[0].Str(lang);
      return r;
    }
  }
  bool found = false;
  for (const SCodeGroup& g : r.groups) found = found || g.found;
  if (!found) {
    r.message = SCodeAnalyzeMessages[1].Str(lang);
    return r;
  }
  const auto& names = upsType == kFirstType ? SCodeItemNamesFirstType() : SCodeItemNames();
  for (int g = 0; g < kSCodeGroups; ++g) {
    const SCodeGroup& group = r.groups[static_cast<std::size_t>(g)];
    for (int j = 0; j < kItemsPerGroup; ++j) {
      SCodeItemRow row;
      row.number = g * kItemsPerGroup + j + 1;
      row.group = kSCodeGroupNames[g];
      // Items 1..4 of a group are word 1, items 5..8 are word 2, and so on; numbers continue
      // across groups, so zero-based item j of group 1 is number 17 + j.
      row.word = j / 4 + 1;
      row.name = names[static_cast<std::size_t>(g * kItemsPerGroup + j)].Str(lang);
      row.state = group.found && !group.error
                      ? StateText(g, j, group.states[static_cast<std::size_t>(j)], upsType, lang)
                      : "?";
      r.rows.push_back(std::move(row));
    }
  }
  return r;
}

SCodeCellLook SCodeStateLook(const std::string& state, int lang) {
  if (state == "?") return SCodeCellLook::Unknown;
  if (state == "X") return SCodeCellLook::Invalid;
  for (const SCodeWord w : {SCodeWord::Fault, SCodeWord::Low, SCodeWord::High, SCodeWord::Asynchronize})
    if (state == SCodeColourWord(w)[lang]) return SCodeCellLook::Alarm;
  if (state == SCodeColourWord(SCodeWord::Undefined)[lang]) return SCodeCellLook::Undefined;
  if (state == SCodeColourWord(SCodeWord::Reserved)[lang]) return SCodeCellLook::Reserved;
  return SCodeCellLook::Plain;
}

}  // namespace vixa
