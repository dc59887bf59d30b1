/*
 * Runs the simulated target as a state machine fed one byte at a time. Step polls the descriptor,
 * reads only as many bytes as the receive credit allows, and passes each to Take, which moves
 * through the phases and queues replies with Say. Each queued reply has a due time, and Flush
 * writes the due ones in order, limited by a transmit credit that refills at the line's byte rate
 * when pacing is on. A fresh BootTableReader is made at each autobaud, so the ROM table and the
 * application table are each parsed from their key word. Reset restores the protocol fields but
 * leaves the pacing credits and clocks as they are.
 */
#include "c2000_target.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

namespace vixa::sim {

namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char keeps negative char values out of toupper, where they would be
  // undefined behaviour; keys are then compared case-insensitively.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Each listed name sets ok true; any other name falls through with ok false, except "none", which
// returns None with ok true.
C2000Fail C2000FailFromName(const std::string& name, bool& ok) {
  ok = true;
  if (name == "no-echo") return C2000Fail::NoEcho;
  if (name == "bad-keys") return C2000Fail::BadKeys;
  if (name == "wrong-id") return C2000Fail::WrongId;
  if (name == "stall") return C2000Fail::Stall;
  if (name == "wrong-checksum") return C2000Fail::WrongChecksum;
  if (name == "flash-failure") return C2000Fail::FlashFailure;
  ok = name == "none";
  return C2000Fail::None;
}

SimC2000::SimC2000(int fd, BaudProbe lineBaud, C2000Options options)
    : fd_(fd), lineBaud_(std::move(lineBaud)), options_(std::move(options)) {
  // Both pacing clocks start here, so the first credit refill counts from construction.
  lastRx_ = lastTx_ = Clock::now();
}

void SimC2000::Reset() {
  phase_ = Phase::RomAutobaud;
  table_ = BootTableReader();
  kernelName_.clear();
  keyText_.clear();
  appBytes_ = 0;
  appSum_ = 0;
  highByte_ = -1;
  nextDot_ = 4096;
  // Replies still queued, including the unsent rest of a partly written one, are dropped.
  out_.clear();
}

double SimC2000::BytesPerSecond() const {
  const int baud = lineBaud_ ? lineBaud_() : 0;
  // For example, 38400 bit/s gives 3840 bytes per second; 0 (no probe or unknown rate) turns
  // pacing off in Flush and Step.
  return baud > 0 ? baud / 10.0 : 0;  // 8N1: ten bit times per byte
}

void SimC2000::Say(const std::string& text, int delayMs) {
  // Flush sends only from the front of the queue, so a delayed entry also holds back everything
  // queued after it.
  out_.push_back({Clock::now() + std::chrono::milliseconds(delayMs), text});
}

void SimC2000::Take(std::uint8_t b) {
  switch (phase_) {
    case Phase::RomAutobaud: {
      const int baud = lineBaud_ ? lineBaud_() : 0;
      // The ROM answers only 'A', and only at 38400 or an unknown rate; anything else is ignored
      // and the phase stays put.
      if (b != 'A' || options_.fail == C2000Fail::NoEcho || (baud != 0 && baud != 38400)) return;
      Say("A");
      table_ = BootTableReader();
      phase_ = Phase::RomTable;
      return;
    }
    case Phase::RomTable: {
      Say(std::string(1, static_cast<char>(b)));  // the ROM echoes every byte it reads
      const auto state = table_.Take(b);
      if (state == BootTableReader::State::BadKey) {
        phase_ = Phase::Dead;
      } else if (state == BootTableReader::State::Done) {
        kernelName_ = table_.Tag();
        phase_ = Phase::KernelKeys;
        keyText_.clear();
        Say(std::string(16, '\n'), 20);  // the kernel starts and asks for the keys
      }
      return;
    }
    case Phase::KernelKeys: {
      keyText_ += static_cast<char>(b);
      // Collects exactly 64 characters: the first 32 are compared with the eight keys joined
      // together and the rest with the eight IDs, e.g. the defaults need 64 'F's.
      if (keyText_.size() < 64) return;
      std::string keys, ids;
      for (const auto& k : options_.keys) keys += Upper(k);
      for (const auto& i : options_.ids) ids += Upper(i);
      const std::string got = Upper(keyText_);
      // A forced BadKeys failure refuses even matching keys.
      if (options_.fail == C2000Fail::BadKeys || got.substr(0, 32) != keys) {
        Say("\r\nIncorrect password, the flash stays locked\r\n", 10);
        phase_ = Phase::Dead;
      } else if (options_.fail == C2000Fail::WrongId || got.substr(32) != ids) {
        Say("\r\nTarget processor ID does not match\r\n", 10);
        phase_ = Phase::Dead;
      } else {
        Say("\r\nCSM unlocked. Connecting at the new rate\r\n", 10);
        phase_ = Phase::KernelAutobaud;
      }
      return;
    }
    case Phase::KernelAutobaud:
      // Unlike the ROM, the kernel accepts its autobaud at any line rate.
      if (b != 'A') return;
      Say("A");
      if (options_.fail == C2000Fail::Stall) {
        phase_ = Phase::Dead;
        return;
      }
      Say("\r\nFlash API Version 1.00 (" + kernelName_ + ")\r\nWaiting for the application\r\n",
          200);
      table_ = BootTableReader();
      phase_ = Phase::KernelApp;
      return;
    case Phase::KernelApp: {
      ++appBytes_;
      // Bytes are paired as high then low, so 0x12 then 0x34 adds 0x1234; an odd final byte stays
      // in highByte_ and is never summed.
      if (highByte_ < 0) {
        highByte_ = b;
      } else {
        appSum_ += static_cast<std::uint32_t>(highByte_) * 256u + b;
        highByte_ = -1;
      }
      // One dot for every 4096 bytes received, counting the table's own structure words too: at
      // 4096, 8192 and so on.
      if (appBytes_ >= nextDot_) {
        nextDot_ += 4096;
        Say(".");
      }
      const auto state = table_.Take(b);
      if (state == BootTableReader::State::BadKey) {
        Say("\r\nKey value not correct, application NOT CORRECT AND CAN NOT BE PROGRAMMED\r\n");
        phase_ = Phase::Dead;
      } else if (state == BootTableReader::State::Done) {
        if (options_.fail == C2000Fail::FlashFailure) {
          Say("\r\nErasing\r\nFLASH CAN NOT BE PROGRAMMED\r\n", 50);
        } else {
          // The sum is kept wide and masked only here; with WrongChecksum a sum of 0xFFFF is
          // reported as 0000.
          const unsigned reported =
              (appSum_ + (options_.fail == C2000Fail::WrongChecksum ? 1u : 0u)) & 0xFFFF;
          char line[32];
          std::snprintf(line, sizeof line, "%04X", reported);
          Say(std::string("\r\nErasing\r\nProgramming\r\nChecksum = 0x") + line +
                  "\r\nYou may now close this window\r\n",
              50);
        }
        // Finished is reached after a flash failure too.
        phase_ = Phase::Finished;
      }
      return;
    }
    case Phase::Finished:
    case Phase::Dead: {
      // An autobaud at the boot ROM's rate: the engineer has reset the target for a new run.
      const int baud = lineBaud_ ? lineBaud_() : 0;
      if (b == 'A' && (baud == 0 || baud == 38400)) {
        // Reset puts the phase back to RomAutobaud, and taking the same 'A' again echoes it and
        // starts the ROM table read.
        Reset();
        Take(b);
      }
      return;
    }
  }
}

bool SimC2000::Flush() {
  const auto now = Clock::now();
  const double rate = options_.paced ? BytesPerSecond() : 0;
  if (rate > 0) {
    // The credit is capped at 64 bytes, so a long idle spell cannot build up a large burst.
    txCredit_ = std::min(txCredit_ + std::chrono::duration<double>(now - lastTx_).count() * rate,
                         64.0);
  }
  lastTx_ = now;
  while (!out_.empty() && out_.front().due <= now) {
    std::string& s = out_.front().bytes;
    std::size_t n = s.size();
    if (rate > 0) n = std::min(n, static_cast<std::size_t>(txCredit_));
    // Not enough credit for one byte: the rest waits for a later round.
    if (n == 0) return true;
    const ssize_t w = ::write(fd_, s.data(), n);
    // EAGAIN and EINTR keep the data queued and count as success; any other write error fails the
    // step.
    if (w < 0) return errno == EAGAIN || errno == EINTR;
    if (rate > 0) txCredit_ -= static_cast<double>(w);
    s.erase(0, static_cast<std::size_t>(w));
    // After a partial write the rest stays at the front, keeping the order.
    if (!s.empty()) return true;
    out_.pop_front();
  }
  return true;
}

bool SimC2000::Step(int timeoutMs) {
  if (!Flush()) return false;
  int wait = timeoutMs;
  // With replies queued, poll waits at most 2 ms so that due replies and credit refills are
  // written without a long delay.
  if (!out_.empty()) wait = std::min(wait, 2);
  pollfd p{fd_, POLLIN, 0};
  const int r = ::poll(&p, 1, wait);
  if (r < 0 && errno != EINTR) return false;
  const auto now = Clock::now();
  const double rate = options_.paced ? BytesPerSecond() : 0;
  std::size_t allowed = 4096;
  if (rate > 0) {
    // Bytes arrive no faster than the line carries them; the rest waits in the line's buffer,
    // which holds the sender back.
    rxCredit_ = std::min(rxCredit_ + std::chrono::duration<double>(now - lastRx_).count() * rate,
                         rate * 0.01 + 16);
    allowed = static_cast<std::size_t>(rxCredit_);
  }
  lastRx_ = now;
  if (r > 0 && (p.revents & POLLIN) && allowed > 0) {
    std::uint8_t buf[4096];
    const ssize_t n = ::read(fd_, buf, std::min(allowed, sizeof buf));
    // EIO is tolerated, as a pseudo-terminal master can report it while no slave side is open.
    if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) return false;
    if (n > 0) {
      if (rate > 0) rxCredit_ -= static_cast<double>(n);
      for (ssize_t i = 0; i < n; ++i) Take(buf[i]);
    }
  } else if (r > 0 && allowed == 0) {
    ::usleep(1000);
  }
  // A second Flush sends the zero-delay replies to the bytes just taken.
  return Flush();
}

}  // namespace vixa::sim
