// The program-wide busy state (CommState): which activity holds the port.
#pragma once

#include <cstdint>

namespace vixa {

enum CommStates : std::uint8_t {
  kCommIdle = 0,
  kCommAcqData = 1,
  kCommAcqStatus = 2,
  kCommHislog = 3,
  kCommWriteList = 4,
  kCommSettingRead = 5,
  kCommCtrlCmd = 6,
  kCommSCode = 7,
  kCommAcqModuleData = 11,
  kCommAcqModuleStatus = 12,
};

inline bool IsPollingState(int s) {
  return s == kCommIdle || s == kCommAcqData || s == kCommAcqStatus || s == kCommAcqModuleData ||
         s == kCommAcqModuleStatus;
}

}  // namespace vixa
