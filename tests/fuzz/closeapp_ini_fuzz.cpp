// libFuzzer target for the record the document-saving program leaves before a PC shutdown
// ("CLOSEAPP.INI"), as the program reads and uses it at the next start: the check whether a
// record waits to be shown (which clears the flag in the file), and the close-file window's two
// lists, filled for every recorded application.
//
// Input: the file's text as it is (any bytes), written to a scratch file.
//
// Besides memory errors the target aborts when the consumer breaks a promise: once a waiting
// record was taken it is not due again, the window lists no more applications than the file has
// lines, and each application shows at least one line.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target closeapp_ini_fuzz.
// Run:   build-fuzz/closeapp_ini_fuzz -max_total_time=300 NEW_INPUTS_DIR
//          tests/fuzz/corpus/closeapp_ini_fuzz
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/close_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

const std::string& ScratchPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() /
       ("closeapp_ini_fuzz_" + std::to_string(::getpid())) / "CLOSEAPP.INI")
          .string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = ScratchPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  Require(f != nullptr);
  Require(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
  const std::size_t lines = static_cast<std::size_t>(std::count(data, data + size, '\n')) + 1;

  if (vixa::CloseFileRecordDue(path, true)) Require(!vixa::CloseFileRecordDue(path, true));
  vixa::TfmCloseFile window(path);
  window.FormActivate();
  Require(window.listbox1.size() <= lines);
  for (std::size_t i = 0; i < window.listbox1.size(); ++i) {
    window.listbox1Selected = static_cast<int>(i);
    window.listbox1Click();
    Require(!window.ListBox2.empty());
  }
  return 0;
}
