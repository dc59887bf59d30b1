// libFuzzer target for DSP flash programming: the application and kernel files as the
// programming page reads them, and the target's replies as the programming link hands them over
// (in chunks, as TComm's reader delivers bursts), through the whole dialogue: pings, kernel
// download, unlock, second autobaud, application download and the kernel's checksum line.
//
// Input layout:
//   byte 0     bits 0-2 the DSP type (modulo 5), bit 3 the erase item, bits 4-7 the rate item
//              (modulo 12)
//   byte 1     bits 0-1 the language (modulo 3)
//   bytes 2-3  the application file's length (high byte first), then its bytes
//   2 bytes    the kernel file's length, then its bytes (length 0: no kernel file)
//   then events, each an opcode byte:
//     0  one second: TimerProgramTimer while it runs, then TimerProgCntTimer
//     1  a length byte and that many bytes received from the target, as one chunk
//     2  the target echoes everything sent since the last event 2 (as the boot ROM echoes the
//        kernel), in one chunk
//     3  the kernel's checksum line for the application file and its closing words
//     4  a click on the reset button
//     5  a click on the program button (a fresh run)
//     6  the target's words "Keys OK.\r\n"
//     7  the target's words "Flash API Version 1.00\r\nProgramming...\r\n"
//
// Besides memory errors the target aborts when the dialogue breaks a promise: the progress stays
// within 0..100, nothing is sent while the link is closed, a run ends as Pass only after the
// whole application went out, and the reset button always ends a run with the link closed and
// the program button enabled.
//
// Build as codec_fuzz (UPSVIXA_FUZZ=ON with clang), target dsp_program_fuzz.
// Run:   build-fuzz/dsp_program_fuzz -max_total_time=300 NEW_INPUTS_DIR
//          tests/fuzz/corpus/dsp_program_fuzz
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "firmware/dsp_programmer.h"
#include "firmware/fake_prog_link.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
  if (!condition) std::abort();
}

const fs::path& ScratchDir() {
  static const fs::path dir = [] {
    const fs::path d = fs::temp_directory_path() / ("dsp_program_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void WriteFile(const fs::path& p, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  Require(f != nullptr);
  Require(std::fwrite(data, 1, size, f) == size);
  std::fclose(f);
}

// Takes a 2-byte length and that many bytes (cut at the end of the input).
std::vector<std::uint8_t> TakeFile(const std::uint8_t* data, std::size_t size, std::size_t& pos) {
  if (size - pos < 2) {
    pos = size;
    return {};
  }
  std::size_t n = static_cast<std::size_t>(data[pos]) << 8 | data[pos + 1];
  pos += 2;
  if (n > size - pos) n = size - pos;
  std::vector<std::uint8_t> out(data + pos, data + pos + n);
  pos += n;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  vixa::test::FakeProgLink link;
  vixa::DspProgrammer p(link, (data[1] & 3) % 3);
  p.dspType = (data[0] & 7) % 5;
  p.eraseItem = (data[0] >> 3) & 1;
  p.baudItem = (data[0] >> 4) % 12;
  p.port = "/dev/ttyPROG";
  p.kernelDir = ScratchDir().string();

  std::size_t pos = 2;
  const std::vector<std::uint8_t> app = TakeFile(data, size, pos);
  const std::vector<std::uint8_t> kernel = TakeFile(data, size, pos);
  const fs::path appPath = ScratchDir() / "app.bin";
  const fs::path kernelPath = ScratchDir() / vixa::KernelFileName(p.dspType, p.eraseItem);
  WriteFile(appPath, app.data(), app.size());
  std::error_code ec;
  fs::remove(kernelPath, ec);
  if (!kernel.empty()) WriteFile(kernelPath, kernel.data(), kernel.size());

  p.SelectFile(appPath.string());
  Require(p.FileChecksum() == vixa::ChecksumOfFileBytes(app));
  p.ButtonProgramClick();

  std::size_t echoed = 0;  // bytes of the link's writes already echoed
  auto feed = [&](const std::string& s) {
    p.Comm1ReceiveData(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  while (pos < size) {
    const std::size_t writesBefore = link.writes.size();
    const bool openBefore = link.IsOpen();
    switch (data[pos++] & 7) {
      case 0:
        if (p.TimerProgramOn()) p.TimerProgramTimer();
        p.TimerProgCntTimer();
        break;
      case 1: {
        if (pos >= size) break;
        std::size_t n = data[pos++];
        if (n > size - pos) n = size - pos;
        p.Comm1ReceiveData(data + pos, n);
        pos += n;
        break;
      }
      case 2: {
        std::string echo;
        for (; echoed < link.writes.size(); ++echoed)
          echo.append(link.writes[echoed].bytes.begin(), link.writes[echoed].bytes.end());
        if (!echo.empty()) feed(echo);
        break;
      }
      case 3: {
        char line[64];
        std::snprintf(line, sizeof line, "Checksum = 0x%04X\r\nYou may now close this window\r\n",
                      vixa::ChecksumOfFileBytes(app));
        feed(line);
        break;
      }
      case 4:
        p.ButtonProgramResetClick();
        Require(!link.IsOpen() && p.ButtonProgramEnabled() && !p.TimerProgramOn());
        Require(p.Outcome() != vixa::ProgOutcome::Running);
        break;
      case 5: p.ButtonProgramClick(); break;
      case 6: feed("Keys OK.\r\n"); break;
      case 7: feed("Flash API Version 1.00\r\nProgramming...\r\n"); break;
    }
    Require(p.Progress() >= 0 && p.Progress() <= 100);
    // Nothing goes out on a closed link (the fake refuses it; the dialogue must not rely on that).
    if (!openBefore && !link.IsOpen()) Require(link.writes.size() == writesBefore);
    if (p.Outcome() == vixa::ProgOutcome::Pass) Require(p.ApplicationBytesSent() == app.size());
  }
  p.TakeMessages();
  return 0;
}
