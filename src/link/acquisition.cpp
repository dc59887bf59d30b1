// Cyclic acquisition: the data block (0x03), the status blocks (0x04) and, with modules present,
// the polled module's data blocks (0x6D), stored word by word into the live images. The displays
// take the new values only at the end of a cycle.
#include "link/acquisition.h"

#include <string>

#include "link/link_hooks.h"
#include "link/monitor_link.h"
#include "link/transactions.h"
#include "model/controls/module_controls.h"

namespace vixa {

void Acquisition::StartAcqCycle() {
  const ModuleState& mod = l_.App().mod;
  dataBlocks_.Prepare({{1, 80, 0}});
  std::vector<Block> status = {{81, 80, 0}, {161, 80, 0}};
  if (mod.ModuleCount >= 1 && mod.ModuleCount <= 30) status.push_back({3071, 120, 0});
  statusBlocks_.Prepare(std::move(status));
}

void Acquisition::Begin() {
  StartAcqCycle();
  l_.Sched().SetCommState(kCommAcqData);
  acqState_ = 1;
}

// Module data is read as 2000..2072 and 2073..2152 of the polled module. Without a valid ID, a
// finished or reset list is out of range, so phase 5 ends at once.
void Acquisition::StartModuleAcq() {
  const int id = l_.App().mod.PolledModuleID;
  if (id < 1 || id > 30) return;  // the list stays as it was
  const auto m = static_cast<std::uint16_t>(id);
  moduleBlocks_.Prepare({{2000, 73, m}, {2073, 80, m}});
}

// Jumps straight to the module phase and skips data and status; the cycle still ends through state
// 7.
void Acquisition::SelectModule(int moduleId) {
  l_.App().mod.PolledModuleID = moduleId;
  StartModuleAcq();
  acqState_ = 5;
  l_.Sched().SetCommState(kCommAcqModuleData);
}

// Example: register 119 holding 0 and register 120 holding 0x0005 give mask 5, which has bits 0
// and 2, so the IDs are 1 and 3 and the count is 2; a polled ID of 0 becomes 1. The ID list and
// the combo box are rebuilt only when the mask changes, so the selection stays otherwise. A zero
// mask sets the count to 0 and returns false, leaving the lists, PrevModuleMask and the hook
// untouched.
bool Acquisition::ModuleStsFlashInit() {
  AppState& s = l_.App();
  auto& mod = s.mod;
  // The top two bits of register 119 are not part of the mask; they are cleared in place.
  s.img.StatusImage[119] &= 0x3FFF;
  mod.ModuleMask =
      (static_cast<std::uint32_t>(s.img.StatusImage[119]) << 16) | s.img.StatusImage[120];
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
    auto& combo = s.ui[ctl::ComboBoxModIDSet];
    combo.items.clear();
    for (int id : mod.PresentModuleIDs) combo.items.push_back(std::to_string(id));
    combo.itemIndex = combo.items.empty() ? -1 : 0;
    combo.caption = combo.items.empty() ? std::string() : combo.items[0];
  }
  mod.ModuleCount = static_cast<int>(mod.PresentModuleIDs.size());
  bool present = false;
  // The polled module is kept only while it is still present; otherwise the first present one is
  // taken.
  for (int id : mod.PresentModuleIDs) present = present || id == mod.PolledModuleID;
  if (mod.PolledModuleID == 0 || !present) {
    mod.PolledModuleID = mod.PresentModuleIDs.empty() ? 0 : mod.PresentModuleIDs.front();
  }
  if (s.hooks) s.hooks->ModuleListChanged(changed);
  return changed;
}

// The cycle is counted as good and ValuesStale is cleared only while LinkOk is set; the display
// hooks run either way.
void Acquisition::EndOfCycle() {
  acqState_ = 0;
  l_.Sched().SetCommState(kCommIdle);
  if (l_.App().link.LinkOk) {
    l_.App().diag.CountGoodCycle();
    l_.App().link.ValuesStale = false;  // the displays below show readings again
  }
  LinkHooks* hooks = l_.App().hooks;
  if (!hooks) return;
  hooks->DataFlash();
  hooks->StsFlash();
  hooks->ModVoltAdjDisplay();
  hooks->CabVoltAdjDisplay();
  hooks->CycleEnded();
}

