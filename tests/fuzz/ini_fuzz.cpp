// libFuzzer target for the settings file reader: any bytes on disk are read without a crash,
// and a value written back reads back exactly.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target ini_fuzz.
// Run:   build-fuzz/ini_fuzz -max_total_time=60
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ini_file.h"

namespace {

// A write syncs the file and its folder; on a memory file system that costs nothing, so the
// target runs there when it can.
const std::string& Path() {
  static const std::string path =
      std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/upsvixa_ini_fuzz_" +
      std::to_string(getpid()) + ".ini";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = Path();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  vixa::platform::IniFile ini(path);
  (void)ini.ReadString("LanguageSet", "Language", "XXX");
  (void)ini.ReadInteger("ShutEvents", "SEMaxRunTime", 5);
  (void)ini.ReadBool("Window", "ExitToPallet", true);
  for (const auto& key : ini.SectionKeys("UPSEvents")) (void)ini.ReadString("UPSEvents", key, "");
  if (ini.WriteString("mm", "m", "0A1B2C")) {
    if (ini.ReadString("mm", "m", "") != "0A1B2C") std::abort();
  }
  std::remove(path.c_str());
  return 0;
}
