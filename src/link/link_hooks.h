// The points at which the link hands over to the display, settings and records subsystems.
// The main form implements them; the defaults do nothing so the link runs on its own in tests.
#pragma once

#include <cstdint>

namespace vixa {

struct HislogReply;
struct SCodeReply;
struct WriteBatchResult;

class LinkHooks {
 public:
  virtual ~LinkHooks() = default;
  // End of an acquisition cycle, and after link loss / disconnect: redraw from the images.
  virtual void DataFlash() {}
  virtual void StsFlash() {}
  virtual void ModDataFlash() {}
  virtual void ModVoltAdjDisplay() {}
  virtual void CabVoltAdjDisplay() {}
  // An acquisition cycle has ended and the displays have taken its values.
  virtual void CycleEnded() {}
  // After each low status block: the module mask and lists were recomputed; `maskChanged` tells
  // whether the module combo must be rebuilt.
  virtual void ModuleListChanged(bool /*maskChanged*/) {}
  // End of a settings read: show SettingImage on the settings pages.
  virtual void SettingDisplay() {}
  // A write batch and the settings read behind it are over (called after SettingDisplay).
  virtual void WriteBatchEnded(const WriteBatchResult& /*result*/) {}
  // A valid history / maintenance-code record for grid row HislogNext / SCodeNext.
  virtual void OneHislogDeal(const std::uint8_t* /*record8*/) {}
  virtual void OneSCodeDeal(const std::uint8_t* /*record72*/) {}
  // Full text and state initialisation of the window (re-applies texts, resets the scheduler).
  virtual void FormStrInit() = 0;
  // At connect, once the type is chosen: recount the module status rows that apply to the chosen UpsType.
  virtual void ModuleRowsRecount() {}
  // The port was closed by a disconnect (the link already cleared the images).
  virtual void Disconnected() {}
};

}  // namespace vixa
