// Frame codec of the monitoring link. See codec.h for the layout of every frame.
#include "link/codec.h"

#include <array>
#include <initializer_list>

namespace vixa {

namespace {

constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kLF = 0x0A;
constexpr std::uint8_t kColon = ':';
constexpr std::uint8_t kExceptionBit = 0x80;

// Record replies: byte-count field and payload sizes.
constexpr std::uint8_t kHislogByteCount = 0x0A;  // 8 record bytes + 2 bytes record total
constexpr std::uint8_t kSCodeByteCount = 0x48;   // 72 record bytes
constexpr std::uint16_t kHislogRequestCount = 0x0005;
constexpr std::uint16_t kSCodeRequestCount = 0x0024;

// Exception replies: RTU address, function|0x80, code, CRC (2) = 5 bytes; ASCII ':' + 4 hex pairs
// + CR LF = 11 characters.
constexpr std::size_t kRtuExceptionLength = 5;
constexpr std::size_t kAsciiExceptionLength = 11;

using Scratch = std::array<std::uint8_t, kRxScratchSize>;

// CRC-16/MODBUS, reflected polynomial 0xA001, start 0xFFFF. The table holds the eight shift/XOR
// steps for every byte value, worked out at compile time from the bit-wise definition.
constexpr std::uint16_t CrcStep8(std::uint16_t crc) {
  for (int bit = 0; bit < 8; ++bit) {
    crc = (crc & 0x0001) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                         : static_cast<std::uint16_t>(crc >> 1);
  }
  return crc;
}

constexpr std::array<std::uint16_t, 256> MakeCrcTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned b = 0; b < 256; ++b) table[b] = CrcStep8(static_cast<std::uint16_t>(b));
  return table;
}

constexpr std::array<std::uint16_t, 256> kCrcTable = MakeCrcTable();
static_assert(kCrcTable[1] == 0xC0C1 && kCrcTable[255] == 0x4040);

void PutWord(Bytes& pdu, std::uint16_t word) {
  pdu.push_back(static_cast<std::uint8_t>(word >> 8));
  pdu.push_back(static_cast<std::uint8_t>(word & 0xFF));
}

