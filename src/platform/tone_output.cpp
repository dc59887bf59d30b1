/*
 * Implements the tone back ends behind ToneOutput and the functions that find one. PcSpeakerTone
 * drives the kernel speaker with evdev SND_TONE events: it switches the tone on, sleeps for the
 * duration, then switches it off. AlsaTone renders a square wave into a buffer and writes it to an
 * open PCM stream, blocking until it has played. RecordingTone appends each request under a mutex
 * and wakes WaitForCount waiters. OpenToneOutput tries the PC speaker devices first and then the
 * ALSA default device, and each opener returns null when the hardware is absent.
 */
#include "platform/tone_output.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <filesystem>
#include <thread>

namespace vixa::platform {

namespace {

void SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Takes ALSA's printf-style error report and ignores it.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

// Reads one bit of a kernel bit array packed eight bits per byte, least significant first; for
// example, bit 17 is bit 1 of byte 2.
bool TestBit(const unsigned char* bits, int bit) {
  return (bits[bit / CHAR_BIT] >> (bit % CHAR_BIT)) & 1;
}

// The kernel's speaker as an input device: a SND_TONE event starts the tone, value 0 stops it.
class PcSpeakerTone : public ToneOutput {
 public:
  PcSpeakerTone(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  // Sending 0 stops any tone still sounding before the descriptor is closed.
  ~PcSpeakerTone() override {
    Send(0);
    ::close(fd_);
  }

  // The sleep happens even if switching on failed, so the call always takes durationMs; the result
  // is false if either write fell short.
  bool Tone(int frequencyHz, int durationMs) override {
    const bool ok = Send(frequencyHz);
    SleepMs(durationMs);
    return Send(0) && ok;
  }
  std::string Name() const override { return "PC speaker " + path_; }

 private:
  bool Send(int value) {
    input_event ev{};
    ev.type = EV_SND;
    ev.code = SND_TONE;
    ev.value = value;
    // A write counts only when the whole event went in; because the descriptor is non-blocking, a
    // full queue gives false instead of waiting.
    return ::write(fd_, &ev, sizeof ev) == static_cast<ssize_t>(sizeof ev);
  }

  int fd_;
  std::string path_;
};

// A square wave of the tone's frequency, 8 kHz mono, unsigned 8-bit samples.
class AlsaTone : public ToneOutput {
 public:
  AlsaTone(snd_pcm_t* pcm, std::string device) : pcm_(pcm), device_(std::move(device)) {}
  ~AlsaTone() override { snd_pcm_close(pcm_); }

  // A zero or negative frequency or duration plays nothing and becomes a silence of that length.
  bool Tone(int frequencyHz, int durationMs) override {
    if (frequencyHz <= 0 || durationMs <= 0) {
      Pause(durationMs);
      return true;
    }
    // Example: 400 Hz for 1000 ms gives total = 8000 samples and half = 8000 / 800 = 10, so the
    // level flips every 10 samples, giving 400 full cycles. Above 4000 Hz, half stays at 1 and the
    // pitch stays at 4000 Hz.
    const int total = kRate * durationMs / 1000;
    const int half = std::max(1, kRate / (2 * frequencyHz));
    std::vector<unsigned char> buf(static_cast<std::size_t>(total));
    // The two levels lie equally on either side of 128, the midpoint of unsigned 8-bit samples.
    for (int i = 0; i < total; ++i) buf[static_cast<std::size_t>(i)] = (i / half) % 2 ? 96 : 160;
    bool ok = true;
    int done = 0;
    while (done < total) {
      // One frame is one byte here (mono U8), so frame counts and byte offsets agree; writei may
      // take fewer frames than asked, hence the loop.
      const snd_pcm_sframes_t n = snd_pcm_writei(pcm_, buf.data() + done, total - done);
      if (n < 0) {
        // An underrun or suspend is recovered quietly and the write retried; a failed recovery
        // abandons the rest of the tone.
        if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) {
          ok = false;
          break;
        }
        continue;
      }
      done += static_cast<int>(n);
    }
    // Draining blocks until the buffered samples have played, which is what makes Tone last its
    // full length; prepare then readies the stream for the next call, also after a failed write.
    if (ok) snd_pcm_drain(pcm_);
    snd_pcm_prepare(pcm_);
    return ok;
  }
  std::string Name() const override { return "ALSA " + device_; }

