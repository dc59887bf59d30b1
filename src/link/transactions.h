// One exchange with the UPS: each request step empties the port buffers and writes one frame;
// each response step reads at most the expected length of what has arrived, empties the buffers
// again whatever it got, and checks the frame. Port errors propagate as PortError; the scheduler
// swallows them.
#pragma once

#include "link/app_state.h"
#include "link/codec.h"

namespace vixa {

void DataAcq(AppState& s, const Block& b);
BlockReply DataRx(AppState& s, const Block& b);
void StsAcq(AppState& s, const Block& b);
BlockReply StsRx(AppState& s, const Block& b);
void ModDataAcq(AppState& s, const Block& b);
BlockReply ModDataRx(AppState& s, const Block& b);
void SettingDownload(AppState& s, const Block& b);
BlockReply SettingRx(AppState& s, const Block& b);
void hislogAcq(AppState& s, int record);
HislogReply HislogRx(AppState& s);
void SCodeAcq(AppState& s, int record);
SCodeReply SCodeRx(AppState& s);
void TxOneSetData(AppState& s, std::uint16_t reg, std::uint16_t value);
RxStatus RxOneSetData(AppState& s);
void TxOneCtrlCmd(AppState& s, std::uint16_t reg, std::uint16_t value);
void CtrlCmdRx(AppState& s);

// Empties both port buffers.
void PurgePort(AppState& s);

}  // namespace vixa
