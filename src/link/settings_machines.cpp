// Write list and settings read sub-machines.
#include "link/settings_machines.h"

#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/setting_words.h"
#include "link/transactions.h"

namespace vixa {

void SettingRead::StartSettingsRead() {
  settingBlocks_.Prepare({{301, 35, 0}, {361, 30, 0}, {421, 60, 0}});
  settingReadState_ = 1;
  blocksTaken_ = 0;
}

void SettingRead::Restart() {
  settingBlocks_.Reset();
  settingReadState_ = 1;
  blocksTaken_ = 0;
}

void SettingRead::FinishSettingsRead() {
  settingBlocks_.Reset();
  settingReadState_ = 0;
  l_.Sched().SetCommState(kCommIdle);
  l_.ControlStateRefresh(kCommIdle);
  if (l_.App().hooks) l_.App().hooks->SettingDisplay();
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
  writeList_.Prepare(std::move(list));
  writeListState_ = 1;
}

// The list is done: the settings are read back.
void WriteListMachine::FinishWriteList() {
  writeList_.Reset();
  writeListState_ = 0;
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
    // Only registers whose requested value differs from the value last read are sent.
    const Images& img = l_.App().img;
    while (list.InRange()) {
      const WriteEntry& e = list.Current();
      const bool known = SettingImageT::Contains(e.reg);
      if (!known || img.SettingImage[e.reg] != img.SettingEditImage[e.reg]) {
        TxOneSetData(wire, e.reg, e.value);
        l_.Sched().AwaitReply(l_.Conn().WaitReload());
        writeListState_ = 2;
        return;
      }
      list.Accept();
    }
    return;  // nothing sent: the next tick finds the index past the end
  }
  if (RxOneSetData(wire) == RxStatus::Accepted) {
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
