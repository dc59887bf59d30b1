// One exchange with the UPS: each request step empties the port buffers and writes one frame;
// each response step reads at most the expected length of what has arrived, empties the buffers
// again whatever it got, and checks the frame. Port errors of a request propagate as PortError;
// the scheduler declares the line lost on them.
#pragma once

#include <cstdint>

#include "link/block_list.h"
#include "link/codec.h"

namespace vixa {

class SerialPort;
class LinkDiagnostics;

// The port and the addressing of the current connection, as one exchange needs them, and the
// counts that every reply is noted in.
struct Wire {
  SerialPort* ComPort1 = nullptr;
  int SlaveAddress = 1;
  Framing framing = Framing::Ascii;
  LinkDiagnostics* diag = nullptr;
  Framing CurrentFraming() const { return framing; }
};

void DataAcq(const Wire& s, const Block& b);
BlockReply DataRx(const Wire& s, const Block& b);
void StsAcq(const Wire& s, const Block& b);
BlockReply StsRx(const Wire& s, const Block& b);
void ModDataAcq(const Wire& s, const Block& b);
BlockReply ModDataRx(const Wire& s, const Block& b);
void SettingDownload(const Wire& s, const Block& b);
BlockReply SettingRx(const Wire& s, const Block& b);
void hislogAcq(const Wire& s, int record);
HislogReply HislogRx(const Wire& s);
void SCodeAcq(const Wire& s, int record);
SCodeReply SCodeRx(const Wire& s);
void TxOneSetData(const Wire& s, std::uint16_t reg, std::uint16_t value);
RxStatus RxOneSetData(const Wire& s);
void TxOneCtrlCmd(const Wire& s, std::uint16_t reg, std::uint16_t value);
// Reads the reply of a control command; the result says whether the UPS echoed it.
RxStatus CtrlCmdRx(const Wire& s);

// Empties both port buffers; a port that fails here fails again at the next request, which
// throws.
void PurgePort(const Wire& s);

}  // namespace vixa
