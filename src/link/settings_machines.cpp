// Write list and settings read sub-machines.
#include "link/settings_machines.h"

#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/setting_words.h"
#include "link/transactions.h"

namespace vixa {

std::string_view WriteResultName(WriteResult r) {
  switch (r) {
    case WriteResult::Written:
      return "written";
    case WriteResult::Unchanged:
      return "unchanged";
    case WriteResult::NotTaken:
      return "not taken";
    case WriteResult::NoEcho:
      return "no echo";
    case WriteResult::EchoedNotVerified:
      return "echoed, not verified";
    case WriteResult::EchoedReadBackLost:
      return "echoed, read back lost";
  }
  return "";
}

namespace {

// The register blocks of the settings read.
struct ReadSpan {
  std::uint16_t start;
  std::uint16_t count;
};
constexpr ReadSpan kSettingSpans[] = {{301, 35}, {361, 30}, {421, 60}};

}  // namespace

bool SettingsReadCovers(int reg) {
  for (const ReadSpan& b : kSettingSpans)
    if (reg >= b.start && reg < b.start + b.count) return true;
  return false;
}

std::vector<WriteOutcome> WriteBatchResult::Failed() const {
  std::vector<WriteOutcome> failed;
  for (const WriteOutcome& o : entries) {
    // The write-only registers (calibration references) are taken once echoed: Written.
    if (o.result != WriteResult::Written && o.result != WriteResult::Unchanged)
      failed.push_back(o);
  }
  return failed;
}

void SettingRead::StartSettingsRead() {
  settingBlocks_.Prepare({{kSettingSpans[0].start, kSettingSpans[0].count, 0},
                          {kSettingSpans[1].start, kSettingSpans[1].count, 0},
                          {kSettingSpans[2].start, kSettingSpans[2].count, 0}});
  settingReadState_ = 1;
  blocksTaken_ = 0;
  takenStarts_.clear();
}

void SettingRead::Restart() {
  settingBlocks_.Reset();
  settingReadState_ = 1;
  blocksTaken_ = 0;
  takenStarts_.clear();
}

bool SettingRead::RegisterRead(int reg) const {
  for (const Block& b : settingBlocks_.entries) {
    if (reg < b.start || reg >= b.start + b.count) continue;
    for (std::uint16_t start : takenStarts_)
      if (start == b.start) return true;
  }
  return false;
}

void SettingRead::FinishSettingsRead() {
  settingBlocks_.Reset();
  settingReadState_ = 0;
  l_.Sched().SetCommState(kCommIdle);
  l_.ControlStateRefresh(kCommIdle);
  const bool batchEnded = l_.WriteLists().SettingsReadEnded(blocksTaken_);
  if (l_.App().hooks) {
    l_.App().hooks->SettingDisplay();
    if (batchEnded) l_.App().hooks->WriteBatchEnded(l_.WriteLists().LastBatch());
  }
}

void SettingRead::Step() {
  auto& list = settingBlocks_;
  const Wire wire = l_.CurrentWire();
  if (settingReadState_ == 1) {
    if (!list.InRange()) {
      FinishSettingsRead();
      return;
    }
    SettingDownload(wire, list.Current());
    l_.Sched().AwaitReply(l_.Conn().WaitReload());
    settingReadState_ = 2;
    return;
  }
  const Block b = list.Current();
  const BlockReply reply = SettingRx(wire, b);
  if (reply.status == RxStatus::Accepted) {
    SettingImageT& image = l_.App().img.SettingImage;
    StoreBlock(image, b.start, reply.words);
    // The first block carries the capacities; VA types report them in VA, the pages show kVA.
    if (b.start == 301) {
      for (int reg = 321; reg <= 324; ++reg)
        image[reg] = CapacityWord(reg, image[reg], l_.App().UpsType);
    }
    list.Accept();
    ++blocksTaken_;
    takenStarts_.push_back(b.start);
  } else {
    list.Reject();
  }
  if (list.InRange()) {
    settingReadState_ = 1;
  } else {
    FinishSettingsRead();
  }
}

void WriteListMachine::Start(const std::vector<WriteEntry>& entries) {
  std::vector<WriteEntry> list(entries.begin(),
                               entries.size() > 180 ? entries.begin() + 180 : entries.end());
  const Images& img = l_.App().img;
  outcomes_.clear();
  for (const WriteEntry& e : list) {
    WriteOutcome o;
    o.reg = e.reg;
    o.requested = e.value;
    if (SettingImageT::Contains(e.reg)) {
      o.before = img.SettingImage[e.reg];
      o.requested = img.SettingEditImage[e.reg];
    }
    outcomes_.push_back(o);
  }
  verifyPending_ = false;
  writeList_.Prepare(std::move(list));
  writeListState_ = 1;
}

bool WriteListMachine::SettingsReadEnded(int blocksRead) {
  if (!verifyPending_) return false;
  CloseBatch(blocksRead, WriteResult::EchoedNotVerified);
  return true;
}

bool WriteListMachine::EndBatchEarly(bool lineLost) {
  if (writeListState_ == 0 && !verifyPending_) return false;
  const int blocksRead = verifyPending_ ? l_.SettingsRead().BlocksTaken() : 0;
  CloseBatch(blocksRead,
             lineLost ? WriteResult::EchoedReadBackLost : WriteResult::EchoedNotVerified);
  return true;
}

void WriteListMachine::CloseBatch(int blocksRead, WriteResult unread) {
  // Only the closing read, once it has started, tells what the unit holds.
  const bool reading = verifyPending_;
  writeList_.Reset();
  writeListState_ = 0;
  verifyPending_ = false;
  const Images& img = l_.App().img;
  const SettingImageT& image = img.SettingImage;
  // The clock has moved on since it was set: it holds the requested time when the read-back
  // time is no earlier and at most a minute later.
  const long long clockLag =
      ClockWordsSeconds(image[424], image[425], image[426]) -
      ClockWordsSeconds(img.SettingEditImage[424], img.SettingEditImage[425],
                        img.SettingEditImage[426]);
  const bool clockHolds = clockLag >= 0 && clockLag <= kClockReadBackSlack;
  for (WriteOutcome& o : outcomes_) {
    if (!SettingImageT::Contains(o.reg)) continue;
    o.readBackKnown = reading && l_.SettingsRead().RegisterRead(o.reg);
    o.readBack = image[o.reg];
    const bool holds = o.reg >= 424 && o.reg <= 426
                           ? clockHolds
                           : o.readBack == o.requested;
    // A register counts as written only when its read back shows the requested value.
    if (o.result == WriteResult::EchoedNotVerified) {
      if (o.readBackKnown)
        o.result = holds ? WriteResult::Written : WriteResult::NotTaken;
      else
        o.result = unread;
    }
  }
  last_.entries = std::move(outcomes_);
  last_.blocksRead = blocksRead;
  outcomes_.clear();
  ++batchesDone_;
}

// The list is done: the settings are read back.
void WriteListMachine::FinishWriteList() {
  writeList_.Reset();
  writeListState_ = 0;
  verifyPending_ = true;
  l_.SettingsRead().StartSettingsRead();
  l_.Sched().SetCommState(kCommSettingRead);
}

void WriteListMachine::Step() {
  auto& list = writeList_;
  const Wire wire = l_.CurrentWire();
  if (writeListState_ == 1) {
    if (!list.InRange()) {
      FinishWriteList();
      return;
    }
    // Only registers whose requested value differs from the value last read are sent, and
    // entries marked to go out whatever the image holds.
    const Images& img = l_.App().img;
    while (list.InRange()) {
      const WriteEntry& e = list.Current();
      const bool known = SettingImageT::Contains(e.reg);
      if (e.always || !known || img.SettingImage[e.reg] != img.SettingEditImage[e.reg]) {
        // Capacities are kept in kVA on the VA types; the unit takes them in VA.
        TxOneSetData(wire, e.reg, CapacityWireWord(e.reg, e.value, l_.App().UpsType));
        outcomes_[static_cast<std::size_t>(list.index - 1)].result = WriteResult::NoEcho;
        l_.Sched().AwaitReply(l_.Conn().WaitReload());
        writeListState_ = 2;
        return;
      }
      list.Accept();
    }
    return;  // nothing sent: the next tick finds the index past the end
  }
  if (RxOneSetData(wire) == RxStatus::Accepted) {
    // Echoed; a register the settings read asks for is judged by that read.
    WriteOutcome& o = outcomes_[static_cast<std::size_t>(list.index - 1)];
    o.result = SettingsReadCovers(o.reg) ? WriteResult::EchoedNotVerified : WriteResult::Written;
    list.Accept();
  } else {
    list.Reject();
  }
  if (list.InRange()) {
    writeListState_ = 1;
  } else {
    FinishWriteList();
  }
}

}  // namespace vixa