std::uint16_t GetWord(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

bool IsHexDigit(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::uint8_t HexPair(std::uint8_t high, std::uint8_t low) {
  return static_cast<std::uint8_t>((HexValue(static_cast<char>(high)) << 4) |
                                   HexValue(static_cast<char>(low)));
}

std::size_t PerFraming(Framing framing, std::size_t rtu, std::size_t ascii) {
  return framing == Framing::Rtu ? rtu : ascii;
}

// Request PDU: address, function, then a sequence of 16-bit fields.
Bytes Pdu(std::uint8_t address, std::uint8_t function, std::initializer_list<std::uint16_t> words) {
  Bytes pdu;
  pdu.reserve(2 + 2 * words.size() + 3);
  pdu.push_back(address);
  pdu.push_back(function);
  for (std::uint16_t w : words) PutWord(pdu, w);
  return pdu;
}

// Single-register write layout shared by 0x10 and 0x68: register, quantity 1, byte count 2, value.
Bytes SingleWritePdu(std::uint8_t address, std::uint8_t function, std::uint16_t reg,
                     std::uint16_t value) {
  Bytes pdu = Pdu(address, function, {reg, 0x0001});
  pdu.push_back(0x02);
  PutWord(pdu, value);
  return pdu;
}

// The checks every accepted response goes through. On Accepted, `frame` points at the response
// bytes from the address on (the received bytes in RTU, the decoded scratch in ASCII); the caller
// takes its fields from there. `byteCount` < 0 means the byte-count field is not examined.
RxStatus CheckResponse(const Bytes& rx, std::size_t expected, std::uint8_t address,
                       std::uint8_t function, int byteCount, Framing framing, Scratch& scratch,
                       const std::uint8_t*& frame) {
  frame = nullptr;
  if (rx.size() != expected) return RxStatus::BadFrame;

  if (framing == Framing::Rtu) {
    if (expected < 4) return RxStatus::BadFrame;  // not even address, function and CRC
    if (rx[0] != address || rx[1] != function) return RxStatus::Rejected;
    if (byteCount >= 0 && (expected < 5 || rx[2] != static_cast<std::uint8_t>(byteCount)))
      return RxStatus::Rejected;
    const std::uint16_t sent =
        static_cast<std::uint16_t>((rx[expected - 1] << 8) | rx[expected - 2]);
    if (!CheckCRC16(rx.data(), expected - 2, sent)) return RxStatus::Rejected;
    frame = rx.data();
    return RxStatus::Accepted;
  }

  // ASCII: first the markers, then the hex pairs in between.
  if (expected < 3 || rx[0] != kColon || rx[expected - 2] != kCR || rx[expected - 1] != kLF)
    return RxStatus::BadFrame;
  const std::size_t decoded = (expected - 3) / 2;
  // A reply larger than the scratch can never be accepted; it is refused rather than decoded
  // past the end of the buffer.
  if (decoded < 3 || decoded > scratch.size()) return RxStatus::Rejected;
  // A character that is no hex digit is a damaged frame. Read as 0 it could cancel out another
  // damaged digit in the LRC and let wrong values through.
  for (std::size_t i = 0; i < decoded; ++i) {
    const std::uint8_t high = rx[1 + 2 * i];
    const std::uint8_t low = rx[2 + 2 * i];
    if (!IsHexDigit(high) || !IsHexDigit(low)) return RxStatus::Rejected;
    scratch[i] = HexPair(high, low);
  }
  if (scratch[0] != address || scratch[1] != function) return RxStatus::Rejected;
  if (!CheckLRC(scratch.data(), decoded - 1, scratch[decoded - 1])) return RxStatus::Rejected;
  frame = scratch.data();
  return RxStatus::Accepted;
}

// Exception reply of a record request: tested only after the normal checks failed.
bool IsRecordException(const Bytes& rx, std::uint8_t function, Framing framing) {
  if (framing == Framing::Rtu)
    return rx.size() == kRtuExceptionLength && rx[1] == (function | kExceptionBit);
  return rx.size() == kAsciiExceptionLength && rx[9] == kCR && rx[10] == kLF && rx[3] == 'E';
}

}  // namespace

// ---- checksum and conversion helpers ----

std::uint16_t CRC16(const std::uint8_t* buf, std::size_t len) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < len; ++i) {
    crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ buf[i]) & 0xFF]);
  }
  return crc;
}

bool CheckCRC16(const std::uint8_t* buf, std::size_t len, std::uint16_t expected) {
  return CRC16(buf, len) == expected;
}

std::uint8_t LRC(const std::uint8_t* buf, std::size_t len) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < len; ++i) sum = static_cast<std::uint8_t>(sum + buf[i]);
  return static_cast<std::uint8_t>(0x100 - sum);  // wraps a zero sum to 0x00
}

bool CheckLRC(const std::uint8_t* buf, std::size_t len, std::uint8_t expected) {
  return LRC(buf, len) == expected;
}

