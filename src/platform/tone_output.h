// Tone output: plays a tone of a given frequency for a given time, or keeps silent for a time.
//
// Back ends: the kernel's PC speaker input device (EV_SND / SND_TONE) where the machine has one,
// a square wave through the sound card (ALSA) otherwise, and a recording back end for tests that
// keeps what was played. A machine without any of them is a normal case: OpenToneOutput returns
// null and the callers go on without sound.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace vixa::platform {

class ToneOutput {
 public:
  virtual ~ToneOutput() = default;
  // Sounds `frequencyHz` for `durationMs` and returns when it has ended. False when the device
  // failed (the time has still passed).
  virtual bool Tone(int frequencyHz, int durationMs) = 0;
  // Keeps silent for `durationMs`.
  virtual void Pause(int durationMs);
  // What the back end is, for messages ("PC speaker /dev/input/...", "ALSA default", ...).
  virtual std::string Name() const = 0;
};

// One request as played: frequency 1 is a pause.
struct PlayedTone {
  int frequencyHz;
  int durationMs;
  bool operator==(const PlayedTone&) const = default;
};
// "400 Hz 1000 ms" in test failure messages.
inline std::ostream& operator<<(std::ostream& out, const PlayedTone& t) {
  return out << t.frequencyHz << " Hz " << t.durationMs << " ms";
}

// Keeps every tone and pause in order and returns at once (no real time passes).
class RecordingTone : public ToneOutput {
 public:
  bool Tone(int frequencyHz, int durationMs) override;
  void Pause(int durationMs) override;
  std::string Name() const override { return "recording"; }
  std::vector<PlayedTone> Played() const;
  void Clear();
  // Waits until at least `count` requests were played or `timeoutMs` passed; true if they were.
  bool WaitForCount(std::size_t count, int timeoutMs) const;

 private:
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<PlayedTone> played_;
};

// The PC speaker input device at `path` (an evdev node with EV_SND/SND_TONE). Null when it
// cannot be opened or does not take tones.
std::unique_ptr<ToneOutput> OpenPcSpeaker(const std::string& path);
// The first PC speaker input device of the machine (/dev/input/by-path/*-event-spkr, then every
// /dev/input/event* that takes tones); null when there is none.
std::unique_ptr<ToneOutput> OpenFirstPcSpeaker();
// A square wave through the ALSA device `device` ("default"); null when it cannot be opened.
std::unique_ptr<ToneOutput> OpenAlsaTone(const std::string& device = "default");
// The PC speaker if there is one, else the sound card; null when neither is there.
std::unique_ptr<ToneOutput> OpenToneOutput();

}  // namespace vixa::platform
