// Cyclic acquisition: the data block (0x03), the status blocks (0x04) and, with modules present,
// the polled module's data blocks (0x6D), stored word by word into the live images. The displays
// take the new values only at the end of a cycle.
#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/transactions.h"

namespace vixa {

void MonitorLink::StartAcqCycle() {
  auto& sch = s_.sch;
  sch.DataBlocks.Prepare({{1, 80, 0}});
  std::vector<Block> status = {{81, 80, 0}, {161, 80, 0}};
  if (s_.mod.ModuleCount >= 1 && s_.mod.ModuleCount <= 30) status.push_back({3071, 120, 0});
  sch.StatusBlocks.Prepare(std::move(status));
}

void MonitorLink::StartModuleAcq() {
  const int id = s_.mod.PolledModuleID;
  if (id < 1 || id > 30) return;  // the list stays as it was
  const auto m = static_cast<std::uint16_t>(id);
  s_.sch.ModuleBlocks.Prepare({{2000, 73, m}, {2073, 80, m}});
}

bool MonitorLink::ModuleStsFlashInit() {
  auto& mod = s_.mod;
  // The top two bits of register 119 are not part of the mask; they are cleared in place.
  s_.img.StatusImage[119] &= 0x3FFF;
  mod.ModuleMask =
      (static_cast<std::uint32_t>(s_.img.StatusImage[119]) << 16) | s_.img.StatusImage[120];
  if (mod.ModuleMask == 0) {
    mod.ModuleCount = 0;
    return false;
  }
  const bool changed = mod.ModuleMask != mod.PrevModuleMask;
  if (changed) {
    mod.PrevModuleMask = mod.ModuleMask;
    mod.PresentModuleIDs.clear();
    for (int bit = 0; bit < 30; ++bit) {
      if (mod.ModuleMask & (1u << bit)) mod.PresentModuleIDs.push_back(bit + 1);
    }
    auto& combo = s_.ui["ComboBoxModIDSet"];
    combo.items.clear();
    for (int id : mod.PresentModuleIDs) combo.items.push_back(std::to_string(id));
    combo.itemIndex = combo.items.empty() ? -1 : 0;
    combo.caption = combo.items.empty() ? std::string() : combo.items[0];
  }
  mod.ModuleCount = static_cast<int>(mod.PresentModuleIDs.size());
  bool present = false;
  for (int id : mod.PresentModuleIDs) present = present || id == mod.PolledModuleID;
  if (mod.PolledModuleID == 0 || !present) {
    mod.PolledModuleID = mod.PresentModuleIDs.empty() ? 0 : mod.PresentModuleIDs.front();
  }
  if (s_.hooks) s_.hooks->ModuleListChanged(changed);
  return changed;
}

void MonitorLink::EndOfCycle() {
  s_.sch.AcqState = 0;
  s_.sch.CommState = kCommIdle;
  if (s_.link.LinkOk) s_.diag.CountGoodCycle();
  if (!s_.hooks) return;
  s_.hooks->DataFlash();
  s_.hooks->StsFlash();
  s_.hooks->ModVoltAdjDisplay();
  s_.hooks->CabVoltAdjDisplay();
  s_.hooks->CycleEnded();
}

// State 3 with the status list worked through.
void MonitorLink::AfterStatusPhase() {
  if (s_.mod.ModuleCount >= 1 && s_.mod.ModuleCount <= 30) {
    StartModuleAcq();
    s_.sch.AcqState = 5;
    s_.sch.CommState = kCommAcqModuleData;
  } else {
    EndOfCycle();
  }
}

// State 5 with the module list worked through.
void MonitorLink::AfterModulePhase() {
  if (s_.hooks) s_.hooks->ModDataFlash();
  s_.sch.AcqState = 7;
  s_.sch.CommState = kCommAcqModuleStatus;
}

void MonitorLink::AcqStep() {
  auto& sch = s_.sch;
  switch (sch.AcqState) {
    case 1:
      if (sch.DataBlocks.InRange()) {
        DataAcq(s_, sch.DataBlocks.Current());
        sch.WaitTicks = s_.link.WaitReload;
        sch.AcqState = 2;
      } else {
        sch.AcqState = 3;
        sch.CommState = kCommAcqStatus;
      }
      break;
    case 2: {
      const Block b = sch.DataBlocks.Current();
      const BlockReply reply = DataRx(s_, b);
      if (reply.status == RxStatus::Accepted) {
        if (b.start < 2000) {
          StoreBlock(s_.img.DataImage, b.start, reply.words);
        } else {
          StoreBlock(s_.img.ModuleDataImage, b.start, reply.words);
        }
        s_.link.LinkOk = true;
        if (!s_.link.BaudLocked) BaudLock();
        sch.DataBlocks.Accept();
      } else if (!s_.link.BaudLocked && reply.status == RxStatus::BadFrame) {
        BaudSearchNext();  // same request again at the next rate
      } else {
        sch.DataBlocks.Reject();
      }
      if (sch.DataBlocks.InRange()) {
        sch.AcqState = 1;
      } else {
        sch.AcqState = 3;
        sch.CommState = kCommAcqStatus;
      }
      break;
    }
    case 3:
      if (sch.StatusBlocks.InRange()) {
        StsAcq(s_, sch.StatusBlocks.Current());
        sch.WaitTicks = s_.link.WaitReload;
        sch.AcqState = 4;
      } else {
        AfterStatusPhase();
      }
      break;
    case 4: {
      const Block b = sch.StatusBlocks.Current();
      const BlockReply reply = StsRx(s_, b);
      if (reply.status == RxStatus::Accepted) {
        StoreBlock(s_.img.StatusImage, b.start, reply.words);
        if (b.start < 3000) ModuleStsFlashInit();
        sch.StatusBlocks.Accept();
      } else {
        sch.StatusBlocks.Reject();
      }
      if (sch.StatusBlocks.InRange()) {
        sch.AcqState = 3;
      } else {
        AfterStatusPhase();
      }
      break;
    }
    case 5:
      if (sch.ModuleBlocks.InRange()) {
        ModDataAcq(s_, sch.ModuleBlocks.Current());
        sch.WaitTicks = s_.link.WaitReload;
        sch.AcqState = 6;
      } else {
        AfterModulePhase();
      }
      break;
    case 6: {
      const Block b = sch.ModuleBlocks.Current();
      const BlockReply reply = ModDataRx(s_, b);
      if (reply.status == RxStatus::Accepted) {
        StoreBlock(s_.img.ModuleDataImage, b.start, reply.words);
        sch.ModuleBlocks.Accept();
      } else {
        sch.ModuleBlocks.Reject();
      }
      if (sch.ModuleBlocks.InRange()) {
        sch.AcqState = 5;
      } else {
        AfterModulePhase();
      }
      break;
    }
    case 7:
      EndOfCycle();
      if (s_.hooks) s_.hooks->ModDataFlash();
      break;
    default:
      sch.AcqState = 0;
      break;
  }
}

}  // namespace vixa
