// Ports in exclusive use are released even when the program is ended by a signal.
//
// Exclusive use (TIOCEXCL) belongs to the terminal, not to the descriptor: a program killed while
// it holds a port would leave the flag set for as long as anything else keeps the terminal open
// (a pseudo-terminal's master side, for instance), and every later open would find the port
// "occupied". The open ports register their descriptors here; the signal handlers clear exclusive
// use on each of them and close it, then let the signal take the course it had before (the
// program ends with that signal, a crash still dumps core).
//
// The handlers only touch a fixed table of atomic descriptors and make system calls that are
// safe in a signal handler (ioctl, unlink, close, sigaction, raise).
#pragma once

#include <string>

namespace vixa::platform {

// Registers / forgets a descriptor that has (or is about to have) exclusive use, with the file
// that notes its holder (removed together with the flag; empty for none). Registering more ports
// than the table holds leaves the extra ones unguarded.
void GuardPortFd(int fd, const std::string& notePath);
void UnguardPortFd(int fd);

// Installs the handlers for SIGINT, SIGTERM, SIGHUP (each unless it is ignored, as under nohup)
// and for the crash signals SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT. Calling it again does
// nothing.
void InstallPortSignalGuard();

// What the handlers do first, for a program that ends by another way than a signal (its
// terminate handler): clears exclusive use on every registered port and closes it.
void ReleaseGuardedPorts();

}  // namespace vixa::platform
