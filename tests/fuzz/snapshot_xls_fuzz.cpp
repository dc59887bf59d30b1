// libFuzzer target for the legacy binary workbook reader: any bytes are read as a legacy
// workbook without a crash or an unbounded allocation, a refused file leaves no sheets behind,
// no sheet exceeds the size the reader takes, and whatever reads loads into a snapshot with its
// messages. The reader opens files by path, so each input is written to one temporary file.
// The reader library runs in a child process; where it fails its own memory checks the child
// prints the report and writes a crash file of its own, and this process goes on (the run counts
// as clean while no report comes from the fuzzer's own process), so keep such files elsewhere
// with -artifact_prefix.
//
// Build with UPSVIXA_FUZZ=ON and clang, target snapshot_xls_fuzz.
// Run:   build-fuzz/snapshot_xls_fuzz -max_total_time=60 -artifact_prefix=/tmp/xls-crash-
//          NEW_INPUTS_DIR tests/fuzz/corpus/snapshot_xls_fuzz
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "datafiles/snapshot_workbook.h"
#include "datafiles/snapshot_xls.h"
#include "datafiles/xls_reader.h"

namespace {

const std::string& InputPath() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/snapshot_xls_fuzz_XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) std::abort();
    ::close(fd);
    std::atexit([] { std::remove(InputPath().c_str()); });
    return pattern;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = InputPath();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

  vixa::XlsxBook book;
  std::string error;
  if (!vixa::ReadXls(path, book, &error)) {
    if (!book.sheets.empty() || error.empty()) std::abort();
    return 0;
  }
  if (book.sheets.size() > vixa::kXlsMaxSheets) std::abort();
  for (const auto& sheet : book.sheets) {
    for (const auto& [at, cell] : sheet.cells) {
      if (at.first < 1 || at.first > static_cast<int>(vixa::kXlsMaxRows) || at.second < 1 ||
          at.second > static_cast<int>(vixa::kXlsMaxCols) || cell.text().empty()) {
        std::abort();
      }
    }
  }
  vixa::SnapshotData snap;
  const auto result = vixa::LoadSnapshotWorkbook(book, snap);
  if (!result.ok && result.messages.empty()) std::abort();
  vixa::SnapshotData again;
  const auto viaPath = vixa::LoadSnapshotLegacyWorkbook(path, again);
  if (viaPath.ok != result.ok || viaPath.messages != result.messages) std::abort();
  return 0;
}
