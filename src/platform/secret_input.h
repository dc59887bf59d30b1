// Reading passwords typed by a person: from the terminal with echo switched off, so that the
// secret never shows on the screen, in the scroll-back or in the process list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vixa::platform {

// The process's controlling terminal (/dev/tty) opened for reading and writing; -1 when there is
// none. The caller closes it.
int OpenControllingTerminal();

// Writes `prompt` to the terminal `fd`, reads one line with echo switched off and restores the
// terminal's settings (also when the line ends the input), then writes the line end that the
// suppressed echo left out. The line comes back without its line end; nullopt when `fd` is no
// terminal or the input ends before a line does. Lines longer than `maxBytes` give nullopt.
std::optional<std::string> ReadSecretLine(int fd, std::string_view prompt,
                                          std::size_t maxBytes = 4096);

}  // namespace vixa::platform
