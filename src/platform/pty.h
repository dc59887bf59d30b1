// Pseudo-terminal pairs: the simulated UPS serves on the master side, the program opens the
// slave side's path as if it were a serial device.
#pragma once

#include <string>

namespace vixa::platform {

struct Pty {
  int master = -1;         // raw, non-blocking
  int slaveKeep = -1;      // slave kept open by the owner so the master never sees a hang-up
  std::string slavePath;   // e.g. /dev/pts/5
};

// Opens a new pair; throws std::runtime_error on failure.
Pty OpenPty();
void ClosePty(Pty& pty);
// Baud rate the slave side currently has set (exact for arbitrary rates), 0 if unknown.
int PtyBaud(const Pty& pty);

}  // namespace vixa::platform
