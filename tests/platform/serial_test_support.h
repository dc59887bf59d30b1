// Helpers for the serial tests: a pseudo-terminal pair per test, and reads that wait for the
// data to be there (poll on the descriptor) instead of sleeping.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

#include "link/codec.h"
#include "platform/pty.h"
#include "platform/termios_port.h"

namespace vixa::platform::testing {

// Upper bound for data to cross a pseudo-terminal; reached only when something is broken.
inline constexpr int kWaitMs = 5000;

inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN);
}

// Reads from the master side until `n` bytes are in or the wait runs out.
inline Bytes ReadMaster(int master, std::size_t n, int timeoutMs = kWaitMs) {
  Bytes out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (out.size() < n) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(master, static_cast<int>(left.count()))) break;
    std::uint8_t buf[4096];
    ssize_t got = ::read(master, buf, std::min(sizeof buf, n - out.size()));
    if (got <= 0) break;
    out.insert(out.end(), buf, buf + got);
  }
  return out;
}

// Everything the master side can read right now.
inline Bytes DrainMaster(int master) {
  Bytes out;
  std::uint8_t buf[4096];
  while (WaitReadable(master, 0)) {
    ssize_t got = ::read(master, buf, sizeof buf);
    if (got <= 0) break;
    out.insert(out.end(), buf, buf + got);
  }
  return out;
}

inline void WriteMaster(int master, const Bytes& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(master, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{master, POLLOUT, 0};
      ASSERT_GT(::poll(&p, 1, kWaitMs), 0) << "master side never drained";
    } else {
      FAIL() << "write to master failed";
    }
  }
}

// Reads through the port until `n` bytes are in or the wait runs out.
inline Bytes ReadPort(TermiosPort& port, std::size_t n, int timeoutMs = kWaitMs) {
  Bytes out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Bytes part = port.Read(n - out.size());
    out.insert(out.end(), part.begin(), part.end());
    if (out.size() >= n) break;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(port.Handle(), static_cast<int>(left.count()))) break;
  }
  return out;
}

// Pumps until `n` bytes have been taken in; returns the merged events.
inline PortEvents PumpUntil(TermiosPort& port, std::size_t n) {
  PortEvents all;
  while (all.received < n && !all.failed && WaitReadable(port.Handle(), kWaitMs)) {
    PortEvents ev = port.Pump();
    all.received += ev.received;
    all.lfSeen = all.lfSeen || ev.lfSeen;
    all.failed = ev.failed;
  }
  return all;
}

class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override { pty_ = OpenPty(); }
  void TearDown() override { ClosePty(pty_); }
  Pty pty_;
};

}  // namespace vixa::platform::testing