void Acquisition::ToStatusPhase() {
  acqState_ = 3;
  l_.Sched().SetCommState(kCommAcqStatus);
}

// State 3 with the status list worked through.
void Acquisition::AfterStatusPhase() {
  const ModuleState& mod = l_.App().mod;
  if (mod.ModuleCount >= 1 && mod.ModuleCount <= 30) {
    StartModuleAcq();
    acqState_ = 5;
    l_.Sched().SetCommState(kCommAcqModuleData);
  } else {
    EndOfCycle();
  }
}

// State 5 with the module list worked through.
void Acquisition::AfterModulePhase() {
  if (l_.App().hooks) l_.App().hooks->ModDataFlash();
  acqState_ = 7;
  l_.Sched().SetCommState(kCommAcqModuleStatus);
}

// Odd states send the current block's request and arm the reply wait. Even states parse the reply,
// store accepted words, and then return to the odd state or move to the next phase: 1-2 data, 3-4
// status, 5-6 module data, 7 end of cycle.
void Acquisition::Step() {
  AppState& s = l_.App();
  const Wire wire = l_.CurrentWire();
  Connection& conn = l_.Conn();
  switch (acqState_) {
    case 1:
      if (dataBlocks_.InRange()) {
        DataAcq(wire, dataBlocks_.Current());
        l_.Sched().AwaitReply(conn.WaitReload());
        acqState_ = 2;
      } else {
        ToStatusPhase();
      }
      break;
    case 2: {
      const Block b = dataBlocks_.Current();
      const BlockReply reply = DataRx(wire, b);
      if (reply.status == RxStatus::Accepted) {
        if (b.start < 2000) {
          StoreBlock(s.img.DataImage, b.start, reply.words);
        } else {
          StoreBlock(s.img.ModuleDataImage, b.start, reply.words);
        }
        s.link.LinkOk = true;
        // The first accepted reply fixes the rate found by the search.
        if (!conn.BaudLocked()) conn.BaudLock();
        dataBlocks_.Accept();
      } else if (!conn.BaudLocked() && reply.status == RxStatus::BadFrame) {
        conn.BaudSearchNext();  // same request again at the next rate
      } else {
        dataBlocks_.Reject();
      }
      if (dataBlocks_.InRange()) {
        acqState_ = 1;
      } else {
        ToStatusPhase();
      }
      break;
    }
    case 3:
      if (statusBlocks_.InRange()) {
        StsAcq(wire, statusBlocks_.Current());
        l_.Sched().AwaitReply(conn.WaitReload());
        acqState_ = 4;
      } else {
        AfterStatusPhase();
      }
      break;
    case 4: {
      const Block b = statusBlocks_.Current();
      const BlockReply reply = StsRx(wire, b);
      if (reply.status == RxStatus::Accepted) {
        StoreBlock(s.img.StatusImage, b.start, reply.words);
        // Only blocks starting below 3000, here 81 and 161, make the module list be recomputed;
        // the 3071 block does not.
        if (b.start < 3000) ModuleStsFlashInit();
        statusBlocks_.Accept();
      } else {
        statusBlocks_.Reject();
      }
      if (statusBlocks_.InRange()) {
        acqState_ = 3;
      } else {
        AfterStatusPhase();
      }
      break;
    }
    case 5:
      if (moduleBlocks_.InRange()) {
        ModDataAcq(wire, moduleBlocks_.Current());
        l_.Sched().AwaitReply(conn.WaitReload());
        acqState_ = 6;
      } else {
        AfterModulePhase();
      }
      break;
    case 6: {
      const Block b = moduleBlocks_.Current();
      const BlockReply reply = ModDataRx(wire, b);
      if (reply.status == RxStatus::Accepted) {
        StoreBlock(s.img.ModuleDataImage, b.start, reply.words);
        moduleBlocks_.Accept();
      } else {
        moduleBlocks_.Reject();
      }
      if (moduleBlocks_.InRange()) {
        acqState_ = 5;
      } else {
        AfterModulePhase();
      }
      break;
    }
    case 7:
      EndOfCycle();
      // EndOfCycle has already set state 0 and the idle comm state, so ModDataFlash runs after the
      // other display hooks.
      if (s.hooks) s.hooks->ModDataFlash();
      break;
    default:
      acqState_ = 0;
      break;
  }
}

}  // namespace vixa
