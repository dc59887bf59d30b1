/*
 * Carries out each exchange declared in the header by pairing a request builder with Send and a
 * response parser with Receive. Send always empties the port before it writes the whole frame.
 * Receive reads up to the expected length and then empties the port without letting a PortError
 * escape. Address and framing are read from the Wire at every call, so the framing seen by a reply
 * step sets its expected length; changing it between a request and its reply makes the two
 * disagree. Every reply except a control command's is noted in the wire's diagnostics when one is
 * attached.
 */
#include "link/transactions.h"

#include "link/link_diagnostics.h"

#include "platform/serial_port.h"

namespace vixa {

namespace {

// Only the low byte of SlaveAddress goes into a frame, so 257 addresses the same unit as 1.
std::uint8_t Addr(const Wire& s) {
  return static_cast<std::uint8_t>(s.SlaveAddress & 0xFF);
}

void Send(const Wire& s, const Bytes& frame) {
  // Emptying first drops late bytes of an earlier reply, so the following Read sees only this
  // request's answer; a PortError from either call is not caught here and reaches the caller.
  s.ComPort1->Purge();
  s.ComPort1->Write(frame);
}

// Empties both buffers after a reply. A reply read just before the line failed still counts:
// the failure ends the exchange at the next request, whose own emptying throws.
void PurgeAfterReply(const Wire& s) {
  // The catch swallows only PortError; any other exception still propagates.
  try {
    s.ComPort1->Purge();
  } catch (const PortError&) {
  }
}

Bytes Receive(const Wire& s, std::size_t expected) {
  // A reply shorter than expected is still handed to the parser, which decides its status from
  // what arrived.
  Bytes rx = s.ComPort1->Read(expected);
  PurgeAfterReply(s);
  return rx;
}

void SendRead(const Wire& s, std::uint8_t function, const Block& b) {
  Send(s, BuildReadRequest(Addr(s), function, b.start, b.count, s.CurrentFraming()));
}

BlockReply ReceiveRead(const Wire& s, std::uint8_t function, const Block& b) {
  const Framing f = s.CurrentFraming();
  // The expected size comes from the block's word count and the current framing, so one block read
  // in the two framings expects two different lengths.
  const std::size_t expected = ReadResponseLength(b.count, f);
  const Bytes rx = Receive(s, expected);
  BlockReply reply = ParseReadResponse(rx, Addr(s), function, b.count, f);
  if (s.diag) s.diag->NoteReply(reply.status, rx, expected, Addr(s), function, f);
  return reply;
}

}  // namespace

// Shares the swallowing purge, so a failing port is reported only by the next request's Send.
void PurgePort(const Wire& s) { PurgeAfterReply(s); }

void DataAcq(const Wire& s, const Block& b) { SendRead(s, kFuncReadData, b); }
BlockReply DataRx(const Wire& s, const Block& b) { return ReceiveRead(s, kFuncReadData, b); }
void StsAcq(const Wire& s, const Block& b) { SendRead(s, kFuncReadStatus, b); }
BlockReply StsRx(const Wire& s, const Block& b) { return ReceiveRead(s, kFuncReadStatus, b); }
void SettingDownload(const Wire& s, const Block& b) { SendRead(s, kFuncReadSettings, b); }
BlockReply SettingRx(const Wire& s, const Block& b) { return ReceiveRead(s, kFuncReadSettings, b); }

void ModDataAcq(const Wire& s, const Block& b) {
  Send(s, BuildModuleDataRequest(Addr(s), b.start, b.count, b.module, s.CurrentFraming()));
}
BlockReply ModDataRx(const Wire& s, const Block& b) { return ReceiveRead(s, kFuncModuleData, b); }

// The record number is narrowed to 16 bits, so 65536 is requested as record 0.
void hislogAcq(const Wire& s, int record) {
  Send(s, BuildHislogRequest(Addr(s), static_cast<std::uint16_t>(record), s.CurrentFraming()));
}
HislogReply HislogRx(const Wire& s) {
  const Framing f = s.CurrentFraming();
  const Bytes rx = Receive(s, HislogResponseLength(f));
  HislogReply reply = ParseHislogResponse(rx, Addr(s), f);
  if (s.diag) s.diag->NoteReply(reply.status, rx, HislogResponseLength(f), Addr(s), kFuncHislog, f);
  return reply;
}

// Same narrowing of the record number as the hislog request.
void SCodeAcq(const Wire& s, int record) {
  Send(s, BuildSCodeRequest(Addr(s), static_cast<std::uint16_t>(record), s.CurrentFraming()));
}
SCodeReply SCodeRx(const Wire& s) {
  const Framing f = s.CurrentFraming();
  const Bytes rx = Receive(s, SCodeResponseLength(f));
  SCodeReply reply = ParseSCodeResponse(rx, Addr(s), f);
  if (s.diag) s.diag->NoteReply(reply.status, rx, SCodeResponseLength(f), Addr(s), kFuncSCode, f);
  return reply;
}

void TxOneSetData(const Wire& s, std::uint16_t reg, std::uint16_t value) {
  Send(s, BuildWriteOneRequest(Addr(s), reg, value, s.CurrentFraming()));
}
RxStatus RxOneSetData(const Wire& s) {
  const Framing f = s.CurrentFraming();
  const Bytes rx = Receive(s, WriteOneResponseLength(f));
  const RxStatus status = ParseWriteOneResponse(rx, Addr(s), f);
  if (s.diag) s.diag->NoteReply(status, rx, WriteOneResponseLength(f), Addr(s), kFuncWriteOne, f);
  return status;
}

void TxOneCtrlCmd(const Wire& s, std::uint16_t reg, std::uint16_t value) {
  Send(s, BuildCtrlCmdRequest(Addr(s), reg, value, s.CurrentFraming()));
}
RxStatus CtrlCmdRx(const Wire& s) {
  const Framing f = s.CurrentFraming();
  const Bytes rx = Receive(s, CtrlCmdResponseLength(f));
  // Unlike the other reply steps, this one records nothing in the diagnostics.
  return ParseCtrlCmdResponse(rx, Addr(s), f);
}

}  // namespace vixa
