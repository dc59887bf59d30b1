#include "link/transactions.h"

#include "platform/serial_port.h"

namespace vixa {

namespace {

std::uint8_t Addr(const Wire& s) {
  return static_cast<std::uint8_t>(s.SlaveAddress & 0xFF);
}

void Send(const Wire& s, const Bytes& frame) {
  s.ComPort1->Purge();
  s.ComPort1->Write(frame);
}

Bytes Receive(const Wire& s, std::size_t expected) {
  Bytes rx = s.ComPort1->Read(expected);
  s.ComPort1->Purge();
  return rx;
}

void SendRead(const Wire& s, std::uint8_t function, const Block& b) {
  Send(s, BuildReadRequest(Addr(s), function, b.start, b.count, s.CurrentFraming()));
}

BlockReply ReceiveRead(const Wire& s, std::uint8_t function, const Block& b) {
  const Framing f = s.CurrentFraming();
  return ParseReadResponse(Receive(s, ReadResponseLength(b.count, f)), Addr(s), function, b.count,
                           f);
}

}  // namespace

void PurgePort(const Wire& s) { s.ComPort1->Purge(); }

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

void hislogAcq(const Wire& s, int record) {
  Send(s, BuildHislogRequest(Addr(s), static_cast<std::uint16_t>(record), s.CurrentFraming()));
}
HislogReply HislogRx(const Wire& s) {
  const Framing f = s.CurrentFraming();
  return ParseHislogResponse(Receive(s, HislogResponseLength(f)), Addr(s), f);
}

void SCodeAcq(const Wire& s, int record) {
  Send(s, BuildSCodeRequest(Addr(s), static_cast<std::uint16_t>(record), s.CurrentFraming()));
}
SCodeReply SCodeRx(const Wire& s) {
  const Framing f = s.CurrentFraming();
  return ParseSCodeResponse(Receive(s, SCodeResponseLength(f)), Addr(s), f);
}

void TxOneSetData(const Wire& s, std::uint16_t reg, std::uint16_t value) {
  Send(s, BuildWriteOneRequest(Addr(s), reg, value, s.CurrentFraming()));
}
RxStatus RxOneSetData(const Wire& s) {
  const Framing f = s.CurrentFraming();
  return ParseWriteOneResponse(Receive(s, WriteOneResponseLength(f)), Addr(s), f);
}

void TxOneCtrlCmd(const Wire& s, std::uint16_t reg, std::uint16_t value) {
  Send(s, BuildCtrlCmdRequest(Addr(s), reg, value, s.CurrentFraming()));
}
void CtrlCmdRx(const Wire& s) { Receive(s, CtrlCmdResponseLength(s.CurrentFraming())); }

}  // namespace vixa
