// libFuzzer target for the maintenance-code analysis text: the lines a user pastes into the
// analysis memo (or hands to `scode --analyse`) checked group by group into one state per item.
//
// Input layout: byte 0 bits 0-3 the UPS type (modulo 9), bits 4-5 the language (modulo 3); the
// rest is the memo's text, split into lines at LF (a CR before it stays in the line, as a pasted
// file keeps it).
//
// Besides memory errors the target aborts when the analysis breaks a promise: it either says why
// it refused (and fills no rows) or fills exactly 128 rows, numbered 1..128, each with a state
// the analysis window knows how to paint, and a group named twice never passes.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target scode_analysis_fuzz.
// Run:   build-fuzz/scode_analysis_fuzz -max_total_time=300 NEW_INPUTS_DIR
//          tests/fuzz/corpus/scode_analysis_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/scode_analysis.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int upsType = (data[0] & 15) % 9;
  const int lang = ((data[0] >> 4) & 3) % 3;
  std::vector<std::string> lines(1);
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  const vixa::SCodeAnalysisResult r = vixa::AnalyseSCode(lines, upsType, lang);
  if (!r.message.empty()) {
    Require(r.rows.empty());
    return 0;
  }
  Require(r.rows.size() == 128);
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    const vixa::SCodeItemRow& row = r.rows[i];
    Require(row.number == static_cast<int>(i) + 1);
    Require(row.word >= 1 && row.word <= 4);
    Require(!row.state.empty());
    const vixa::SCodeCellLook look = vixa::SCodeStateLook(row.state, lang);
    Require(look != vixa::SCodeCellLook::Unknown || row.state == "?");
  }
  for (const vixa::SCodeGroup& g : r.groups) Require(!g.error);
  return 0;
}
