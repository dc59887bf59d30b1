// Reading a file the user or a setting names, safely whatever is under the name.
//
// Only a regular file is read: a directory, a FIFO or a device under the name is refused
// without ever blocking (the file is opened non-blocking and checked after opening, so a name
// replaced between a look and the open cannot slip through). The size is checked against the
// caller's cap before anything is read, so a huge file costs no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vixa::platform {

enum class InputFileError {
  kNone,
  kMissing,     // nothing under the name
  kNotRegular,  // a directory, FIFO, device or socket
  kTooLarge,    // a regular file over the caller's cap
  kUnreadable,  // no permission, or a read error
};

struct InputFileResult {
  InputFileError error = InputFileError::kNone;
  std::uintmax_t size = 0;  // the file's size when it was looked at (0 when not regular)
  bool ok() const { return error == InputFileError::kNone; }
};

// Reads the whole of `path` into `out` when it is a regular file of at most `maxBytes` bytes.
// On failure `out` is left empty.
InputFileResult ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& out);

// Looks at `path` without reading it: kNone for a readable regular file of at most `maxBytes`.
InputFileResult CheckInputFile(const std::string& path, std::size_t maxBytes);

// A size for messages: "8 MB", "64 KB" or "9595 bytes", in the largest whole unit.
std::string SizeText(std::size_t bytes);

// A short English reason for messages: "not a regular file", "larger than 8 MB", ...
std::string InputFileReason(const InputFileResult& r, std::size_t maxBytes);

}  // namespace vixa::platform
