// Keeps secrets that the program holds in memory (typed passwords and access codes) out of core
// dumps: the process is marked not dumpable, which also keeps other processes of the same user
// from attaching to it or reading its memory through /proc, and the core size limit is set to 0.
#pragma once

namespace vixa::platform {

// True when both took effect.
bool DisableCoreDumps();

}  // namespace vixa::platform
