// libFuzzer target for the field-data workbook reader: any bytes are read as a zip container
// with workbook parts without a crash or an unbounded allocation, and whatever reads as a
// workbook loads into a snapshot with its messages.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target snapshot_workbook_fuzz.
// Run:   build-fuzz/snapshot_workbook_fuzz -max_total_time=60 NEW_INPUTS_DIR
//          tests/fuzz/corpus/snapshot_workbook_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "datafiles/snapshot_workbook.h"
#include "datafiles/xlsx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vixa::XlsxBook book;
  if (!vixa::ReadXlsxBytes(data, size, book, nullptr)) {
    if (!book.sheets.empty()) std::abort();
    return 0;
  }
  vixa::SnapshotData snap;
  const auto result = vixa::LoadSnapshotWorkbook(book, snap);
  if (!result.ok && result.messages.empty()) std::abort();
  return 0;
}