char HexChar(int value) {
  if (value >= 0 && value <= 9) return static_cast<char>('0' + value);
  if (value >= 10 && value <= 15) return static_cast<char>('A' + value - 10);
  return '0';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

std::uint8_t IntToBCD(int value) {
  // Date and time fields are never negative; a negative value is packed by its magnitude so the
  // result is always two valid BCD digits.
  const unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  return static_cast<std::uint8_t>(((v / 10) % 10) << 4 | (v % 10));
}

int BCDToInt(std::uint8_t b) { return (b >> 4) * 10 + (b & 0x0F); }

// ---- framing ----

Bytes EncodeFrame(const Bytes& pdu, Framing framing) {
  Bytes frame;
  if (framing == Framing::Rtu) {
    frame.reserve(pdu.size() + 2);
    frame.assign(pdu.begin(), pdu.end());
    const std::uint16_t crc = CRC16(pdu.data(), pdu.size());
    frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc >> 8));
    return frame;
  }
  frame.reserve(1 + 2 * (pdu.size() + 1) + 2);
  frame.push_back(kColon);
  auto putHex = [&frame](std::uint8_t b) {
    frame.push_back(static_cast<std::uint8_t>(HexChar(b >> 4)));
    frame.push_back(static_cast<std::uint8_t>(HexChar(b & 0x0F)));
  };
  for (std::uint8_t b : pdu) putHex(b);
  putHex(LRC(pdu.data(), pdu.size()));
  frame.push_back(kCR);
  frame.push_back(kLF);
  return frame;
}

// ---- requests ----

Bytes BuildReadRequest(std::uint8_t address, std::uint8_t function, std::uint16_t start,
                       std::uint16_t count, Framing framing) {
  return EncodeFrame(Pdu(address, function, {start, count}), framing);
}

Bytes BuildModuleDataRequest(std::uint8_t address, std::uint16_t start, std::uint16_t count,
                             std::uint16_t module, Framing framing) {
  Bytes pdu = Pdu(address, kFuncModuleData, {start, count});
  pdu.push_back(static_cast<std::uint8_t>(2 * count));  // byte count, modulo 256
  PutWord(pdu, module);
  return EncodeFrame(pdu, framing);
}

Bytes BuildHislogRequest(std::uint8_t address, std::uint16_t record, Framing framing) {
  return EncodeFrame(Pdu(address, kFuncHislog, {record, kHislogRequestCount}), framing);
}

Bytes BuildSCodeRequest(std::uint8_t address, std::uint16_t record, Framing framing) {
  return EncodeFrame(Pdu(address, kFuncSCode, {record, kSCodeRequestCount}), framing);
}

Bytes BuildWriteOneRequest(std::uint8_t address, std::uint16_t reg, std::uint16_t value,
                           Framing framing) {
  return EncodeFrame(SingleWritePdu(address, kFuncWriteOne, reg, value), framing);
}

Bytes BuildCtrlCmdRequest(std::uint8_t address, std::uint16_t reg, std::uint16_t value,
                          Framing framing) {
  return EncodeFrame(SingleWritePdu(address, kFuncCtrlCmd, reg, value), framing);
}

// ---- expected response lengths ----

std::size_t ReadResponseLength(std::uint16_t count, Framing framing) {
  const std::size_t n = count;
  return PerFraming(framing, 2 * n + 5, 4 * n + 11);
}

std::size_t HislogResponseLength(Framing framing) { return PerFraming(framing, 15, 31); }
std::size_t SCodeResponseLength(Framing framing) { return PerFraming(framing, 77, 155); }
std::size_t WriteOneResponseLength(Framing framing) { return PerFraming(framing, 8, 17); }
std::size_t CtrlCmdResponseLength(Framing framing) { return PerFraming(framing, 8, 17); }

// ---- responses ----

BlockReply ParseReadResponse(const Bytes& rx, std::uint8_t address, std::uint8_t function,
                             std::uint16_t count, Framing framing) {
  BlockReply reply;
  Scratch scratch;
  const std::uint8_t* frame = nullptr;
  reply.status = CheckResponse(rx, ReadResponseLength(count, framing), address, function,
                               static_cast<std::uint8_t>(2 * count), framing, scratch, frame);
  if (reply.status != RxStatus::Accepted) return reply;
  reply.words.resize(count);
  for (std::size_t i = 0; i < count; ++i) reply.words[i] = GetWord(frame + 3 + 2 * i);
  return reply;
}

