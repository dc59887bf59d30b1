// Every command of upsvixa-cli ends with a message and an exit code, never an abort or a core
// file: what escapes a command is said in one line on stderr and the program exits 1.
#pragma once

#include <functional>
#include <ostream>

namespace vixa::cli {

// Runs `command` and returns its exit code; anything it throws becomes the line
// "upsvixa-cli: internal error: WHAT" on `err` and exit 1 (kExitFailed).
int RunGuarded(const std::function<int()>& command, std::ostream& err);

// For what cannot be caught around a command (a throw out of a destructor, a callback that may
// not throw, a thread): the same line on stderr, the ports in exclusive use released as the
// signal guard releases them, and exit 1 instead of an abort.
void InstallTerminateHandler();

}  // namespace vixa::cli