  static constexpr int kRate = 8000;

 private:
  snd_pcm_t* pcm_;
  std::string device_;
};

}  // namespace

void ToneOutput::Pause(int durationMs) { SleepMs(durationMs); }

bool RecordingTone::Tone(int frequencyHz, int durationMs) {
  {
    std::lock_guard lock(m_);
    // The lock is released before notifying, so a woken WaitForCount can take it at once.
    played_.push_back({frequencyHz, durationMs});
  }
  cv_.notify_all();
  return true;
}

// A pause is recorded as a tone of frequency 1, so Played() keeps tones and silences in one
// ordered list.
void RecordingTone::Pause(int durationMs) { Tone(1, durationMs); }

std::vector<PlayedTone> RecordingTone::Played() const {
  std::lock_guard lock(m_);
  // Returns a copy taken under the lock, so the caller's vector does not change as further tones
  // arrive.
  return played_;
}

void RecordingTone::Clear() {
  std::lock_guard lock(m_);
  played_.clear();
}

bool RecordingTone::WaitForCount(std::size_t count, int timeoutMs) const {
  std::unique_lock lock(m_);
  // The predicate is checked before waiting and on each wake-up, so tones recorded before the call
  // count and spurious wake-ups are ignored.
  return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [&] { return played_.size() >= count; });
}

std::unique_ptr<ToneOutput> OpenPcSpeaker(const std::string& path) {
  // O_NONBLOCK keeps the writes in Send from waiting.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  // Each array holds one bit for every value from 0 to EV_MAX or SND_MAX, rounded up to whole
  // bytes.
  std::array<unsigned char, (EV_MAX + CHAR_BIT) / CHAR_BIT> evBits{};
  std::array<unsigned char, (SND_MAX + CHAR_BIT) / CHAR_BIT> sndBits{};
  // The device must list EV_SND among its event types and SND_TONE among its sound codes; an event
  // node that fails either test is closed.
  const bool tones = ::ioctl(fd, EVIOCGBIT(0, evBits.size()), evBits.data()) >= 0 &&
                     TestBit(evBits.data(), EV_SND) &&
                     ::ioctl(fd, EVIOCGBIT(EV_SND, sndBits.size()), sndBits.data()) >= 0 &&
                     TestBit(sndBits.data(), SND_TONE);
  if (!tones) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<PcSpeakerTone>(fd, path);
}

std::unique_ptr<ToneOutput> OpenFirstPcSpeaker() {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  std::error_code ec;
  // With the error_code overloads, a missing directory just yields no entries.
  for (const auto& e : fs::directory_iterator("/dev/input/by-path", ec)) {
    const std::string name = e.path().filename().string();
    // Speaker nodes found by platform path come first. Every event node follows in text order, so
    // event10 comes before event2, and the first candidate that takes tones wins.
    if (name.ends_with("-event-spkr")) candidates.push_back(e.path().string());
  }
  std::vector<std::string> events;
  for (const auto& e : fs::directory_iterator("/dev/input", ec)) {
    if (e.path().filename().string().starts_with("event")) events.push_back(e.path().string());
  }
  std::sort(events.begin(), events.end());
  candidates.insert(candidates.end(), events.begin(), events.end());
  for (const auto& path : candidates) {
    if (auto t = OpenPcSpeaker(path)) return t;
  }
  return nullptr;
}

std::unique_ptr<ToneOutput> OpenAlsaTone(const std::string& device) {
  // ALSA prints its own complaints on stderr; a machine without a sound card is normal here.
  snd_lib_error_set_handler(QuietAlsaErrors);
  snd_pcm_t* pcm = nullptr;
  // Opened in blocking mode, so the writes in AlsaTone::Tone wait for room in the buffer.
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
  // One channel of interleaved unsigned 8-bit samples at 8000 Hz, with software resampling allowed
  // and a latency of 200000 microseconds (0.2 s).
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_U8, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                         AlsaTone::kRate, 1, 200000) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::make_unique<AlsaTone>(pcm, device);
}

std::unique_ptr<ToneOutput> OpenToneOutput() {
  if (auto t = OpenFirstPcSpeaker()) return t;
  return OpenAlsaTone();
}

}  // namespace vixa::platform
