// Frame codec of the monitoring link: Modbus-style ASCII and RTU framing, checksums, conversion
// helpers, and the byte layout of every request the program sends and every response it accepts.
//
// Everything here is a pure function over bytes: no port, no state. The transactions that purge,
// write and read a port sit on top of this in transactions.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/bytes.h"

namespace vixa {

// Item index of ComboBoxProto: 0 "MODBUS_ASCII", 1 "MODBUS_RTU".
enum class Framing : int { Ascii = 0, Rtu = 1 };

// Function codes.
inline constexpr std::uint8_t kFuncReadData = 0x03;
inline constexpr std::uint8_t kFuncReadStatus = 0x04;
inline constexpr std::uint8_t kFuncWriteOne = 0x10;
inline constexpr std::uint8_t kFuncReadSettings = 0x65;
inline constexpr std::uint8_t kFuncHislog = 0x66;
inline constexpr std::uint8_t kFuncCtrlCmd = 0x68;
inline constexpr std::uint8_t kFuncSCode = 0x6A;
inline constexpr std::uint8_t kFuncModuleData = 0x6D;

// Size of the receive scratch into which an ASCII response is decoded.
inline constexpr std::size_t kRxScratchSize = 500;

// ---- checksum and conversion helpers ----
std::uint16_t CRC16(const std::uint8_t* buf, std::size_t len);
bool CheckCRC16(const std::uint8_t* buf, std::size_t len, std::uint16_t expected);
std::uint8_t LRC(const std::uint8_t* buf, std::size_t len);
bool CheckLRC(const std::uint8_t* buf, std::size_t len, std::uint8_t expected);
char HexChar(int value);           // 0..15 -> '0'..'9','A'..'F'; anything else -> '0'
int HexValue(char c);              // '0'..'9','A'..'F','a'..'f' -> 0..15; anything else -> 0
                                   // (the response parsers refuse such characters first)
std::uint8_t IntToBCD(int value);  // tens digit (value div 10 mod 10) high nibble, units low;
                                   // a negative value is packed by its magnitude
int BCDToInt(std::uint8_t b);      // high nibble * 10 + low nibble

// ---- framing ----
// Wraps a PDU (address, function, fields): RTU appends CRC16 low byte first; ASCII emits ':',
// the PDU and its LRC as upper-case hex pairs, then CR LF.
Bytes EncodeFrame(const Bytes& pdu, Framing framing);

// ---- requests ----
// 0x03 / 0x04 / 0x65: address, function, start (2), count (2).
Bytes BuildReadRequest(std::uint8_t address, std::uint8_t function, std::uint16_t start,
                       std::uint16_t count, Framing framing);
// 0x6D: address, 0x6D, start (2), count (2), 2*count as one byte, module number (2).
Bytes BuildModuleDataRequest(std::uint8_t address, std::uint16_t start, std::uint16_t count,
                             std::uint16_t module, Framing framing);
// 0x66: address, 0x66, record (2), 0x00, 0x05.
Bytes BuildHislogRequest(std::uint8_t address, std::uint16_t record, Framing framing);
// 0x6A: address, 0x6A, record (2), 0x00, 0x24.
Bytes BuildSCodeRequest(std::uint8_t address, std::uint16_t record, Framing framing);
// 0x10: address, 0x10, register (2), 0x00, 0x01, 0x02, value (2).
Bytes BuildWriteOneRequest(std::uint8_t address, std::uint16_t reg, std::uint16_t value,
                           Framing framing);
// 0x68: address, 0x68, register (2), 0x00, 0x01, 0x02, value (2).
Bytes BuildCtrlCmdRequest(std::uint8_t address, std::uint16_t reg, std::uint16_t value,
                          Framing framing);

// ---- expected response lengths (bytes on the wire) ----
std::size_t ReadResponseLength(std::uint16_t count, Framing framing);  // 2n+5 / 4n+11
std::size_t HislogResponseLength(Framing framing);                     // 15 / 31
std::size_t SCodeResponseLength(Framing framing);                      // 77 / 155
std::size_t WriteOneResponseLength(Framing framing);                   // 8 / 17
std::size_t CtrlCmdResponseLength(Framing framing);                    // 8 / 17

// ---- responses ----
enum class RxStatus {
  Accepted,
  Rejected,  // right length and markers, but a character that is no hex digit (ASCII), or
             // a wrong address, function, count or check
  BadFrame,  // wrong length, or (ASCII) missing ':' / CR LF: the "first checks" failed
  NoRecord,  // 0x66 / 0x6A exception reply: the requested record does not exist
};

struct BlockReply {
  RxStatus status = RxStatus::BadFrame;
  std::vector<std::uint16_t> words;  // data words, high byte first on the wire
};

struct HislogReply {
  RxStatus status = RxStatus::BadFrame;
  std::uint8_t record[8] = {};  // the 8 record bytes
  std::uint16_t total = 0;      // record total as reported by the UPS
};

struct SCodeReply {
  RxStatus status = RxStatus::BadFrame;
  std::uint8_t record[72] = {};  // the 72 record bytes; byte 0 is the record count
};

// Parses a read-block response (0x03, 0x04, 0x6D, 0x65) of `count` registers. `rx` holds what
// was read from the port (at most the expected length). An ASCII reply that would decode to more
// than kRxScratchSize bytes (count > 248) is Rejected, never decoded.
BlockReply ParseReadResponse(const Bytes& rx, std::uint8_t address, std::uint8_t function,
                             std::uint16_t count, Framing framing);
// Record replies. Only after the normal checks failed, an exception reply gives NoRecord: RTU
// exactly 5 bytes with byte 1 = function|0x80; ASCII exactly 11 characters with CR LF at 9 and
// 10 and 'E' at 3.
HislogReply ParseHislogResponse(const Bytes& rx, std::uint8_t address, Framing framing);
SCodeReply ParseSCodeResponse(const Bytes& rx, std::uint8_t address, Framing framing);
// Echo of a 0x10 write: RTU checks length 8, address and function only; ASCII checks length 17,
// ':' and CR LF only.
RxStatus ParseWriteOneResponse(const Bytes& rx, std::uint8_t address, Framing framing);
// The echo of a control command: full length, address, function 0x68 and a good checksum.
RxStatus ParseCtrlCmdResponse(const Bytes& rx, std::uint8_t address, Framing framing);

// ---- the UPS side (used by the simulated UPS) ----
// Decodes one complete frame into its PDU (without checksum) after checking markers and checksum:
// RTU at least 4 bytes and the CRC; ASCII ':', hex pairs of either case, the LRC, CR LF.
std::optional<Bytes> DecodeFrame(const Bytes& frame, Framing framing);
// Exception reply to a request of `function`: PDU address, function|0x80, exception code.
Bytes BuildExceptionReply(std::uint8_t address, std::uint8_t function, std::uint8_t code,
                          Framing framing);

}  // namespace vixa
