// Cyclic acquisition: the data block (0x03), the status blocks (0x04) and, with modules present,
// the polled module's data blocks (0x6D), stored word by word into the live images. The displays
// take the new values only at the end of a cycle.
#pragma once

#include <cstdint>

#include "link/block_list.h"

namespace vixa {

class MonitorLink;

class Acquisition {
 public:
  explicit Acquisition(MonitorLink& link) : l_(link) {}

  // Prepares the data and status lists of a new cycle.
  void StartAcqCycle();
  // Starts a cycle at its data block.
  void Begin();
  void StartModuleAcq();
  // Recomputes ModuleMask, PresentModuleIDs, ModuleCount and PolledModuleID from status
  // registers 119 and 120; returns whether the mask changed since the previous call.
  bool ModuleStsFlashInit();
  // Chooses the polled module and reads it at once.
  void SelectModule(int moduleId);
  void Stop() { acqState_ = 0; }
  void StartReset() {
    acqState_ = 0;
    dataBlocks_ = {};
    statusBlocks_ = {};
    moduleBlocks_ = {};
  }

  bool Active() const { return acqState_ != 0; }
  // One port step.
  void Step();

  std::uint8_t AcqState() const { return acqState_; }
  const BlockList& DataBlocks() const { return dataBlocks_; }
  const BlockList& StatusBlocks() const { return statusBlocks_; }
  const BlockList& ModuleBlocks() const { return moduleBlocks_; }

 private:
  void EndOfCycle();
  void AfterStatusPhase();
  void AfterModulePhase();
  void ToStatusPhase();

  MonitorLink& l_;
  std::uint8_t acqState_ = 0;
  BlockList dataBlocks_;
  BlockList statusBlocks_;
  BlockList moduleBlocks_;
};

}  // namespace vixa
