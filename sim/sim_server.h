// Serves a SimUps on a file descriptor: the master side of a pseudo-terminal (the program opens
// the slave path as its serial device) or a real serial device opened raw.
//
// Requests are reassembled from the byte stream (ASCII ':' .. LF; RTU by the length the function
// code implies, with resynchronisation on a silence gap) and answered after a short delay in the
// request's framing, each reply in one write so RTU bytes follow each other without gaps. The
// UPS's held rate is honoured by asking the line for the rate the other side set (on a pty the
// slave's setting): a request sent at another rate gets line garbage or nothing, so the program's
// automatic baud search is exercised end to end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "sim_frames.h"
#include "sim_ups.h"

namespace vixa::sim {

struct SimServerOptions {
  int replyDelayMs = 5;  // processing time before a reply is written
  int rtuGapMs = 20;     // silence that ends a partial RTU frame
  int maxWaitMs = 50;    // longest wait before the stop flag and the demo clock are looked at
  // A line that goes away: after this many bytes sent the server stops (the caller closes its
  // side, as a UPS switched off or an adapter pulled would); -1 never.
  long long hangupAfterBytes = -1;
  // A UPS that stops answering: after this many bytes sent nothing more is written, though the
  // line stays open and requests are still read; -1 never.
  long long silentAfterBytes = -1;
  // The two counts above start at the first request with this function code (its reply is the
  // first byte counted); -1: at the start.
  int failFromFunction = -1;
};

class SimServer {
 public:
  // Rate the other side of the line uses now, in bit/s; 0 when unknown (taken as matching).
  using BaudProbe = std::function<int()>;

  // `fd` must be non-blocking; it stays owned by the caller.
  SimServer(SimUps& ups, int fd, BaudProbe lineBaud, SimServerOptions options = {});

  // Serves until `stop` becomes true. False if the descriptor failed (device gone).
  bool Run(const std::atomic<bool>& stop);
  // One round: waits at most `timeoutMs` for bytes, answers the frames they complete and moves
  // the UPS's clock on by the real time that passed. False if the descriptor failed.
  bool Step(int timeoutMs);

  std::size_t FramesAnswered() const { return answered_; }
  std::size_t FramesReceived() const { return received_; }
  // Bytes written to the line so far.
  long long BytesSent() const { return sent_; }
  // The server stopped because `hangupAfterBytes` were sent (Run and Step returned false).
  bool HungUp() const { return hungUp_; }

 private:
  std::int64_t NowUs() const;
  void Answer(const Bytes& frame);
  bool WriteAll(const Bytes& bytes);

  SimUps& ups_;
  int fd_;
  BaudProbe lineBaud_;
  SimServerOptions options_;
  RequestAssembler assembler_;
  SimRng noise_{0xC0FFEE};
  std::chrono::steady_clock::time_point epoch_;
  std::int64_t lastTickUs_ = 0;
  std::size_t answered_ = 0;
  std::size_t received_ = 0;
  long long sent_ = 0;
  long long countFrom_ = -1;  // sent_ when the failure modes' count started; -1 not yet
  bool hungUp_ = false;
};

}  // namespace vixa::sim
