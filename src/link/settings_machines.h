// The settings read (three 0x65 blocks into SettingImage) and the write list (0x10 writes of
// the changed settings, then a read back).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "link/block_list.h"

namespace vixa {

class MonitorLink;

// What became of one entry of a write batch, known once the settings read behind it is over.
enum class WriteResult : std::uint8_t {
  Written,    // sent, echoed, and the read back holds the requested value (a register the
              // settings read never asks for: sent and echoed)
  Unchanged,  // the requested value was the value last read: nothing sent
  NotTaken,   // sent and echoed, but the read back holds another value
  NoEcho,     // sent, but no valid echo came after the retry
  EchoedNotVerified,   // sent and echoed, but no read back of it came (blocks given up, or the
                       // batch was abandoned at a time-out); the UPS may hold the value
  EchoedReadBackLost,  // sent and echoed, then the line hung up before the read back
};
// "written", "unchanged", "not taken", "no echo", "echoed, not verified",
// "echoed, read back lost".
std::string_view WriteResultName(WriteResult r);

struct WriteOutcome {
  std::uint16_t reg = 0;
  std::uint16_t before = 0;     // SettingImage when the batch started
  std::uint16_t requested = 0;  // SettingEditImage (registers outside it: the entry's value)
  std::uint16_t readBack = 0;   // SettingImage after the closing read
  bool readBackKnown = false;   // the register is a setting and its block was read again
  WriteResult result = WriteResult::Unchanged;
};

// Whether the settings read asks for `reg` (registers outside its blocks are never read back).
bool SettingsReadCovers(int reg);

// The entries of the last batch in list order, filled by the closing settings read.
struct WriteBatchResult {
  std::vector<WriteOutcome> entries;
  int blocksRead = 0;  // settings blocks the closing read got (3 when all came)
  // Entries that were sent and are not known to hold their value (not taken, no echo, or echoed
  // without a read back).
  std::vector<WriteOutcome> Failed() const;
  bool AllTaken() const { return Failed().empty(); }
};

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
  // Whether the block holding `reg` was accepted since the read was armed.
  bool RegisterRead(int reg) const;

 private:
  void FinishSettingsRead();

  MonitorLink& l_;
  std::uint8_t settingReadState_ = 0;
  BlockList settingBlocks_;
  int blocksTaken_ = 0;
  std::vector<std::uint16_t> takenStarts_;  // first registers of the accepted blocks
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
    verifyPending_ = false;
    outcomes_.clear();
  }
  bool Active() const { return writeListState_ != 0; }
  void Step();

  std::uint8_t WriteListState() const { return writeListState_; }
  const WriteList& Entries() const { return writeList_; }

  // Called by the settings read at its end: when it was the read that closes a batch, compares
  // each entry with what the unit holds now, keeps the result and returns true.
  bool SettingsReadEnded(int blocksRead);
  // Ends a batch that is being written or read back without waiting for the rest: what the
  // closing read has already got is compared, every other echoed write is kept as
  // EchoedReadBackLost (`lineLost`) or EchoedNotVerified, and the batch counts as completed.
  // False when no batch was running. The caller stops the settings read.
  bool EndBatchEarly(bool lineLost);
  // The result of the last batch whose closing read is over.
  const WriteBatchResult& LastBatch() const { return last_; }
  // Batches completed (closing read over) since the program started.
  int BatchesDone() const { return batchesDone_; }

 private:
  void FinishWriteList();
  // Compares the echoed entries whose register the closing read has got, and completes the batch.
  void CloseBatch(int blocksRead, WriteResult unread);

  MonitorLink& l_;
  std::uint8_t writeListState_ = 0;
  WriteList writeList_;
  // Per entry while the batch runs: the state of the entry (Unchanged until sent; NoEcho while
  // its echo is outstanding or after it was given up; EchoedNotVerified once echoed, Written for
  // a register the settings read does not ask for).
  std::vector<WriteOutcome> outcomes_;
  bool verifyPending_ = false;
  WriteBatchResult last_;
  int batchesDone_ = 0;
};

}  // namespace vixa
