// Descriptor waits that a second thread can cut short: a wake event (eventfd) and waits for a
// descriptor to become readable or writable, or for the event, with an optional time limit.
// Used by the worker threads of the programming link.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vixa::platform {

// A manual-reset event: once Set() it stays set until Reset(). Throws std::runtime_error if
// the system cannot create it.
class WakeEvent {
 public:
  WakeEvent();
  ~WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  void Set();
  void Reset();
  bool IsSet() const;
  int Handle() const { return fd_; }

 private:
  int fd_ = -1;
};

enum class WaitEnd { Ready, Woken, TimedOut, Failed };

// Waits until `fd` can be read (or written, with `forWrite`), `wake` is set, or `timeoutMs`
// passed (negative: no limit). A hang-up or error on `fd` counts as Ready so that the following
// read or write reports it. `wake` wins when both are ready.
WaitEnd WaitFd(int fd, bool forWrite, const WakeEvent& wake, int timeoutMs);

// One non-blocking read or write. Returns the byte count, 0 when nothing could be moved now,
// or -1 with errno set on an error (an end of file on read also gives -1 with errno EIO).
long ReadSome(int fd, std::uint8_t* buffer, std::size_t max);
long WriteSome(int fd, const std::uint8_t* data, std::size_t length);

// Discards what the terminal holds received and not yet read / queued and not yet sent.
void DiscardInput(int fd);
void DiscardOutput(int fd);

}  // namespace vixa::platform
