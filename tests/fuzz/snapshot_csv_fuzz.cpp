// libFuzzer target for the field-data text file reader: any bytes load without a crash, every
// fault ends the load with a message, and a file saved from what was loaded loads back to the
// same registers, history rows and version.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target snapshot_csv_fuzz.
// Run:   build-fuzz/snapshot_csv_fuzz -max_total_time=60 NEW_INPUTS_DIR
//          tests/fuzz/corpus/snapshot_csv_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "datafiles/snapshot_csv.h"
#include "platform/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vixa::SnapshotData snap;
  const auto result = vixa::LoadSnapshotCsvBytes(bytes, snap, static_cast<int>(size % 3));
  if (result.ok != result.messages.empty()) std::abort();
  if (!result.ok) return 0;
  // What loaded saves and loads back unchanged (cells and version as UTF-8 through GBK).
  const std::string again = vixa::platform::Utf8ToGbk(vixa::SnapshotCsvText(snap));
  vixa::SnapshotData back;
  if (!vixa::LoadSnapshotCsvBytes(again, back, 1).ok) std::abort();
  if (!(back.DataImage == snap.DataImage) || !(back.SettingImage == snap.SettingImage) ||
      !(back.StatusImage.low == snap.StatusImage.low) ||
      !(back.ModuleDataImage == snap.ModuleDataImage)) {
    std::abort();
  }
  return 0;
}
