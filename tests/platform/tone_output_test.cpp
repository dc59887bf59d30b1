// The tone output layer: the recording back end keeps what was played in order, and the device
// back ends refuse what is not their device instead of failing later.
#include "platform/tone_output.h"

#include <gtest/gtest.h>

#include <thread>

namespace vixa::platform {
namespace {

TEST(RecordingTone, KeepsTonesAndPausesInOrder) {
  RecordingTone t;
  EXPECT_TRUE(t.Tone(400, 1000));
  t.Pause(250);
  EXPECT_TRUE(t.Tone(800, 100));
  EXPECT_EQ(t.Played(), (std::vector<PlayedTone>{{400, 1000}, {1, 250}, {800, 100}}));
  t.Clear();
  EXPECT_TRUE(t.Played().empty());
}

TEST(RecordingTone, WaitForCountSeesTonesFromAnotherThread) {
  RecordingTone t;
  EXPECT_FALSE(t.WaitForCount(1, 10));
  std::thread player([&] { t.Tone(400, 100); });
  EXPECT_TRUE(t.WaitForCount(1, 5000));
  player.join();
}

TEST(PcSpeaker, OnlyAnInputDeviceThatTakesTonesIsUsed) {
  EXPECT_EQ(OpenPcSpeaker("/nonexistent/event-spkr"), nullptr);
  EXPECT_EQ(OpenPcSpeaker("/dev/null"), nullptr);  // opens, but is no input device
}

TEST(AlsaTone, UnknownDeviceIsRefused) {
  EXPECT_EQ(OpenAlsaTone("upsvixa_no_such_device"), nullptr);
}

}  // namespace
}  // namespace vixa::platform
