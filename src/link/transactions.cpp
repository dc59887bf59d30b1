#include "link/transactions.h"

#include "platform/serial_port.h"

namespace vixa {

namespace {

std::uint8_t Addr(const AppState& s) {
  return static_cast<std::uint8_t>(s.link.SlaveAddress & 0xFF);
}

void Send(AppState& s, const Bytes& frame) {
  s.ComPort1->Purge();
  s.ComPort1->Write(frame);
}

Bytes Receive(AppState& s, std::size_t expected) {
  Bytes rx = s.ComPort1->Read(expected);
  s.ComPort1->Purge();
  return rx;
}

void SendRead(AppState& s, std::uint8_t function, const Block& b) {
  Send(s, BuildReadRequest(Addr(s), function, b.start, b.count, s.CurrentFraming()));
}

BlockReply ReceiveRead(AppState& s, std::uint8_t function, const Block& b) {
  const Framing f = s.CurrentFraming();
  const std::size_t expected = ReadResponseLength(b.count, f);
  const Bytes rx = Receive(s, expected);
  BlockReply reply = ParseReadResponse(rx, Addr(s), function, b.count, f);
  s.diag.NoteReply(reply.status, rx, expected, Addr(s), function, f);
  return reply;
}

}  // namespace

void PurgePort(AppState& s) { s.ComPort1->Purge(); }

void DataAcq(AppState& s, const Block& b) { SendRead(s, kFuncReadData, b); }
BlockReply DataRx(AppState& s, const Block& b) { return ReceiveRead(s, kFuncReadData, b); }
void StsAcq(AppState& s, const Block& b) { SendRead(s, kFuncReadStatus, b); }
BlockReply StsRx(AppState& s, const Block& b) { return ReceiveRead(s, kFuncReadStatus, b); }
void SettingDownload(AppState& s, const Block& b) { SendRead(s, kFuncReadSettings, b); }
BlockReply SettingRx(AppState& s, const Block& b) { return ReceiveRead(s, kFuncReadSettings, b); }

void ModDataAcq(AppState& s, const Block& b) {
  Send(s, BuildModuleDataRequest(Addr(s), b.start, b.count, b.module, s.CurrentFraming()));
}
BlockReply ModDataRx(AppState& s, const Block& b) { return ReceiveRead(s, kFuncModuleData, b); }

void hislogAcq(AppState& s, int record) {
  Send(s, BuildHislogRequest(Addr(s), static_cast<std::uint16_t>(record), s.CurrentFraming()));
}
HislogReply HislogRx(AppState& s) {
  const Framing f = s.CurrentFraming();
  const Bytes rx = Receive(s, HislogResponseLength(f));
  HislogReply reply = ParseHislogResponse(rx, Addr(s), f);
  s.diag.NoteReply(reply.status, rx, HislogResponseLength(f), Addr(s), kFuncHislog, f);
  return reply;
}

void SCodeAcq(AppState& s, int record) {
  Send(s, BuildSCodeRequest(Addr(s), static_cast<std::uint16_t>(record), s.CurrentFraming()));
}
SCodeReply SCodeRx(AppState& s) {
  const Framing f = s.CurrentFraming();
  const Bytes rx = Receive(s, SCodeResponseLength(f));
  SCodeReply reply = ParseSCodeResponse(rx, Addr(s), f);
  s.diag.NoteReply(reply.status, rx, SCodeResponseLength(f), Addr(s), kFuncSCode, f);
  return reply;
}

void TxOneSetData(AppState& s, std::uint16_t reg, std::uint16_t value) {
  Send(s, BuildWriteOneRequest(Addr(s), reg, value, s.CurrentFraming()));
}
RxStatus RxOneSetData(AppState& s) {
  const Framing f = s.CurrentFraming();
  const Bytes rx = Receive(s, WriteOneResponseLength(f));
  const RxStatus status = ParseWriteOneResponse(rx, Addr(s), f);
  s.diag.NoteReply(status, rx, WriteOneResponseLength(f), Addr(s), kFuncWriteOne, f);
  return status;
}

void TxOneCtrlCmd(AppState& s, std::uint16_t reg, std::uint16_t value) {
  Send(s, BuildCtrlCmdRequest(Addr(s), reg, value, s.CurrentFraming()));
}
void CtrlCmdRx(AppState& s) { Receive(s, CtrlCmdResponseLength(s.CurrentFraming())); }

}  // namespace vixa
