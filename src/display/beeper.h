// The speaker component: a queue of tone and pause requests that one sound thread plays in
// order on a tone output. The UI thread only pushes; the sound thread pops and plays, and sleeps
// while the queue is empty (a push wakes it).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/tone_output.h"

namespace vixa {

enum class BeatDuration { bd_500, bd_1000, bd_1500, bd_2000 };

// One request: a frequency in Hz (1 is silence) and a duration in milliseconds.
struct TCmd {
  std::uint16_t frequency = 1;
  std::uint32_t duration = 0;
  bool operator==(const TCmd&) const = default;
};

// The pending requests, guarded by one lock; a push wakes the sound thread.
class TQueueList {
 public:
  void PushFront(TCmd cmd);
  void PushBack(TCmd cmd);
  std::optional<TCmd> PopFront();
  std::size_t Count() const;
  // Waits until a request is there or Terminate was called; false when terminated.
  bool WaitForWork();
  void Terminate();

 private:
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<TCmd> cmds_;
  bool terminated_ = false;
};

class TbtBeeper {
 public:
  // `output` (not owned) plays the requests; null means the machine has no tone device: the
  // requests are dropped and nothing waits.
  explicit TbtBeeper(platform::ToneOutput* output);
  ~TbtBeeper();
  TbtBeeper(const TbtBeeper&) = delete;
  TbtBeeper& operator=(const TbtBeeper&) = delete;

  void SetBeatDuration(BeatDuration d);
  BeatDuration GetBeatDuration() const { return beat_; }
  int BeatMs() const { return beatMs_; }

  void QueueBeep(int frequency, int duration);
  void QueueBeepBeat(int frequency) { QueueBeep(frequency, beatMs_); }
  void QueuePause(int duration) { QueueBeep(1, duration); }
  void QueuePauseBeat() { QueuePause(beatMs_); }

  // Requests not yet taken by the sound thread.
  std::size_t Pending() const { return queue_.Count(); }
  // Waits until the sound thread has played everything queued; false after `timeoutMs`.
  bool WaitIdle(int timeoutMs);

  // A device slower than its requests (a sound card that needs a little longer than asked)
  // must not build up a backlog that sounds on long after the event has cleared: requests
  // beyond this many pending are dropped.
  static constexpr std::size_t kMaxPending = 4;

 private:
  void Run();

  platform::ToneOutput* output_;
  BeatDuration beat_ = BeatDuration::bd_1000;
  int beatMs_ = 1000;
  TQueueList queue_;
  std::mutex idleM_;
  std::condition_variable idleCv_;
  bool playing_ = false;
  std::thread thread_;
};

}  // namespace vixa
