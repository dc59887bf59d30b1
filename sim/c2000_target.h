// A simulated TI C2000 target on the programming line (the master side of a pseudo-terminal):
// the SCI boot ROM (autobaud echo at 38400 bit/s, the boot table read with each byte echoed),
// then a text-printing flash kernel that asks for the code-security keys and target IDs,
// autobauds a second time at whatever rate the line then has, takes the application as a boot
// table and prints its checksum. Received and sent bytes are paced at the line rate, so a
// transfer takes the time it would take on a real line.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "boot_table.h"

namespace vixa::sim {

enum class C2000Fail {
  None,
  NoEcho,         // the boot ROM never answers
  BadKeys,        // the kernel refuses the keys
  WrongId,        // the kernel finds another target ID
  Stall,          // the kernel goes silent after the second autobaud
  WrongChecksum,  // the kernel reports a checksum one too high
  FlashFailure,   // the kernel cannot program the flash
};

// Names as the simulator's --fail option takes them; None for an unknown name (and `ok` false).
C2000Fail C2000FailFromName(const std::string& name, bool& ok);

struct C2000Options {
  C2000Fail fail = C2000Fail::None;
  std::array<std::string, 8> keys{"FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF"};
  std::array<std::string, 8> ids{"FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF", "FFFF"};
  bool paced = true;  // false: bytes move as fast as the descriptor takes them
};

class SimC2000 {
 public:
  using BaudProbe = std::function<int()>;  // the line's rate now; 0 when unknown
  enum class Phase { RomAutobaud, RomTable, KernelKeys, KernelAutobaud, KernelApp, Finished, Dead };

  SimC2000(int fd, BaudProbe lineBaud, C2000Options options = {});
  // One round: waits at most `timeoutMs` for bytes, takes what the line rate allows, answers.
  // False if the descriptor failed.
  bool Step(int timeoutMs);

  Phase CurrentPhase() const { return phase_; }
  const std::string& KernelName() const { return kernelName_; }
  std::size_t ApplicationBytes() const { return appBytes_; }
  std::uint16_t ApplicationSum() const { return appSum_; }
  // Starts over as after a reset (boot ROM waiting for its autobaud).
  void Reset();

 private:
  using Clock = std::chrono::steady_clock;
  void Take(std::uint8_t b);
  void Say(const std::string& text, int delayMs = 0);
  bool Flush();
  double BytesPerSecond() const;

  int fd_;
  BaudProbe lineBaud_;
  C2000Options options_;
  Phase phase_ = Phase::RomAutobaud;
  BootTableReader table_;
  std::string kernelName_;
  std::string keyText_;
  std::size_t appBytes_ = 0;
  std::uint32_t appSum_ = 0;
  int highByte_ = -1;
  std::size_t nextDot_ = 4096;

  struct Out {
    Clock::time_point due;
    std::string bytes;
  };
  std::deque<Out> out_;
  Clock::time_point lastRx_;
  Clock::time_point lastTx_;
  double rxCredit_ = 0;
  double txCredit_ = 0;
};

}  // namespace vixa::sim
