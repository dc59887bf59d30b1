// A mock login manager (python3-dbusmock) on a private message bus of its own, so that a
// power-off request reaches the mock and never the machine. While it lives,
// DBUS_SYSTEM_BUS_ADDRESS of this process (and of the programs it starts) points at the private
// bus.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "e2e/process.h"
#include "support/scratch_dir.h"

namespace vixa::test {

class LoginManagerMock {
 public:
  // `refuse`: PowerOff answers with an access-denied error instead of taking the request.
  // `canPowerOff`: what CanPowerOff answers ("yes", "no", "challenge", "na").
  explicit LoginManagerMock(bool refuse = false, const std::string& canPowerOff = "yes") {
    const std::string socket = dir_ + "/bus";
    address_ = "unix:path=" + socket;
    log_ = dir_ + "/login.log";
    bus_ = std::make_unique<Process>(std::vector<std::string>{
        "/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile",
        "--address=" + address_});
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) Sleep(10);
    if (!std::filesystem::exists(socket)) return;
    const char* old = ::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (old) oldAddress_ = old;
    hadAddress_ = old != nullptr;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address_.c_str(), 1);
    if (refuse) {
      mock_ = std::make_unique<Process>(std::vector<std::string>{
          "/usr/bin/python3", "-m", "dbusmock", "--system", "-l", log_, "org.freedesktop.login1",
          "/org/freedesktop/login1", "org.freedesktop.login1.Manager"});
    } else {
      mock_ = std::make_unique<Process>(
          std::vector<std::string>{"/usr/bin/python3", "-m", "dbusmock", "--system", "-t", "logind",
                                   "-l", log_, "-p", "{\"CanPowerOff\": \"" + canPowerOff + "\"}"});
    }
    for (int i = 0; i < 200 && !NameOwned(); ++i) Sleep(50);
    if (!NameOwned()) return;
    if (refuse) {
      Process add({"/usr/bin/dbus-send", "--system", "--print-reply",
                   "--dest=org.freedesktop.login1", "/org/freedesktop/login1",
                   "org.freedesktop.DBus.Mock.AddMethod", "string:org.freedesktop.login1.Manager",
                   "string:PowerOff", "string:b", "string:",
                   "string:raise dbus.exceptions.DBusException('Operation not permitted', "
                   "name='org.freedesktop.DBus.Error.AccessDenied')"});
      if (add.Wait(10) != 0) return;
      // The bare manager answers the question as asked, and refuses the request all the same.
      if (!SetCanPowerOff(canPowerOff)) return;
    }
    ready_ = true;
  }
  ~LoginManagerMock() {
    mock_.reset();
    bus_.reset();
    if (hadAddress_) {
      ::setenv("DBUS_SYSTEM_BUS_ADDRESS", oldAddress_.c_str(), 1);
    } else {
      ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }
  }
  LoginManagerMock(const LoginManagerMock&) = delete;
  LoginManagerMock& operator=(const LoginManagerMock&) = delete;

  bool Ready() const { return ready_; }
  // From now on CanPowerOff answers `answer`.
  bool SetCanPowerOff(const std::string& answer) {
    Process add({"/usr/bin/dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.login1",
                 "/org/freedesktop/login1", "org.freedesktop.DBus.Mock.AddMethod",
                 "string:org.freedesktop.login1.Manager", "string:CanPowerOff",
                 "string:", "string:s", "string:ret = '" + answer + "'"});
    return add.Wait(10) == 0;
  }
  const std::string& Address() const { return address_; }

  // PowerOff calls the mock has logged.
  int PowerOffCalls() const { return Calls(" PowerOff"); }
  // CanPowerOff questions the mock has logged.
  int CanPowerOffCalls() const { return Calls(" CanPowerOff"); }
  std::string Log() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  int Calls(const std::string& method) const {
    std::ifstream in(log_);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      if (line.find(method) != std::string::npos) ++n;
    }
    return n;
  }
  static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  bool NameOwned() const {
    Process q({"/usr/bin/dbus-send", "--system", "--print-reply", "--dest=org.freedesktop.DBus",
               "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
               "string:org.freedesktop.login1"});
    q.Wait(10);
    return q.Out().find("boolean true") != std::string::npos;
  }

  ScratchDir scratch_{"vixa_bus"};
  const std::string dir_ = scratch_.Path().string();
  std::string address_;
  std::string log_;
  std::string oldAddress_;
  bool hadAddress_ = false;
  bool ready_ = false;
  std::unique_ptr<Process> bus_;
  std::unique_ptr<Process> mock_;
};

}  // namespace vixa::test
