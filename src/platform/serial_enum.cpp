#include "platform/serial_enum.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace vixa::platform {

namespace fs = std::filesystem;

namespace {

std::string LinkName(const fs::path& link) {
  std::error_code ec;
  fs::path target = fs::read_symlink(link, ec);
  return ec ? std::string() : target.filename().string();
}

// Driver of the hardware behind a terminal's device. Newer kernels put generic serial-core port
// and controller devices (bus "serial-base") between the terminal and the hardware device; those
// are skipped on the way up.
std::string HardwareDriver(const fs::path& ttyEntry) {
  std::error_code ec;
  fs::path dev = fs::canonical(ttyEntry / "device", ec);
  if (ec) return {};
  for (int depth = 0; depth < 8 && dev.has_relative_path(); ++depth, dev = dev.parent_path()) {
    if (!fs::is_symlink(dev / "driver", ec)) continue;
    if (LinkName(dev / "subsystem") == "serial-base") continue;
    return LinkName(dev / "driver");
  }
  return {};
}

enum class Presence { Present, Absent, Unknown };

// UART type as the driver reports it: 0 (unknown) means no port behind the entry.
Presence PresenceFromTypeAttribute(const fs::path& ttyEntry) {
  std::ifstream in(ttyEntry / "type");
  int type = -1;
  if (!(in >> type)) return Presence::Unknown;
  return type != PORT_UNKNOWN ? Presence::Present : Presence::Absent;
}

Presence PresenceFromDevice(const fs::path& devPath) {
  int fd = ::open(devPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Held exclusively by a program: it is there. Anything else (no permission, no such port)
    // cannot be told apart from a placeholder, and such a port could not be opened anyway.
    return errno == EBUSY ? Presence::Present : Presence::Absent;
  }
  serial_struct info{};
  Presence result = Presence::Absent;
  if (::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN) {
    result = Presence::Present;
  }
  ::close(fd);
  return result;
}

bool IsRealPort(const fs::path& ttyEntry, const fs::path& devPath) {
  std::error_code ec;
  if (!fs::exists(ttyEntry / "device", ec)) return false;  // virtual terminal, console, ...
  const std::string name = ttyEntry.filename().string();
  if (name.rfind("ttyS", 0) != 0) return true;
  if (HardwareDriver(ttyEntry) != "serial8250") return true;  // found by firmware tables
  Presence p = PresenceFromTypeAttribute(ttyEntry);
  if (p == Presence::Unknown) p = PresenceFromDevice(devPath);
  return p == Presence::Present;
}

std::string Lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<std::string> EnumSerialPortsIn(const std::string& ttyClassDir,
                                           const std::string& devDir) {
  std::vector<std::string> ports;
  try {
    std::error_code ec;
    fs::directory_iterator it(ttyClassDir, ec);
    if (ec) return {};
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const fs::path entry = it->path();
      const fs::path devPath = fs::path(devDir) / entry.filename();
      std::error_code existsEc;
      if (!fs::exists(devPath, existsEc)) continue;
      if (IsRealPort(entry, devPath)) ports.push_back(devPath.string());
    }
  } catch (const std::exception&) {
    return {};
  }
  // Alphabetical ignoring case; names equal but for case keep a fixed order.
  std::sort(ports.begin(), ports.end(), [](const std::string& a, const std::string& b) {
    const std::string la = Lowered(a), lb = Lowered(b);
    return la != lb ? la < lb : a < b;
  });
  return ports;
}

std::vector<std::string> EnumSerialPorts() { return EnumSerialPortsIn("/sys/class/tty", "/dev"); }

}  // namespace vixa::platform
