/*
 * These tests cover the once-a-second UPS alarm check and the speaker queue that sounds it.
 * AlarmRig joins an AppState, a recording tone device and a TbtBeeper. Each Tick runs
 * UpsAlarms::TimerBeeperTimer, keeps the texts of events warned of, and waits until the beeper has
 * played everything queued. An event is warned of once when its word rises against PrevStatus, and
 * the alarm level ORs the minor and serious bits. With the link up and the speaker on, each tick
 * plays one sound: 400 Hz for 1000 ms when serious, 400 Hz for 100 ms when only minor, or
 * frequency 1 for 1000 ms when quiet. The last tests check the beeper's order, its backlog cap, a
 * missing device and TQueueList.
 */
#include "display/ups_events.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "display/beeper.h"
#include "platform/tone_output.h"

namespace vixa {
namespace {

using platform::PlayedTone;

// The alarm check on the recording tone output, with every event ticked and the link up, after
// the form's text init (battery-connected word and its copy at 1).
struct AlarmRig {
  AppState s;
  platform::RecordingTone tone;
  TbtBeeper beeper{&tone};
  UpsAlarms alarms;

  // Word 83 raises its event on 0, so both images start at 1. Otherwise the first tick would warn
  // of a disconnected battery.
  AlarmRig() {
    s.link.LinkOk = true;
    s.LanguageIndex = 1;
    // Every event is ticked, since an unticked event is neither warned of nor tracked.
    for (const UpsEventDef& d : kUpsEventTable) s.ui[d.checkBox].checked = true;
    s.img.StatusImage[83] = 1;
    s.img.PrevStatus[83] = 1;
  }

