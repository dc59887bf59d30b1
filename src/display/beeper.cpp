/*
 * Gives the request queue a mutex and a condition variable, and the beeper one sound thread that
 * waits on the queue, pops one request at a time and plays it on the output. The thread starts
 * only when an output exists; without one QueueBeep drops every request, so WaitIdle returns at
 * once.
 */
#include "display/beeper.h"

#include <chrono>

namespace vixa {

void TQueueList::PushFront(TCmd cmd) {
  {
    std::lock_guard lock(m_);
    cmds_.push_front(cmd);
  }
  cv_.notify_one();
}

void TQueueList::PushBack(TCmd cmd) {
  {
    std::lock_guard lock(m_);
    cmds_.push_back(cmd);
  }
  cv_.notify_one();
}

std::optional<TCmd> TQueueList::PopFront() {
  std::lock_guard lock(m_);
  if (cmds_.empty()) return std::nullopt;
  TCmd c = cmds_.front();
  cmds_.pop_front();
  return c;
}

std::size_t TQueueList::Count() const {
  std::lock_guard lock(m_);
  return cmds_.size();
}

bool TQueueList::WaitForWork() {
  std::unique_lock lock(m_);
  cv_.wait(lock, [&] { return terminated_ || !cmds_.empty(); });
  // Once terminated this is false even with requests left, so those are never played.
  return !terminated_;
}

void TQueueList::Terminate() {
  {
    std::lock_guard lock(m_);
    terminated_ = true;
  }
  cv_.notify_all();
}

TbtBeeper::TbtBeeper(platform::ToneOutput* output) : output_(output) {
  if (output_) thread_ = std::thread([this] { Run(); });
}

TbtBeeper::~TbtBeeper() {
  // The thread ends before the queue goes; a tone being played finishes first.
  queue_.Terminate();
  if (thread_.joinable()) thread_.join();
}

void TbtBeeper::SetBeatDuration(BeatDuration d) {
  beat_ = d;
  switch (d) {
    case BeatDuration::bd_500: beatMs_ = 500; break;
    case BeatDuration::bd_1000: beatMs_ = 1000; break;
    case BeatDuration::bd_1500: beatMs_ = 1500; break;
    case BeatDuration::bd_2000: beatMs_ = 2000; break;
  }
}

void TbtBeeper::QueueBeep(int frequency, int duration) {
  if (!output_ || frequency <= 0 || duration < 0) return;
  if (queue_.Count() >= kMaxPending) return;
  queue_.PushBack(TCmd{static_cast<std::uint16_t>(frequency), static_cast<std::uint32_t>(duration)});
}

bool TbtBeeper::WaitIdle(int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock lock(idleM_);
  // Checked under idleM_, the lock Run pops and sets playing_ under, so a request is never off the
  // queue without playing_ set.
  while (playing_ || queue_.Count() > 0) {
    if (idleCv_.wait_until(lock, until) == std::cv_status::timeout) {
      // At the deadline the answer is the state as it then stands.
      return !playing_ && queue_.Count() == 0;
    }
  }
  return true;
}

void TbtBeeper::Run() {
  while (queue_.WaitForWork()) {
    std::optional<TCmd> cmd;
    {
      std::lock_guard lock(idleM_);
      cmd = queue_.PopFront();
      playing_ = cmd.has_value();
    }
    if (cmd) {
      const int ms = static_cast<int>(cmd->duration);
      // Frequency 1 is the silence QueuePause asks for.
      if (cmd->frequency == 1) {
        output_->Pause(ms);
      } else {
        output_->Tone(cmd->frequency, ms);
      }
    }
    {
      std::lock_guard lock(idleM_);
      playing_ = false;
    }
    // Wakes every WaitIdle caller after each request, and each then checks again whether the queue
    // is empty.
    idleCv_.notify_all();
  }
}

}  // namespace vixa
