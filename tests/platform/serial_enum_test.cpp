#include "platform/serial_enum.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/scratch_dir.h"

namespace vixa::platform {
namespace {

namespace fs = std::filesystem;

// A miniature of the kernel's device tree: devices with driver and subsystem links, terminals
// below them, the terminal class directory of links, and a device directory.
class FakeDeviceTree {
 public:
  FakeDeviceTree() {
    fs::create_directories(ClassDir());
    fs::create_directories(DevDir());
  }

  std::string ClassDir() const { return (root_ / "sys/class/tty").string(); }
  std::string DevDir() const { return (root_ / "dev").string(); }

  // A device at `path` (below sys/devices) bound to `driver` on bus `subsystem`.
  fs::path Device(const std::string& path, const std::string& subsystem,
                  const std::string& driver) {
    const fs::path dev = root_ / "sys/devices" / path;
    fs::create_directories(dev);
    const fs::path bus = root_ / "sys/bus" / subsystem;
    fs::create_directories(bus / "drivers" / driver);
    if (!fs::exists(dev / "subsystem")) fs::create_directory_symlink(bus, dev / "subsystem");
    if (!fs::exists(dev / "driver"))
      fs::create_directory_symlink(bus / "drivers" / driver, dev / "driver");
    return dev;
  }

  // A terminal `name` belonging to `device` (none: a virtual terminal), optionally with a UART
  // type attribute, and its device node unless `node` is false.
  void Tty(const std::string& name, const std::optional<fs::path>& device,
           std::optional<int> type = std::nullopt, bool node = true) {
    const fs::path entry = (device ? *device / "tty" : root_ / "sys/devices/virtual/tty") / name;
    fs::create_directories(entry);
    if (device) fs::create_directory_symlink(*device, entry / "device");
    if (type) std::ofstream(entry / "type") << *type << "\n";
    fs::create_directory_symlink(entry, fs::path(ClassDir()) / name);
    if (node) std::ofstream(fs::path(DevDir()) / name) << "";
  }

  std::string Node(const std::string& name) const { return (fs::path(DevDir()) / name).string(); }

 private:
  vixa::test::ScratchDir scratch_{"upsvixa-enum"};
  const fs::path root_ = scratch_.Path();
};

// Serial-core port device under a hardware device, as newer kernels lay it out.
fs::path PortUnder(FakeDeviceTree& tree, const std::string& hw, int line) {
  const std::string ctrl = hw + "/" + "ctrl" + std::to_string(line);
  tree.Device(ctrl, "serial-base", "ctrl");
  return tree.Device(ctrl + "/port" + std::to_string(line), "serial-base", "port");
}

TEST(EnumSerialPortsTest, ListsAdaptersAndPresentUartsSortedIgnoringCase) {
  FakeDeviceTree tree;
  // USB adapters and a Bluetooth serial link: listed.
  tree.Tty("ttyUSB0", tree.Device("pci0/usb1/1-1/1-1:1.0/ttyUSB0", "usb-serial", "ftdi_sio"));
  tree.Tty("ttyACM0", tree.Device("pci0/usb1/1-2/1-2:1.0", "usb", "cdc_acm"));
  tree.Tty("rfcomm0", tree.Device("virtual/bt/hci0", "bluetooth", "btusb"));
  // On-board UART described by the firmware, serial-core layout: listed without further checks.
  tree.Device("pnp0/00:01", "pnp", "serial");
  tree.Tty("ttyS0", PortUnder(tree, "pnp0/00:01", 0));
  // Legacy driver's placeholders, newer layout: only the one with a real UART type counts.
  tree.Device("platform/serial8250", "platform", "serial8250");
  tree.Tty("ttyS1", PortUnder(tree, "platform/serial8250", 1), 0);
  tree.Tty("ttyS10", PortUnder(tree, "platform/serial8250", 10), 4);
  // Legacy driver, older layout (terminal straight below the platform device).
  const fs::path legacy = tree.Device("platform/serial8250", "platform", "serial8250");
  tree.Tty("ttyS2", legacy, 0);
  tree.Tty("ttyS3", legacy, 4);
  // Legacy placeholder whose type cannot be read and whose node is no terminal: left out.
  tree.Tty("ttyS4", legacy);
  // Virtual terminals and the console have no device; an entry without node is not usable.
  tree.Tty("tty1", std::nullopt);
  tree.Tty("console", std::nullopt);
  tree.Tty("ttyUSB7", tree.Device("pci0/usb1/1-3/1-3:1.0/ttyUSB7", "usb-serial", "ch341"), {},
           false);

  const std::vector<std::string> expected = {tree.Node("rfcomm0"), tree.Node("ttyACM0"),
                                             tree.Node("ttyS0"),   tree.Node("ttyS10"),
                                             tree.Node("ttyS3"),   tree.Node("ttyUSB0")};
  EXPECT_EQ(EnumSerialPortsIn(tree.ClassDir(), tree.DevDir()), expected);
}

TEST(EnumSerialPortsTest, UnreadableClassDirectoryGivesAnEmptyList) {
  FakeDeviceTree tree;
  tree.Tty("ttyUSB0", tree.Device("pci0/usb1/1-1/1-1:1.0/ttyUSB0", "usb-serial", "ftdi_sio"));
  EXPECT_TRUE(EnumSerialPortsIn(tree.ClassDir() + "/missing", tree.DevDir()).empty());
  EXPECT_TRUE(EnumSerialPortsIn(tree.Node("ttyUSB0"), tree.DevDir()).empty());  // a plain file
  EXPECT_EQ(EnumSerialPortsIn(tree.ClassDir(), tree.DevDir()).size(), 1u);
}

TEST(EnumSerialPortsTest, SystemListIsSortedAndNamesExistingDevices) {
  std::vector<std::string> ports;
  ASSERT_NO_THROW(ports = EnumSerialPorts());
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  EXPECT_TRUE(std::is_sorted(ports.begin(), ports.end(),
                             [&](const auto& a, const auto& b) { return lower(a) < lower(b); }));
  for (const std::string& p : ports) {
    EXPECT_EQ(p.rfind("/dev/", 0), 0u) << p;
    EXPECT_TRUE(fs::exists(p)) << p;
  }
}

}  // namespace
}  // namespace vixa::platform