  // One second: the texts warned of; the speaker has played what the tick queued.
  std::vector<std::string> Tick(bool speakerOn = true) {
    std::vector<std::string> texts;
    for (const auto& e : alarms.TimerBeeperTimer(s, speakerOn, &beeper)) texts.push_back(e.text);
    // Played is read only after the beeper has drained its queue, bounded at 5 s.
    EXPECT_TRUE(beeper.WaitIdle(5000));
    return texts;
  }
};

using Texts = std::vector<std::string>;
using Tones = std::vector<PlayedTone>;

TEST(UpsAlarms, SeriousEventWarnsOnceAndSoundsAFullBeatEverySecond) {
  AlarmRig rig;
  rig.s.img.StatusImage[85] = 1;  // EPO
  EXPECT_EQ(rig.Tick(), Texts{"EPO"});
  EXPECT_EQ(rig.alarms.AlarmLevel(), kAlarmSerious);
  EXPECT_EQ(rig.Tick(), Texts{});
  EXPECT_EQ(rig.Tick(), Texts{});
  // One warning, but one full beat for each of the three seconds.
  EXPECT_EQ(rig.tone.Played(), (Tones{{400, 1000}, {400, 1000}, {400, 1000}}));
}

TEST(UpsAlarms, MinorEventsChirpEverySecond) {
  AlarmRig rig;
  rig.s.img.StatusImage[87] = 1;  // generator input
  rig.s.img.StatusImage[92] = 1;  // bypass overload
  // Texts come in event table order.
  EXPECT_EQ(rig.Tick(), (Texts{"Generator Input", "Byp Ov Load"}));
  EXPECT_EQ(rig.alarms.AlarmLevel(), kAlarmMinor);
  rig.Tick();
  EXPECT_EQ(rig.tone.Played(), (Tones{{400, 100}, {400, 100}}));
}

TEST(UpsAlarms, SeriousWinsOverMinorAndQuietIsABeatOfSilence) {
  AlarmRig rig;
  rig.Tick();
  rig.s.img.StatusImage[88] = 1;   // utility abnormal, level 1
  rig.s.img.StatusImage[113] = 1;  // EOD system inhibited, level 2
  EXPECT_EQ(rig.Tick(), (Texts{"Utility Abnormal", "EOD Sys Inhibited"}));
  EXPECT_EQ(rig.alarms.AlarmLevel(), kAlarmMinor | kAlarmSerious);
  // The first, quiet tick gave the beat of silence; the second has minor and serious together and
  // sounds the serious beat.
  EXPECT_EQ(rig.tone.Played(), (Tones{{1, 1000}, {400, 1000}}));
}

TEST(UpsAlarms, EventClearedAndRaisedAgainWarnsAgain) {
  AlarmRig rig;
  rig.s.img.StatusImage[96] = 1;
  EXPECT_EQ(rig.Tick(), Texts{"Output Shorted"});
  rig.s.img.StatusImage[96] = 0;
  // The cleared word is tracked back to 0, so raising it again is a new edge.
  EXPECT_EQ(rig.Tick(), Texts{});
  rig.s.img.StatusImage[96] = 1;
  EXPECT_EQ(rig.Tick(), Texts{"Output Shorted"});
}

struct PrefixCase {
  int upsType;
  const char* text;
};

class UnitPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(UnitPrefixTest, UnitThreeInverterFailure) {
  AlarmRig rig;
  rig.s.UpsType = GetParam().upsType;
  // Unit 3's block starts at 121 + 2 * 12; offset 2 within a block is inverter failure.
  rig.s.img.StatusImage[121 + 24 + 2] = 1;  // unit 3, inverter failure
  EXPECT_EQ(rig.Tick(), Texts{GetParam().text});
  EXPECT_EQ(rig.alarms.AlarmLevel(), kAlarmSerious);
}

// UPS types 0 and 1 put the unit number in front, type 2 puts it after, and types 3 and 8 leave it
// out.
INSTANTIATE_TEST_SUITE_P(UpsAlarms, UnitPrefixTest,
                         ::testing::Values(PrefixCase{0, "3#INV Fail"}, PrefixCase{1, "3#INV Fail"},
                                           PrefixCase{2, "INV Fail3#"}, PrefixCase{3, "INV Fail"},
                                           PrefixCase{8, "INV Fail"}));

TEST(UpsAlarms, EveryUnitWordMapsToItsEvent) {
  AlarmRig rig;
  rig.s.UpsType = 0;
  // This is 121 + 108 + 9 = 238.
  rig.s.img.StatusImage[121 + 12 * 9 + 9] = 1;  // unit 10, manual shutdown
  rig.s.img.StatusImage[121 + 1] = 1;           // unit 1, rectifier failure
  EXPECT_EQ(rig.Tick(), (Texts{"1#REC Fail", "10#Manual Shutdown"}));
  // The presence word of a unit is no event.
  rig.s.img.StatusImage[121 + 12] = 1;
  EXPECT_EQ(rig.Tick(), Texts{});
}

TEST(UpsAlarms, BatteryConnectedWordRaisesByZero) {
  AlarmRig rig;
  EXPECT_EQ(rig.Tick(), Texts{});  // 1 from the text init: nothing before real data
  rig.s.img.StatusImage[83] = 0;
  EXPECT_EQ(rig.Tick(), Texts{"Batt Not Connected"});
  EXPECT_EQ(rig.alarms.AlarmLevel(), kAlarmMinor);
  rig.s.img.StatusImage[83] = 1;
  EXPECT_EQ(rig.Tick(), Texts{});
  EXPECT_EQ(rig.alarms.AlarmLevel(), 0);
  // The sounds are silence, then a chirp for the minor event, then silence once it clears.
  EXPECT_EQ(rig.tone.Played(), (Tones{{1, 1000}, {400, 100}, {1, 1000}}));
}

TEST(UpsAlarms, SpeakerOffStillWarnsButQueuesNothing) {
  AlarmRig rig;
  rig.s.img.StatusImage[85] = 1;
  // With the speaker off, texts are still returned but nothing is queued, so Played stays empty.
  EXPECT_EQ(rig.Tick(false), Texts{"EPO"});
  EXPECT_EQ(rig.Tick(false), Texts{});
  EXPECT_TRUE(rig.tone.Played().empty());
}

TEST(UpsAlarms, WithoutLinkNothingIsCheckedOrQueued) {
  AlarmRig rig;
  rig.s.link.LinkOk = false;
  rig.s.img.StatusImage[85] = 1;
  EXPECT_EQ(rig.Tick(), Texts{});
  EXPECT_EQ(rig.alarms.AlarmLevel(), 0);
  EXPECT_TRUE(rig.tone.Played().empty());
  // Without the link, PrevStatus is left at 0, so the raise is still an edge when the link
  // returns.
  EXPECT_EQ(rig.s.img.PrevStatus[85], 0);
  // The link comes back with the event still raised: it is warned of then.
  rig.s.link.LinkOk = true;
  EXPECT_EQ(rig.Tick(), Texts{"EPO"});
}

TEST(UpsAlarms, UntickedEventIsNeitherSoundedNorTracked) {
  AlarmRig rig;
  rig.s.ui[ctl::CheckBoxEPO].checked = false;
  rig.s.img.StatusImage[85] = 1;
  EXPECT_EQ(rig.Tick(), Texts{});
  EXPECT_EQ(rig.alarms.AlarmLevel(), 0);
  // An unticked raised event leaves the level at 0 and the tick plays the quiet beat.
  EXPECT_EQ(rig.tone.Played(), (Tones{{1, 1000}}));
  // Ticked again while still raised: warned of at the next second.
  rig.s.ui[ctl::CheckBoxEPO].checked = true;
  EXPECT_EQ(rig.Tick(), Texts{"EPO"});
}

TEST(UpsAlarms, MessagesFollowTheLanguage) {
  AlarmRig rig;
  rig.s.LanguageIndex = 0;
  rig.s.UpsType = 1;
  rig.s.img.StatusImage[83] = 0;
  rig.s.img.StatusImage[121 + 2] = 1;
  EXPECT_EQ(rig.Tick(), (Texts{"电池无", "1#逆变故障"}));
}

TEST(UpsAlarms, EventTableCoversTheWatchedRegisters) {
  std::vector<int> regs;
  // For the first kFirstUnitEvent entries the unit argument plays no part. For a unit event i, the
  // register is 121 + 12 * (unit - 1) + (i - 21): event 22 of unit 1 gives 122, and event 30 of
  // unit 10 gives 238.
  for (int i = 0; i < kFirstUnitEvent; ++i) regs.push_back(EventRegister(i, 0));
  EXPECT_EQ(regs, (std::vector<int>{83, 84, 85, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 105,
                                    106, 107, 108, 110, 111, 112, 113}));
  EXPECT_EQ(EventRegister(22, 1), 122);
  EXPECT_EQ(EventRegister(30, 10), 121 + 108 + 9);
  int serious = 0;
  for (const auto& d : kUpsEventTable) serious += d.level == 2;
  EXPECT_EQ(serious, 20);
}

// ---- the speaker component ----

TEST(TbtBeeper, PlaysInOrderAndPausesAreSilence) {
  platform::RecordingTone tone;
  TbtBeeper b(&tone);
  b.QueueBeep(800, 50);
  b.QueuePause(20);
  b.SetBeatDuration(BeatDuration::bd_1500);
  b.QueueBeepBeat(400);
  b.QueuePauseBeat();
  ASSERT_TRUE(b.WaitIdle(5000));
  // A pause is recorded as frequency 1. Beat durations follow SetBeatDuration at the time of
  // queuing.
  EXPECT_EQ(tone.Played(), (Tones{{800, 50}, {1, 20}, {400, 1500}, {1, 1500}}));
  EXPECT_EQ(b.BeatMs(), 1500);
}

// A device that takes its time, so that requests pile up behind it.
class SlowTone : public platform::ToneOutput {
 public:
  // Each tone and pause is recorded, then blocks until Release, keeping the beeper's player busy.
  bool Tone(int f, int ms) override { return rec.Tone(f, ms) && Hold(); }
  void Pause(int ms) override {
    rec.Pause(ms);
    Hold();
  }
  std::string Name() const override { return "slow"; }
  bool Hold() {
    std::unique_lock lock(m);
    // The predicate keeps a spurious wakeup from ending the hold early.
    cv.wait(lock, [&] { return released; });
    return true;
  }
  void Release() {
    {
      std::lock_guard lock(m);
      // The flag is set under the lock before notifying, so a waiter cannot check it and then miss
      // the wakeup.
      released = true;
    }
    cv.notify_all();
  }
  platform::RecordingTone rec;
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
};

TEST(TbtBeeper, BacklogBehindASlowDeviceIsCapped) {
  SlowTone slow;
  {
    TbtBeeper b(&slow);
    b.QueueBeep(400, 1000);
    // The first tone is already playing and off the queue, so the ten queued behind it are cut to
    // kMaxPending.
    ASSERT_TRUE(slow.rec.WaitForCount(1, 5000));  // the first is being played
    for (int k = 0; k < 10; ++k) b.QueueBeep(400, 1000);
    EXPECT_EQ(b.Pending(), TbtBeeper::kMaxPending);
    slow.Release();
    EXPECT_TRUE(b.WaitIdle(5000));
  }
  // The beeper is destroyed before this check, which counts the one played first plus the
  // kMaxPending that drained.
  EXPECT_EQ(slow.rec.Played().size(), 1 + TbtBeeper::kMaxPending);
}

TEST(TbtBeeper, WithoutDeviceNothingIsQueuedAndNothingWaits) {
  TbtBeeper b(nullptr);
  b.QueueBeepBeat(400);
  EXPECT_EQ(b.Pending(), 0u);
  // With no device nothing is pending, so even a zero wait succeeds.
  EXPECT_TRUE(b.WaitIdle(0));
  UpsAlarms alarms;
  AppState s;
  s.link.LinkOk = true;
  s.ui[ctl::CheckBoxEPO].checked = true;
  s.img.StatusImage[85] = 1;
  // A beeper without a device still lets the check warn of EPO, but with no beeper at all the
  // second call returns nothing.
  EXPECT_EQ(alarms.TimerBeeperTimer(s, true, &b).size(), 1u);
  EXPECT_EQ(alarms.TimerBeeperTimer(s, true, nullptr).size(), 0u);
}

TEST(TQueueList, FrontAndBack) {
  TQueueList q;
  q.PushBack({400, 1});
  q.PushBack({500, 2});
  q.PushFront({300, 3});
  // PushFront puts its command ahead of those pushed earlier, and PopFront on an empty queue gives
  // an empty optional.
  EXPECT_EQ(q.PopFront(), (TCmd{300, 3}));
  EXPECT_EQ(q.PopFront(), (TCmd{400, 1}));
  EXPECT_EQ(q.PopFront(), (TCmd{500, 2}));
  EXPECT_FALSE(q.PopFront().has_value());
}

}  // namespace
}  // namespace vixa
