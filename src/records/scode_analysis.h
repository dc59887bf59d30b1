// The maintenance-code analysis: the lines of a record (the memo's text) checked group by group
// and turned into one state per item, as the analysis window shows them.
//
// A group's line is found by its name ("S0" .. "A5") anywhere in a line with the blanks removed
// and in upper case; it must then read NN:DDDD-DDDD-DDDD-DDDD with the group's name first and
// decimal digits only (anything after is ignored). A second line for a found group, or a line
// naming a group without that form, makes the group malformed. Each digit is one item's state:
// S groups 0, 1, 2, 4, 8 pick the item's state words 1..5, A groups 0, 1, 2 pick 1..3; any other
// digit shows "X". A group that is missing or malformed shows "?" on each of its rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/scode_decode.h"

namespace vixa {

struct SCodeGroup {
  bool found = false;
  bool error = false;
  std::array<int, 16> states{};
};

struct SCodeItemRow {
  int number = 0;     // 1..128
  std::string group;  // "S0" .. "A5"
  int word = 0;       // 1..4 within the group
  std::string name;   // item name for the type and language
  std::string state;  // state words, "X" or "?"
};

struct SCodeAnalysisResult {
  // The warning the window shows instead of the result; empty when the analysis succeeded.
  std::string message;
  std::array<SCodeGroup, kSCodeGroups> groups{};
  std::vector<SCodeItemRow> rows;  // 128 rows when the message is empty
};

// Checks the lines of the memo and, when they pass, fills the 128 rows.
SCodeAnalysisResult AnalyseSCode(const std::vector<std::string>& lines, int upsType, int lang);

// How the analysis window paints a state cell.
enum class SCodeCellLook { Plain, Unknown, Invalid, Alarm, Undefined, Reserved };
SCodeCellLook SCodeStateLook(const std::string& state, int lang);

}  // namespace vixa
