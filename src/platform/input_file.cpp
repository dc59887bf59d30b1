/*
 * Reads or checks a file named by the user or a setting, accepting only a regular file within a
 * byte cap. OpenChecked stats the name, opens it non-blocking, then stats the descriptor itself.
 * ReadInputFile reads the whole file, CheckInputFile only opens and closes it, and SizeText and
 * InputFileReason turn a result into message text.
 */
#include "platform/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vixa::platform {
namespace {

InputFileError FromErrno(int e) {
  // ENOTDIR also counts as missing: a path component that is a file means nothing can exist under
  // the name.
  return e == ENOENT || e == ENOTDIR ? InputFileError::kMissing : InputFileError::kUnreadable;
}

// Opens `path` for reading without blocking on a FIFO and checks what it is. Returns the
// descriptor (or -1) and fills `r`.
int OpenChecked(const std::string& path, std::size_t maxBytes, InputFileResult& r) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    r.error = FromErrno(errno);
    return -1;
  }
  // Refusing here means a device or FIFO is never opened at all.
  if (!S_ISREG(st.st_mode)) {
    r.error = InputFileError::kNotRegular;
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    r.error = FromErrno(errno);
    return -1;
  }
  if (::fstat(fd, &st) != 0) {
    r.error = InputFileError::kUnreadable;
    ::close(fd);
    return -1;
  }
  // The descriptor is checked again because the name may have been replaced after the stat.
  if (!S_ISREG(st.st_mode)) {
    r.error = InputFileError::kNotRegular;
    ::close(fd);
    return -1;
  }
  r.size = static_cast<std::uintmax_t>(st.st_size);
  // A size equal to the cap is accepted.
  if (r.size > maxBytes) {
    r.error = InputFileError::kTooLarge;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string SizeText(std::size_t bytes) {
  // 8388608 gives "8 MB", and 1536 gives "1536 bytes" because it is not a whole number of KB.
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
    return std::to_string(bytes / (1024 * 1024)) + " MB";
  }
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
  return std::to_string(bytes) + " bytes";
}

InputFileResult ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& out) {
  out.clear();
  InputFileResult r;
  const int fd = OpenChecked(path, maxBytes, r);
  if (fd < 0) return r;
  out.reserve(static_cast<std::size_t>(r.size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted read is retried rather than reported.
      if (errno == EINTR) continue;
      r.error = InputFileError::kUnreadable;
      break;
    }
    out.append(buf, static_cast<std::size_t>(n));
    // The file grew while it was read: the cap still holds.
    if (out.size() > maxBytes) {
      r.error = InputFileError::kTooLarge;
      break;
    }
  }
  ::close(fd);
  // Partial contents are dropped, so a caller never sees half a file.
  if (r.error != InputFileError::kNone) out.clear();
  return r;
}

InputFileResult CheckInputFile(const std::string& path, std::size_t maxBytes) {
  InputFileResult r;
  const int fd = OpenChecked(path, maxBytes, r);
  if (fd >= 0) ::close(fd);
  return r;
}

std::string InputFileReason(const InputFileResult& r, std::size_t maxBytes) {
  switch (r.error) {
    case InputFileError::kNone: return {};
    case InputFileError::kMissing: return "no such file";
    case InputFileError::kNotRegular: return "not a regular file";
    case InputFileError::kTooLarge: return "larger than " + SizeText(maxBytes);
    case InputFileError::kUnreadable: return "cannot be read";
  }
  // Reached only for a value outside the enumeration.
  return {};
}

}  // namespace vixa::platform
