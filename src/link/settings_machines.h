// The settings read (three 0x65 blocks into SettingImage) and the write list (0x06 writes of
// the changed settings, then a read back).
#pragma once

#include <cstdint>
#include <vector>

#include "link/block_list.h"

namespace vixa {

class MonitorLink;

class SettingRead {
 public:
  explicit SettingRead(MonitorLink& link) : l_(link) {}

  // Arms a read of the three settings blocks (301/35, 361/30, 421/60) with one failure count
  // for the whole read. At its end, also after given-up blocks, the pages show the image.
  void StartSettingsRead();
  // ButtonSeverRdClick: the same list again from its start.
  void Restart();
  void Stop() { settingReadState_ = 0; }
  void StartReset() {
    settingReadState_ = 0;
    settingBlocks_ = {};
  }
  bool Active() const { return settingReadState_ != 0; }
  void Step();

  std::uint8_t SettingReadState() const { return settingReadState_; }
  const BlockList& SettingBlocks() const { return settingBlocks_; }
  // Blocks accepted since the read was armed: 3 after a read that got every block, fewer when
  // blocks were given up (their words are the older ones).
  int BlocksTaken() const { return blocksTaken_; }

 private:
  void FinishSettingsRead();

  MonitorLink& l_;
  std::uint8_t settingReadState_ = 0;
  BlockList settingBlocks_;
  int blocksTaken_ = 0;
};

class WriteListMachine {
 public:
  explicit WriteListMachine(MonitorLink& link) : l_(link) {}

  // Fills the write list (at most 180 entries) and arms it.
  void Start(const std::vector<WriteEntry>& entries);
  void Stop() { writeListState_ = 0; }
  void StartReset() {
    writeListState_ = 0;
    writeList_ = {};
  }
  bool Active() const { return writeListState_ != 0; }
  void Step();

  std::uint8_t WriteListState() const { return writeListState_; }
  const WriteList& Entries() const { return writeList_; }

 private:
  void FinishWriteList();

  MonitorLink& l_;
  std::uint8_t writeListState_ = 0;
  WriteList writeList_;
};

}  // namespace vixa
