/*
 * Serves a SimUps over a non-blocking descriptor in real time. Step polls no longer than its
 * timeout or the assembler's partial-frame deadline, whichever is sooner. When bytes are ready it
 * reads them all into the RequestAssembler; otherwise Quiet may close a partial frame. It then
 * advances the UPS clock by the steady-clock time that passed and answers each completed frame.
 * Answer cuts replies to the silence and hang-up byte budgets, counted from countFrom_, and
 * WriteAll writes each reply, waiting on POLLOUT whenever the descriptor is full. Run repeats Step
 * until the stop flag is set or a step fails.
 */
#include "sim_server.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace vixa::sim {

SimServer::SimServer(SimUps& ups, int fd, BaudProbe lineBaud, SimServerOptions options)
    : ups_(ups),
      fd_(fd),
      lineBaud_(std::move(lineBaud)),
      options_(options),
      assembler_(ups),
      epoch_(std::chrono::steady_clock::now()) {
  assembler_.SetRtuGapUs(std::int64_t{options_.rtuGapMs} * 1000);
  // With no function to wait for, counting starts at once; sent_ is 0 here.
  if (options_.failFromFunction < 0) countFrom_ = 0;
}

std::int64_t SimServer::NowUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now() - epoch_)
      .count();
}

bool SimServer::Run(const std::atomic<bool>& stop) {
  while (!stop.load()) {
    if (!Step(options_.maxWaitMs)) return false;
  }
  return true;
}

bool SimServer::Step(int timeoutMs) {
  if (hungUp_) return false;
  std::int64_t now = NowUs();
  int wait = std::max(0, timeoutMs);
  const std::int64_t deadline = assembler_.PartialDeadlineUs();
  if (deadline >= 0) {
    // Rounded up, so poll never wakes before the gap is over. For example, 1500 us ahead gives 2
    // ms. A deadline already past clamps to 0.
    const auto untilGap = static_cast<int>((deadline - now + 999) / 1000);
    wait = std::clamp(untilGap, 0, wait);
  }

  pollfd pfd{fd_, POLLIN, 0};
  const int ready = ::poll(&pfd, 1, wait);
  // An interrupted poll is treated like a timeout and falls through to Quiet.
  if (ready < 0 && errno != EINTR) return false;
  if (ready > 0 && (pfd.revents & (POLLERR | POLLNVAL))) return false;

  now = NowUs();
  std::vector<Bytes> frames;
  if (ready > 0 && (pfd.revents & POLLIN)) {
    std::uint8_t buf[512];
    // Reads until EAGAIN. This relies on the descriptor being non-blocking, or the final read
    // would block.
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        auto got = assembler_.Feed(buf, static_cast<std::size_t>(n), now);
        frames.insert(frames.end(), got.begin(), got.end());
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      // A read of 0 bytes, meaning end of file, also ends serving.
      return false;  // end of file or a device error
    }
  } else if (ready > 0 && (pfd.revents & POLLHUP)) {
    return false;
  } else {
    frames = assembler_.Quiet(now);
  }

  // lastTickUs_ starts at 0, the epoch, so the first step also counts the time since construction.
  ups_.AdvanceTime(static_cast<double>(now - lastTickUs_) / 1e6);
  lastTickUs_ = now;

  for (const Bytes& frame : frames) {
    Answer(frame);
    // After a hang-up, any frames still pending in this step are dropped.
    if (hungUp_) return false;
  }
  return true;
}

void SimServer::Answer(const Bytes& frame) {
  ++received_;
  // Set before this reply is written, so this reply's first byte is counted as byte 0.
  if (countFrom_ < 0 && RequestFunction(frame) == options_.failFromFunction) countFrom_ = sent_;
  const int baud = lineBaud_ ? lineBaud_() : 0;
  auto answer = AnswerOnLine(ups_, frame, baud, noise_);
  if (!answer) return;
  Bytes reply = std::move(*answer);
  // The line's failure modes cut the reply at the byte where they set in.
  bool hangUp = false;
  const long long counted = countFrom_ < 0 ? -1 : sent_ - countFrom_;
  if (counted >= 0 && options_.silentAfterBytes >= 0) {
    // For example, with silentAfterBytes 10 and 6 bytes already counted, an 8-byte reply keeps
    // only its first 4 bytes.
    const long long room = std::max(0LL, options_.silentAfterBytes - counted);
    if (static_cast<long long>(reply.size()) > room) reply.resize(static_cast<std::size_t>(room));
  }
  if (counted >= 0 && options_.hangupAfterBytes >= 0) {
    const long long room = std::max(0LL, options_.hangupAfterBytes - counted);
    // The test is >=, unlike the silence check, so a reply that exactly fills the hang-up budget
    // also ends the line.
    if (static_cast<long long>(reply.size()) >= room) {
      reply.resize(static_cast<std::size_t>(room));
      hangUp = true;
    }
  }
  if (options_.replyDelayMs > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(options_.replyDelayMs));
  // Only a fully written, non-empty reply counts as answered.
  if (!reply.empty() && WriteAll(reply)) ++answered_;
  if (hangUp) hungUp_ = true;
}

bool SimServer::WriteAll(const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      // sent_ grows with partial writes too, so the byte budgets see every byte that reached the
      // line.
      sent_ += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd pfd{fd_, POLLOUT, 0};
      // Waits at most one second for room. A timeout or poll error counts as a failed write.
      if (::poll(&pfd, 1, 1000) <= 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace vixa::sim
