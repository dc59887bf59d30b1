// Exact bit rates on Linux terminals through the kernel's arbitrary-rate interface.
//
// The kernel's own terminal header (which carries that interface) cannot be included together
// with the C library's <termios.h>, so it lives alone in baud_linux.cpp behind these plain
// functions on file descriptors and integers.
#pragma once

namespace vixa::platform {

// Sets the input and output rate of terminal `fd` to exactly `baud` bit/s (any positive rate, not
// only the classic ones), leaving every other setting as it is. Returns 0 or an errno value.
int SetExactBaud(int fd, int baud);

// The output rate of terminal `fd` in bit/s as the kernel holds it (exact for arbitrary rates).
// Returns -1 and leaves errno set when the descriptor refuses the query.
int GetExactBaud(int fd);
// The same for the input rate.
int GetExactInputBaud(int fd);

}  // namespace vixa::platform