HislogReply ParseHislogResponse(const Bytes& rx, std::uint8_t address, Framing framing) {
  HislogReply reply;
  Scratch scratch;
  const std::uint8_t* frame = nullptr;
  reply.status = CheckResponse(rx, HislogResponseLength(framing), address, kFuncHislog,
                               kHislogByteCount, framing, scratch, frame);
  if (reply.status == RxStatus::Accepted) {
    for (std::size_t i = 0; i < sizeof reply.record; ++i) reply.record[i] = frame[3 + i];
    reply.total = GetWord(frame + 3 + sizeof reply.record);
  } else if (IsRecordException(rx, kFuncHislog, framing)) {
    reply.status = RxStatus::NoRecord;
  }
  return reply;
}

SCodeReply ParseSCodeResponse(const Bytes& rx, std::uint8_t address, Framing framing) {
  SCodeReply reply;
  Scratch scratch;
  const std::uint8_t* frame = nullptr;
  reply.status = CheckResponse(rx, SCodeResponseLength(framing), address, kFuncSCode,
                               kSCodeByteCount, framing, scratch, frame);
  if (reply.status == RxStatus::Accepted) {
    for (std::size_t i = 0; i < sizeof reply.record; ++i) reply.record[i] = frame[3 + i];
  } else if (IsRecordException(rx, kFuncSCode, framing)) {
    reply.status = RxStatus::NoRecord;
  }
  return reply;
}

RxStatus ParseWriteOneResponse(const Bytes& rx, std::uint8_t address, Framing framing) {
  if (rx.size() != WriteOneResponseLength(framing)) return RxStatus::BadFrame;
  if (framing == Framing::Rtu) {
    // The echo is taken as the proof of the write: address and function only.
    if (rx[0] != address || rx[1] != kFuncWriteOne) return RxStatus::Rejected;
    return RxStatus::Accepted;
  }
  if (rx[0] != kColon || rx[15] != kCR || rx[16] != kLF) return RxStatus::BadFrame;
  return RxStatus::Accepted;
}

RxStatus ParseCtrlCmdResponse(const Bytes& rx, std::uint8_t address, Framing framing) {
  Scratch scratch{};
  const std::uint8_t* frame = nullptr;
  return CheckResponse(rx, CtrlCmdResponseLength(framing), address, kFuncCtrlCmd, -1, framing,
                       scratch, frame);
}

// ---- the UPS side ----

std::optional<Bytes> DecodeFrame(const Bytes& frame, Framing framing) {
  if (framing == Framing::Rtu) {
    // At least address, function and the two CRC bytes.
    if (frame.size() < 4) return std::nullopt;
    const std::size_t body = frame.size() - 2;
    const std::uint16_t sent = static_cast<std::uint16_t>((frame[body + 1] << 8) | frame[body]);
    if (!CheckCRC16(frame.data(), body, sent)) return std::nullopt;
    return Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(body));
  }
  // ':' + at least address, function and LRC as hex pairs + CR LF, an odd number of characters.
  const std::size_t size = frame.size();
  if (size < 9 || size % 2 == 0) return std::nullopt;
  if (frame[0] != kColon || frame[size - 2] != kCR || frame[size - 1] != kLF) return std::nullopt;
  const std::size_t decoded = (size - 3) / 2;
  Bytes bytes(decoded);
  for (std::size_t i = 0; i < decoded; ++i) {
    const std::uint8_t high = frame[1 + 2 * i];
    const std::uint8_t low = frame[2 + 2 * i];
    if (!IsHexDigit(high) || !IsHexDigit(low)) return std::nullopt;
    bytes[i] = HexPair(high, low);
  }
  if (!CheckLRC(bytes.data(), decoded - 1, bytes[decoded - 1])) return std::nullopt;
  bytes.pop_back();
  return bytes;
}

Bytes BuildExceptionReply(std::uint8_t address, std::uint8_t function, std::uint8_t code,
                          Framing framing) {
  return EncodeFrame(Bytes{address, static_cast<std::uint8_t>(function | kExceptionBit), code},
                     framing);
}

}  // namespace vixa
