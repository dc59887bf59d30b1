// Frame codec: checksum and conversion helpers, request layouts in both framings, response
// checks and their exceptions, and the UPS-side decoding used by the simulated UPS.
#include "link/codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vixa {
namespace {

// Tests that must hold in both framings loop over this array, so every case runs once as ASCII and
// once as RTU.
constexpr Framing kBoth[] = {Framing::Ascii, Framing::Rtu};

// The name goes into SCOPED_TRACE and failure messages; any value other than Rtu is labelled
// ASCII.
const char* FramingName(Framing f) { return f == Framing::Rtu ? "RTU" : "ASCII"; }

// "01 03 00 01" -> bytes.
Bytes Hex(const std::string& text) {
  Bytes out;
  // Each whitespace-separated token is read as base 16 and cast to its low byte, so "1FF" gives
  // 0xFF; a token with no hex digit makes std::stoul throw, which fails the test instead of
  // yielding a byte.
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) out.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
  return out;
}

// ":010300010050AB" -> the characters followed by CR LF.
Bytes Ascii(const std::string& text) {
  // No LRC is computed here: the caller's text must already end in its two LRC digits, and only CR
  // LF is appended, so ":00" becomes five bytes.
  Bytes out(text.begin(), text.end());
  out.push_back(0x0D);
  out.push_back(0x0A);
  return out;
}

// Bytes are rendered as "01 03 " with a trailing space, so comparing two Show strings makes a
// failed EXPECT_EQ print readable hex on both sides.
std::string Show(const Bytes& b) {
  std::string s;
  // Four chars hold two hex digits, the space and the terminator; a uint8_t never prints more than
  // two digits.
  char buf[4];
  for (std::uint8_t c : b) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    s += buf;
  }
  return s;
}

// Each int is cut to its low 8 bits, so braced lists can mix function constants and plain numbers
// without narrowing errors.
Bytes Bytes_(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// Append, DropLast and SetAt take the frame by value, so each damaged case is a fresh copy and the
// shared good frame stays intact; DropLast needs a non-empty frame.
Bytes Append(Bytes b, std::uint8_t extra) {
  b.push_back(extra);
  return b;
}

Bytes DropLast(Bytes b) {
  b.pop_back();
  return b;
}

// at() throws on an index past the end, which turns a wrong position in a case table into a test
// error rather than a write outside the buffer.
Bytes SetAt(Bytes b, std::size_t index, std::uint8_t value) {
  b.at(index) = value;
  return b;
}

// Replaces the hex digit at `index` by a different one.
Bytes Bump(Bytes b, std::size_t index) {
  // 'F' becomes 'E' and every other character becomes 'F', so the digit always changes and stays a
  // valid hex digit; only the checksum can then catch the damage.
  b.at(index) = b.at(index) == 'F' ? 'E' : 'F';
  return b;
}

// Only 'A'..'F' are lowered; ':', CR, LF and the decimal digits are left alone, so the frame keeps
// its shape and only the letter case differs.
Bytes Lower(Bytes b) {
  for (auto& c : b)
    if (c >= 'A' && c <= 'F') c = static_cast<std::uint8_t>(c - 'A' + 'a');
  return b;
}

// ---------------------------------------------------------------------------------------------
// Checksum and conversion helpers

TEST(CodecHelpers, Crc16KnownValues) {
  // Each case checks the computed CRC, that CheckCRC16 accepts it, and that it refuses the same
  // value with bit 0 flipped.
  const std::string check = "123456789";
  struct Case {
    const char* name;
    Bytes data;
    std::uint16_t crc;
  } cases[] = {
      {"empty buffer keeps the start value", {}, 0xFFFF},
      {"published check value", Bytes(check.begin(), check.end()), 0x4B37},
      {"data block request", Hex("01 03 00 01 00 50"), 0x3614},
      {"module data request", Hex("01 6D 07 D0 00 49 92 00 01"), 0xF0D3},
      {"single zero byte", Hex("00"), 0x40BF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CRC16(c.data.data(), c.data.size()), c.crc);
    EXPECT_TRUE(CheckCRC16(c.data.data(), c.data.size(), c.crc));
    EXPECT_FALSE(CheckCRC16(c.data.data(), c.data.size(), static_cast<std::uint16_t>(c.crc ^ 1)));
    // The byte order matters: the byte-swapped value is a different CRC.
    const auto swapped = static_cast<std::uint16_t>((c.crc << 8) | (c.crc >> 8));
    // With 0x3614 the swapped value is 0x1436; on the wire the request carries it as "14 36", low
    // byte first, so swapping must not also pass. A value whose two bytes are equal is the same
    // after the swap and is skipped.
    if (swapped != c.crc) {
      EXPECT_FALSE(CheckCRC16(c.data.data(), c.data.size(), swapped));
    }
  }
}

TEST(CodecHelpers, Crc16SeesEveryBitFlip) {
  // The status-block request has 6 bytes, so the loops try all 48 single-bit flips against the CRC
  // of the intact buffer.
  const Bytes base = Hex("01 04 00 51 00 50");
  const std::uint16_t good = CRC16(base.data(), base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      Bytes b = base;
      b[i] ^= static_cast<std::uint8_t>(1 << bit);
      EXPECT_FALSE(CheckCRC16(b.data(), b.size(), good)) << "byte " << i << " bit " << bit;
    }
  }
}

// Worked case: 01+03+00+01+00+50 = 0x55, and 0x100 - 0x55 = 0xAB, the LRC that ends
// ":010300010050AB". The sum is taken modulo 256, so "80 80" sums to 0 and its LRC stays the 8-bit
// 0x00.
TEST(CodecHelpers, LrcIsTwosComplementOfTheSum) {
  struct Case {
    const char* name;
    Bytes data;
    std::uint8_t lrc;
  } cases[] = {
      {"empty buffer", {}, 0x00},
      {"zero sum gives 00, not 0x100", Hex("80 80"), 0x00},
      {"zero sum of many bytes", Hex("FF 01 40 C0"), 0x00},
      {"single byte", Hex("01"), 0xFF},
      {"sum wraps past 8 bits", Hex("FF FF"), 0x02},
      {"data block request", Hex("01 03 00 01 00 50"), 0xAB},
      {"maintenance-code request", Hex("01 6A 00 01 00 24"), 0x70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LRC(c.data.data(), c.data.size()), c.lrc);
    EXPECT_TRUE(CheckLRC(c.data.data(), c.data.size(), c.lrc));
    // The uint8_t cast wraps 0xFF + 1 to 0x00, which still differs from the right LRC, so the
    // refusal is tested for every case.
    EXPECT_FALSE(CheckLRC(c.data.data(), c.data.size(), static_cast<std::uint8_t>(c.lrc + 1)));
  }
}

// Only 0..15 map to a digit, always upper case; negatives, 16 and the int extremes all give '0'.
TEST(CodecHelpers, HexCharMapsNibblesAndFallsBackToZero) {
  const char* digits = "0123456789ABCDEF";
  for (int v = 0; v < 16; ++v) EXPECT_EQ(HexChar(v), digits[v]) << v;
  for (int v : {-1, 16, 17, 255, 256, INT_MIN, INT_MAX}) EXPECT_EQ(HexChar(v), '0') << v;
}

// Both letter cases are read, and every other character gives 0, so a 0 alone can't tell '0' from
// a stray character. The frame tests below show the parsers refusing such characters themselves.
TEST(CodecHelpers, HexValueAcceptsBothCasesAndFallsBackToZero) {
  struct Case {
    char c;
    int value;
  } cases[] = {
      {'0', 0},  {'9', 9},  {'A', 10}, {'F', 15}, {'a', 10},   {'f', 15},
      {'c', 12}, {'G', 0},  {'g', 0},  {'@', 0},  {'/', 0},    {':', 0},
      {' ', 0},  {'\0', 0}, {'\r', 0}, {'`', 0},  {'\x7F', 0}, {static_cast<char>(0xC1), 0}};
  for (const auto& c : cases) EXPECT_EQ(HexValue(c.c), c.value) << int(c.c);
  // HexValue undoes HexChar for every nibble.
  for (int v = 0; v < 16; ++v) EXPECT_EQ(HexValue(HexChar(v)), v);
}

// IntToBCD keeps only the last two decimal digits and drops the sign: 123 gives 0x23, 2024 gives
// 0x24, -45 gives 0x45.
TEST(CodecHelpers, BcdPacksTwoDecimalDigits) {
  struct Case {
    int value;
    std::uint8_t bcd;
  } cases[] = {{0, 0x00},  {7, 0x07},   {10, 0x10},   {23, 0x23}, {59, 0x59},
               {99, 0x99}, {123, 0x23}, {2024, 0x24}, {-7, 0x07}, {-45, 0x45}};
  // The round trip then checks the whole range 0..99 that BCD can hold.
  for (const auto& c : cases) EXPECT_EQ(IntToBCD(c.value), c.bcd) << c.value;
  for (int v = 0; v <= 99; ++v) EXPECT_EQ(BCDToInt(IntToBCD(v)), v) << v;
  EXPECT_EQ(BCDToInt(0x31), 31);
  EXPECT_EQ(BCDToInt(0x0F), 15);  // digits are not validated
  // BCDToInt computes high nibble times 10 plus low nibble: 0xFF gives 15*10 + 15 = 165.
  EXPECT_EQ(BCDToInt(0xFF), 165);
}

// ---------------------------------------------------------------------------------------------
// Requests

struct RequestCase {
  // One request checked against two literal frames.
  const char* name;
  std::function<Bytes(Framing)> build;
  // rtu is the full frame in hex, CRC included; ascii is the text up to the LRC, and Ascii() adds
  // CR LF before comparing.
  const char* rtu;
  const char* ascii;
};

const std::vector<RequestCase>& ReferenceRequests() {
  // Worked frame for module data: 01 6D, start 07D0 = 2000, count 0049 = 73, byte count 92 = 2*73
  // = 146, module 0001, then CRC low byte first. The write frame reads 01 10, register 012D = 301,
  // one register, 02 bytes, value 1234.
  static const std::vector<RequestCase> cases = {
      {"data block 1..80", [](Framing f) { return BuildReadRequest(1, kFuncReadData, 1, 80, f); },
       "01 03 00 01 00 50 14 36", ":010300010050AB"},
      {"status block 81..160",
       [](Framing f) { return BuildReadRequest(1, kFuncReadStatus, 81, 80, f); },
       "01 04 00 51 00 50 A1 E7", ":0104005100505A"},
      {"settings block 301..335",
       [](Framing f) { return BuildReadRequest(1, kFuncReadSettings, 301, 35, f); },
       "01 65 01 2D 00 23 9D EE", ":0165012D002349"},
      {"history record 1", [](Framing f) { return BuildHislogRequest(1, 1, f); },
       "01 66 00 01 00 05 98 01", ":01660001000593"},
      {"maintenance-code record 1", [](Framing f) { return BuildSCodeRequest(1, 1, f); },
       "01 6A 00 01 00 24 48 18", ":016A0001002470"},
      {"module data 2000..2072 of module 1",
       [](Framing f) { return BuildModuleDataRequest(1, 2000, 73, 1, f); },
       "01 6D 07 D0 00 49 92 00 01 D3 F0", ":016D07D00049920001DF"},
      {"write 0x1234 to register 301",
       [](Framing f) { return BuildWriteOneRequest(1, 301, 0x1234, f); },
       "01 10 01 2D 00 01 02 12 34 BD 9A", ":0110012D000102123478"},
      {"control command 355 = 1", [](Framing f) { return BuildCtrlCmdRequest(1, 355, 1, f); },
       "01 68 01 63 00 01 02 00 01 78 41", ":0168016300010200012F"},
  };
  // The table is built once; each build lambda makes a new frame on every call.
  return cases;
}

TEST(CodecRequests, ReferenceFramesInBothFramings) {
  for (const auto& c : ReferenceRequests()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Show(c.build(Framing::Rtu)), Show(Hex(c.rtu)));
    EXPECT_EQ(Show(c.build(Framing::Ascii)), Show(Ascii(c.ascii)));
  }
}

// RTU length is PDU plus 2 CRC bytes; ASCII is ':' + two digits per PDU byte + 2 LRC digits + CR
// LF. A 6-byte read PDU gives 8 and 1+12+2+2 = 17; a 9-byte PDU gives 11 and 23.
TEST(CodecRequests, LengthsOnTheWire) {
  struct Case {
    const char* name;
    Bytes (*build)(Framing);
    std::size_t rtu, ascii;
  } cases[] = {
      {"read", [](Framing f) { return BuildReadRequest(9, kFuncReadData, 3071, 120, f); }, 8, 17},
      {"module data", [](Framing f) { return BuildModuleDataRequest(9, 2073, 80, 30, f); }, 11, 23},
      {"history", [](Framing f) { return BuildHislogRequest(9, 900, f); }, 8, 17},
      {"maintenance code", [](Framing f) { return BuildSCodeRequest(9, 40, f); }, 8, 17},
      {"write one", [](Framing f) { return BuildWriteOneRequest(9, 480, 65535, f); }, 11, 23},
      {"control command", [](Framing f) { return BuildCtrlCmdRequest(9, 358, 0, f); }, 11, 23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.build(Framing::Rtu).size(), c.rtu);
    EXPECT_EQ(c.build(Framing::Ascii).size(), c.ascii);
  }
}

// The ASCII read requests are the fixed 17-character templates with address, start, count and
// LRC digits overwritten; the builders must give exactly those characters.
TEST(CodecRequests, AsciiReadRequestsMatchTheirTemplates) {
  // Each template is the 15 characters before CR LF, with "00" in the LRC place. fixedCount marks
  // the record requests, whose count digits the builder never changes.
  struct Template {
    const char* text;
    std::function<Bytes(std::uint8_t, std::uint16_t, std::uint16_t)> build;
    bool fixedCount;  // record requests keep the template's count
  } templates[] = {
      {":01030001005000",
       [](std::uint8_t a, std::uint16_t s, std::uint16_t n) {
         return BuildReadRequest(a, kFuncReadData, s, n, Framing::Ascii);
       },
       false},
      {":01040051005000",
       [](std::uint8_t a, std::uint16_t s, std::uint16_t n) {
         return BuildReadRequest(a, kFuncReadStatus, s, n, Framing::Ascii);
       },
       false},
      {":0165012D002300",
       [](std::uint8_t a, std::uint16_t s, std::uint16_t n) {
         return BuildReadRequest(a, kFuncReadSettings, s, n, Framing::Ascii);
       },
       false},
      {":01660001000500",
       [](std::uint8_t a, std::uint16_t s, std::uint16_t) {
         return BuildHislogRequest(a, s, Framing::Ascii);
       },
       true},
      {":016A0001002400",
       [](std::uint8_t a, std::uint16_t s, std::uint16_t) {
         return BuildSCodeRequest(a, s, Framing::Ascii);
       },
       true},
  };
  // Writes `digits` upper-case hex digits, most significant first, starting at pos: 3071 = 0x0BFF
  // at pos 5 fills chars 5..8 with "0BFF".
  auto putHex = [](std::string& s, std::size_t pos, unsigned value, int digits) {
    for (int d = digits - 1; d >= 0; --d) s[pos++] = HexChar((value >> (4 * d)) & 0xF);
  };
  struct Fields {
    std::uint8_t address;
    std::uint16_t start, count;
  } fields[] = {{1, 1, 80}, {0x0A, 81, 80}, {0xFE, 3071, 120}, {0x7F, 0xFFFF, 0xABCD}, {2, 0, 0}};
  for (const auto& t : templates) {
    for (const auto& f : fields) {
      SCOPED_TRACE(std::string(t.text) + " address " + std::to_string(f.address) + " start " +
                   std::to_string(f.start));
      // Digit places: 1-2 address, 3-4 function, 5-8 start, 9-12 count, 13-14 LRC.
      std::string expected = t.text;
      putHex(expected, 1, f.address, 2);
      putHex(expected, 5, f.start, 4);
      if (!t.fixedCount) putHex(expected, 9, f.count, 4);
      Bytes pdu;
      // The expected LRC is computed from the six bytes decoded out of chars 1..12 in pairs (i =
      // 1, 3, ..., 11), the same bytes a receiver sums.
      for (std::size_t i = 1; i + 1 < 13; i += 2)
        pdu.push_back(
            static_cast<std::uint8_t>(HexValue(expected[i]) << 4 | HexValue(expected[i + 1])));
      // With address 0x0A, start 81 and count 80 on the data template, the digits ":0A0300510050"
      // sum to 0x0A+03+00+51+00+50 = 0xAE, so the LRC digits become "52".
      putHex(expected, 13, LRC(pdu.data(), pdu.size()), 2);
      EXPECT_EQ(Show(t.build(f.address, f.start, f.count)), Show(Ascii(expected)));
    }
  }
}

// The expected frame is built with EncodeFrame rather than written out, so only the PDU layout is
// under test; the module 0x0102 appears as "01 02", high byte first.
TEST(CodecRequests, ModuleByteCountIsTakenModulo256) {
  // 200 registers = 400 bytes, sent as one byte: 0x90.
  EXPECT_EQ(Show(BuildModuleDataRequest(3, 2000, 200, 0x0102, Framing::Rtu)),
            Show(EncodeFrame(Hex("03 6D 07 D0 00 C8 90 01 02"), Framing::Rtu)));
}

// Every reference request is scanned whole, so a lower-case digit anywhere, LRC included, fails.
TEST(CodecRequests, AsciiRequestsUseUpperCaseOnly) {
  for (const auto& c : ReferenceRequests()) {
    for (std::uint8_t ch : c.build(Framing::Ascii)) EXPECT_FALSE(ch >= 'a' && ch <= 'f') << c.name;
  }
}

// ---------------------------------------------------------------------------------------------
// Expected response lengths

TEST(CodecLengths, ResponseLengthsPerFraming) {
  // A read reply is RTU 5 + 2n and ASCII 4n + 11 bytes: n = 1 gives 7 and 15, n = 80 gives 165 and
  // 331. n = 65535 shows no 16-bit wrap. A history reply is 3 + 10 + 2 = 15 and a maintenance-code
  // reply 3 + 72 + 2 = 77.
  struct Case {
    const char* name;
    std::size_t rtu, ascii, expectRtu, expectAscii;
  } cases[] = {
      {"read 1", ReadResponseLength(1, Framing::Rtu), ReadResponseLength(1, Framing::Ascii), 7, 15},
      {"read 35", ReadResponseLength(35, Framing::Rtu), ReadResponseLength(35, Framing::Ascii), 75,
       151},
      {"read 80", ReadResponseLength(80, Framing::Rtu), ReadResponseLength(80, Framing::Ascii), 165,
       331},
      {"read 120", ReadResponseLength(120, Framing::Rtu), ReadResponseLength(120, Framing::Ascii),
       245, 491},
      {"read 65535", ReadResponseLength(65535, Framing::Rtu),
       ReadResponseLength(65535, Framing::Ascii), 131075, 262151},
      {"history", HislogResponseLength(Framing::Rtu), HislogResponseLength(Framing::Ascii), 15, 31},
      {"maintenance code", SCodeResponseLength(Framing::Rtu), SCodeResponseLength(Framing::Ascii),
       77, 155},
      {"write echo", WriteOneResponseLength(Framing::Rtu), WriteOneResponseLength(Framing::Ascii),
       8, 17},
      {"control command", CtrlCmdResponseLength(Framing::Rtu),
       CtrlCmdResponseLength(Framing::Ascii), 8, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rtu, c.expectRtu);
    EXPECT_EQ(c.ascii, c.expectAscii);
  }
}

// ---------------------------------------------------------------------------------------------
// Read-block responses (0x03, 0x04, 0x6D, 0x65)

Bytes BlockPdu(std::uint8_t address, std::uint8_t function, const std::vector<std::uint16_t>& words,
               int byteCount = -1) {
  // byteCount -1 means 2 * words.size(), cut to 8 bits, so 200 words carry 0x90; any other value
  // builds a reply with a deliberately wrong count. Words go high byte first.
  Bytes pdu{address, function,
            static_cast<std::uint8_t>(byteCount >= 0 ? byteCount : 2 * words.size())};
  for (std::uint16_t w : words) {
    pdu.push_back(static_cast<std::uint8_t>(w >> 8));
    pdu.push_back(static_cast<std::uint8_t>(w & 0xFF));
  }
  return pdu;
}

std::vector<std::uint16_t> Pattern(std::size_t n, std::uint16_t seed) {
  std::vector<std::uint16_t> words(n);
  // Adding 0x0103 per word changes both bytes and wraps at 16 bits, so swapped or shifted bytes
  // show up as a word mismatch.
  for (std::size_t i = 0; i < n; ++i) words[i] = static_cast<std::uint16_t>(seed + i * 0x0103);
  return words;
}

// The ASCII LRC comes from 01+03+02+12+34 = 0x4C, and 0x100 - 0x4C = 0xB4. The lower-case "b4"
// must be accepted too.
TEST(CodecReadResponse, HandWrittenReferenceReplies) {
  struct Case {
    const char* name;
    Framing framing;
    Bytes rx;
  } cases[] = {
      {"RTU", Framing::Rtu, Hex("01 03 02 12 34 B5 33")},
      {"ASCII", Framing::Ascii, Ascii(":0103021234B4")},
      {"ASCII lower-case digits", Framing::Ascii, Ascii(":0103021234b4")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BlockReply r = ParseReadResponse(c.rx, 1, kFuncReadData, 1, c.framing);
    EXPECT_EQ(r.status, RxStatus::Accepted);
    EXPECT_EQ(r.words, std::vector<std::uint16_t>{0x1234});
  }
}

// Runs 2 framings, 4 functions and 6 counts, 48 cases in all; n = 0 is an empty block.
TEST(CodecReadResponse, EncodedBlocksParseBackToTheirWords) {
  const std::uint8_t functions[] = {kFuncReadData, kFuncReadStatus, kFuncModuleData,
                                    kFuncReadSettings};
  const std::uint16_t counts[] = {0, 1, 35, 73, 80, 120};
  for (Framing f : kBoth) {
    for (std::uint8_t fn : functions) {
      for (std::uint16_t n : counts) {
        SCOPED_TRACE(std::string(FramingName(f)) + " function " + std::to_string(fn) + " n " +
                     std::to_string(n));
        // The seed depends on function and count, so no two cases carry the same words.
        const auto words = Pattern(n, static_cast<std::uint16_t>(fn * 0x101 + n));
        const Bytes rx = EncodeFrame(BlockPdu(0x21, fn, words), f);
        // ASSERT stops the case on a length mismatch, since the parse below depends on the
        // expected length.
        ASSERT_EQ(rx.size(), ReadResponseLength(n, f));
        const BlockReply r = ParseReadResponse(rx, 0x21, fn, n, f);
        EXPECT_EQ(r.status, RxStatus::Accepted);
        EXPECT_EQ(r.words, words);
      }
    }
  }
}

// One frame fed to a parser, with the status it must return.
struct ResponseCase {
  const char* name;
  Framing framing;
  Bytes rx;
  RxStatus expected;
};

TEST(CodecReadResponse, FirstChecksAndFieldChecks) {
  const std::vector<std::uint16_t> words = {0x000A, 0xBEEF};
  const Bytes good = BlockPdu(1, kFuncReadData, words);
  const Bytes rtu = EncodeFrame(good, Framing::Rtu);
  const Bytes ascii = EncodeFrame(good, Framing::Ascii);
  // Wrong length, a missing ':' or CR LF, an exception reply and a frame of the other framing give
  // BadFrame; a wrong address, function or checksum gives Rejected. In RTU the byte count must
  // equal 2n, while in ASCII a wrong count with a correct LRC is accepted.
  const ResponseCase cases[] = {
      {"RTU good", Framing::Rtu, rtu, RxStatus::Accepted},
      {"RTU foreign address", Framing::Rtu,
       EncodeFrame(BlockPdu(2, kFuncReadData, words), Framing::Rtu), RxStatus::Rejected},
      {"RTU wrong function", Framing::Rtu,
       EncodeFrame(BlockPdu(1, kFuncReadStatus, words), Framing::Rtu), RxStatus::Rejected},
      {"RTU byte count differs from 2n, CRC right", Framing::Rtu,
       EncodeFrame(BlockPdu(1, kFuncReadData, words, 6), Framing::Rtu), RxStatus::Rejected},
      {"RTU CRC low byte wrong", Framing::Rtu, SetAt(rtu, rtu.size() - 2, rtu[rtu.size() - 2] ^ 1),
       RxStatus::Rejected},
      {"RTU CRC bytes swapped", Framing::Rtu,
       SetAt(SetAt(rtu, rtu.size() - 1, rtu[rtu.size() - 2]), rtu.size() - 2, rtu[rtu.size() - 1]),
       RxStatus::Rejected},
      {"RTU data byte corrupted", Framing::Rtu, SetAt(rtu, 4, rtu[4] ^ 0x40), RxStatus::Rejected},
      {"RTU truncated", Framing::Rtu, DropLast(rtu), RxStatus::BadFrame},
      {"RTU overlong", Framing::Rtu, Append(rtu, 0x00), RxStatus::BadFrame},
      {"RTU nothing arrived", Framing::Rtu, {}, RxStatus::BadFrame},
      {"RTU exception reply", Framing::Rtu, BuildExceptionReply(1, kFuncReadData, 2, Framing::Rtu),
       RxStatus::BadFrame},
      {"RTU given an ASCII frame", Framing::Rtu, ascii, RxStatus::BadFrame},

      {"ASCII good", Framing::Ascii, ascii, RxStatus::Accepted},
      {"ASCII lower-case hex", Framing::Ascii, Lower(ascii), RxStatus::Accepted},
      {"ASCII byte count differs from 2n, LRC right", Framing::Ascii,
       EncodeFrame(BlockPdu(1, kFuncReadData, words, 6), Framing::Ascii), RxStatus::Accepted},
      {"ASCII foreign address", Framing::Ascii,
       EncodeFrame(BlockPdu(2, kFuncReadData, words), Framing::Ascii), RxStatus::Rejected},
      {"ASCII wrong function", Framing::Ascii,
       EncodeFrame(BlockPdu(1, kFuncReadStatus, words), Framing::Ascii), RxStatus::Rejected},
      {"ASCII LRC wrong", Framing::Ascii, Bump(ascii, ascii.size() - 3), RxStatus::Rejected},
      {"ASCII data digit changed", Framing::Ascii, SetAt(ascii, 10, '7'), RxStatus::Rejected},
      // "BEEF": a non-zero digit turned into an invalid character decodes as 0, LRC catches it.
      {"ASCII invalid hex caught by LRC", Framing::Ascii, SetAt(ascii, 11, 'X'),
       RxStatus::Rejected},
      // A '0' digit turned into an invalid character would decode as 0 and pass the LRC.
      {"ASCII invalid hex in place of 0", Framing::Ascii, SetAt(ascii, 7, 'X'), RxStatus::Rejected},
      {"ASCII no ':'", Framing::Ascii, SetAt(ascii, 0, ';'), RxStatus::BadFrame},
      {"ASCII CR missing", Framing::Ascii, SetAt(ascii, ascii.size() - 2, ' '), RxStatus::BadFrame},
      {"ASCII LF missing", Framing::Ascii, SetAt(ascii, ascii.size() - 1, ' '), RxStatus::BadFrame},
      {"ASCII truncated", Framing::Ascii, DropLast(ascii), RxStatus::BadFrame},
      {"ASCII overlong", Framing::Ascii, Append(ascii, 0x0A), RxStatus::BadFrame},
      {"ASCII nothing arrived", Framing::Ascii, {}, RxStatus::BadFrame},
      {"ASCII exception reply", Framing::Ascii,
       BuildExceptionReply(1, kFuncReadData, 2, Framing::Ascii), RxStatus::BadFrame},
      {"ASCII given an RTU frame", Framing::Ascii, rtu, RxStatus::BadFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The parser expects two words; every status other than Accepted must leave the words empty.
    const BlockReply r = ParseReadResponse(c.rx, 1, kFuncReadData, 2, c.framing);
    EXPECT_EQ(r.status, c.expected);
    if (c.expected == RxStatus::Accepted) {
      EXPECT_EQ(r.words, words);
    } else {
      EXPECT_TRUE(r.words.empty());
    }
  }
}

// In RTU the count byte is compared with 2n modulo 256: 400 = 0x190 makes 0x90 pass and 0x91 fail.
TEST(CodecReadResponse, RtuByteCountIsComparedModulo256) {
  const auto words = Pattern(200, 7);  // 400 bytes: the count byte carries 0x90
  const Bytes good = EncodeFrame(BlockPdu(1, kFuncModuleData, words, 0x90), Framing::Rtu);
  EXPECT_EQ(ParseReadResponse(good, 1, kFuncModuleData, 200, Framing::Rtu).words, words);
  const Bytes bad = EncodeFrame(BlockPdu(1, kFuncModuleData, words, 0x91), Framing::Rtu);
  EXPECT_EQ(ParseReadResponse(bad, 1, kFuncModuleData, 200, Framing::Rtu).status,
            RxStatus::Rejected);
}

TEST(CodecReadResponse, AsciiDecodeStaysInsideTheScratch) {
  // 2n + 4 decoded bytes: n = 248 fills the scratch exactly, n = 249 would run past it.
  const std::uint16_t fits = (kRxScratchSize - 4) / 2;
  // The full-size block must still parse with all its words.
  const auto words = Pattern(fits, 1);
  const BlockReply full =
      ParseReadResponse(EncodeFrame(BlockPdu(1, kFuncReadData, words), Framing::Ascii), 1,
                        kFuncReadData, fits, Framing::Ascii);
  EXPECT_EQ(full.status, RxStatus::Accepted);
  EXPECT_EQ(full.words, words);

  // One word more than fits gives a frame of exactly the expected length, so it is Rejected, not
  // BadFrame.
  const auto more = Pattern(fits + 1, 1);
  const Bytes tooBig = EncodeFrame(BlockPdu(1, kFuncReadData, more), Framing::Ascii);
  EXPECT_EQ(ParseReadResponse(tooBig, 1, kFuncReadData, fits + 1, Framing::Ascii).status,
            RxStatus::Rejected);
  // RTU needs no scratch: the same block is fine there.
  const Bytes rtu = EncodeFrame(BlockPdu(1, kFuncReadData, more), Framing::Rtu);
  EXPECT_EQ(ParseReadResponse(rtu, 1, kFuncReadData, fits + 1, Framing::Rtu).words, more);

  // The largest count on a frame that did not come: only a length mismatch.
  EXPECT_EQ(ParseReadResponse(Ascii(":00"), 1, kFuncReadData, 0xFFFF, Framing::Ascii).status,
            RxStatus::BadFrame);
}

// Line noise: a character that is no hex digit anywhere between ':' and CR LF refuses the frame,
// whatever the LRC says. Read as 0 it lets two bit errors cancel in the LRC: '1' (0x31) flipped
// to 'q' (0x71) loses 1 in a low nibble, '2' (0x32) flipped to '3' (0x33) gains it back.
TEST(CodecReadResponse, AsciiCharacterThatIsNoHexDigitRefusesTheFrame) {
  // The words put known digits at known places: ":01030400120031" has "0012" at chars 7..10 and
  // "0031" at chars 11..14.
  const std::vector<std::uint16_t> words = {0x0012, 0x0031};
  const Bytes ascii = EncodeFrame(BlockPdu(1, kFuncReadData, words), Framing::Ascii);
  // ":01 03 04 0012 0031 LRC CR LF": positions of the digits.
  ASSERT_EQ(std::string(ascii.begin(), ascii.begin() + 15), ":01030400120031");
  // The frame ends with the LRC low digit, CR, LF, so that digit sits three from the end.
  const std::size_t lrcLow = ascii.size() - 3;
  struct Case {
    const char* where;
    std::size_t position;
  } places[] = {
      {"address high digit", 1}, {"address low digit", 2},  {"function digit", 4},
      {"byte count digit", 5},   {"data digit '0'", 7},      {"data digit '1'", 9},
      {"data digit '2'", 10},    {"last data digit", 14},    {"LRC low digit", lrcLow},
  };
  // None of these bytes is a hex digit in either case: letters past F, space, ':', NUL, CR, LF and
  // two bytes with the top bit set.
  const std::uint8_t damaged[] = {'X', 'G', 'g', 'q', ' ', ':', 0x00, 0x0D, 0x0A, 0x80, 0xB0};
  for (const auto& place : places) {
    for (std::uint8_t c : damaged) {
      SCOPED_TRACE(std::string(place.where) + " replaced by " + std::to_string(c));
      const BlockReply r =
          ParseReadResponse(SetAt(ascii, place.position, c), 1, kFuncReadData, 2, Framing::Ascii);
      EXPECT_EQ(r.status, RxStatus::Rejected);
      EXPECT_TRUE(r.words.empty());
    }
  }

  // Two bit errors whose values cancel in the LRC.
  Bytes noisy = SetAt(ascii, 14, 'q');  // 0x0031 -> 0x0030 if 'q' were read as 0
  noisy = SetAt(noisy, 10, '3');        // 0x0012 -> 0x0013
  // With both changes the LRC still fits if 'q' were read as 0, so a Rejected status here can only
  // come from the refused character.
  EXPECT_EQ(ParseReadResponse(noisy, 1, kFuncReadData, 2, Framing::Ascii).status,
            RxStatus::Rejected);
  // The same damage with hex digits only is caught by the LRC as before.
  EXPECT_EQ(ParseReadResponse(SetAt(ascii, 10, '3'), 1, kFuncReadData, 2, Framing::Ascii).status,
            RxStatus::Rejected);

  // Record replies go through the same checks: byte 9 of this history reply is 0x00, its
  // digits are at 19 and 20.
  const Bytes hislog = EncodeFrame(
      Bytes_({1, kFuncHislog, 0x0A, 0x24, 0x03, 0x15, 0x10, 0x30, 0x45, 0x00, 0x2A, 0x03, 0x84}),
      Framing::Ascii);
  // Byte k of the PDU sits at chars 2k+1 and 2k+2.
  EXPECT_EQ(ParseHislogResponse(hislog, 1, Framing::Ascii).status, RxStatus::Accepted);
  EXPECT_EQ(ParseHislogResponse(SetAt(hislog, 19, 'X'), 1, Framing::Ascii).status,
            RxStatus::Rejected);
}

// ---------------------------------------------------------------------------------------------
// Record responses (0x66 history, 0x6A maintenance codes)

Bytes HislogPdu(std::uint8_t address, std::uint8_t byteCount = 0x0A) {
  // Ten data bytes: eight record bytes, then 0x0384 = 900, the total the history tests expect.
  return Bytes_({address, kFuncHislog, byteCount, 0x24, 0x03, 0x15, 0x10, 0x30, 0x45, 0x00, 0x2A,
                 0x03, 0x84});
}

// 72 data bytes of 40 - 3i cut to 8 bits, so values run 40, 37, ... and wrap to 0xFE at i = 14;
// the first byte, 40, is what the test reads as the record count.
Bytes SCodePdu(std::uint8_t address, std::uint8_t byteCount = 0x48) {
  Bytes pdu{address, kFuncSCode, byteCount};
  for (int i = 0; i < 72; ++i) pdu.push_back(static_cast<std::uint8_t>(40 - i * 3));
  return pdu;
}

TEST(CodecRecordResponse, HislogFieldsInBothFramings) {
  for (Framing f : kBoth) {
    SCOPED_TRACE(FramingName(f));
    const Bytes rx = EncodeFrame(HislogPdu(5), f);
    ASSERT_EQ(rx.size(), HislogResponseLength(f));
    const HislogReply r = ParseHislogResponse(rx, 5, f);
    EXPECT_EQ(r.status, RxStatus::Accepted);
    // record holds the first eight data bytes, without the total.
    EXPECT_EQ(Show(Bytes(r.record, r.record + 8)), Show(Hex("24 03 15 10 30 45 00 2A")));
    EXPECT_EQ(r.total, 900);
  }
}

TEST(CodecRecordResponse, SCodeFieldsInBothFramings) {
  for (Framing f : kBoth) {
    SCOPED_TRACE(FramingName(f));
    const Bytes pdu = SCodePdu(7);
    const Bytes rx = EncodeFrame(pdu, f);
    ASSERT_EQ(rx.size(), SCodeResponseLength(f));
    const SCodeReply r = ParseSCodeResponse(rx, 7, f);
    EXPECT_EQ(r.status, RxStatus::Accepted);
    EXPECT_EQ(Show(Bytes(r.record, r.record + 72)), Show(Bytes(pdu.begin() + 3, pdu.end())));
    EXPECT_EQ(r.record[0], 40);  // the record count
  }
}

// Lets one table test run for both record functions. otherFunction builds an exception reply of
// the wrong record type, and parse reduces each parser to its status.
struct RecordKind {
  const char* name;
  std::uint8_t function, otherFunction;
  Bytes (*pdu)(std::uint8_t address, std::uint8_t byteCount);
  std::uint8_t byteCount;
  RxStatus (*parse)(const Bytes&, std::uint8_t, Framing);
};

// The lambdas capture nothing, so they convert to the plain function pointer in RecordKind.
const RecordKind kRecordKinds[] = {
    {"history", kFuncHislog, kFuncSCode, &HislogPdu, 0x0A,
     [](const Bytes& rx, std::uint8_t a, Framing f) {
       return ParseHislogResponse(rx, a, f).status;
     }},
    {"maintenance code", kFuncSCode, kFuncHislog, &SCodePdu, 0x48,
     [](const Bytes& rx, std::uint8_t a, Framing f) {
       return ParseSCodeResponse(rx, a, f).status;
     }},
};

// Only record replies may return NoRecord: an exception reply of exactly its length gives it. One
// byte more or less, an exception for the other record function, or 5 bytes without the 0x80 bit
// give BadFrame.
TEST(CodecRecordResponse, ChecksAndExceptionReplies) {
  for (const auto& k : kRecordKinds) {
    const Bytes rtu = EncodeFrame(k.pdu(1, k.byteCount), Framing::Rtu);
    const Bytes ascii = EncodeFrame(k.pdu(1, k.byteCount), Framing::Ascii);
    const Bytes rtuExc = BuildExceptionReply(1, k.function, 2, Framing::Rtu);
    const Bytes asciiExc = BuildExceptionReply(1, k.function, 2, Framing::Ascii);
    // An RTU exception is 5 bytes: address, function | 0x80, code and CRC. An ASCII exception is
    // 11 characters: ':', six digits, LRC and CR LF, with the 'E' of 0xE6 or 0xEA at char 3.
    const ResponseCase cases[] = {
        {"RTU good", Framing::Rtu, rtu, RxStatus::Accepted},
        {"RTU foreign address", Framing::Rtu, EncodeFrame(k.pdu(2, k.byteCount), Framing::Rtu),
         RxStatus::Rejected},
        {"RTU byte count wrong, CRC right", Framing::Rtu,
         EncodeFrame(k.pdu(1, k.byteCount + 1), Framing::Rtu), RxStatus::Rejected},
        {"RTU CRC wrong", Framing::Rtu, SetAt(rtu, rtu.size() - 1, rtu.back() ^ 0x80),
         RxStatus::Rejected},
        {"RTU truncated", Framing::Rtu, DropLast(rtu), RxStatus::BadFrame},
        {"RTU overlong", Framing::Rtu, Append(rtu, 0), RxStatus::BadFrame},
        {"RTU exception reply", Framing::Rtu, rtuExc, RxStatus::NoRecord},
        {"RTU exception reply one byte longer", Framing::Rtu, Append(rtuExc, 0),
         RxStatus::BadFrame},
        {"RTU exception reply one byte short", Framing::Rtu, DropLast(rtuExc), RxStatus::BadFrame},
        {"RTU exception reply of the other record function", Framing::Rtu,
         BuildExceptionReply(1, k.otherFunction, 2, Framing::Rtu), RxStatus::BadFrame},
        {"RTU 5 bytes without the exception bit", Framing::Rtu, Bytes_({1, k.function, 2, 0, 0}),
         RxStatus::BadFrame},

        {"ASCII good", Framing::Ascii, ascii, RxStatus::Accepted},
        {"ASCII lower-case hex", Framing::Ascii, Lower(ascii), RxStatus::Accepted},
        {"ASCII foreign address", Framing::Ascii,
         EncodeFrame(k.pdu(2, k.byteCount), Framing::Ascii), RxStatus::Rejected},
        {"ASCII byte count wrong, LRC right", Framing::Ascii,
         EncodeFrame(k.pdu(1, k.byteCount + 1), Framing::Ascii), RxStatus::Accepted},
        {"ASCII LRC wrong", Framing::Ascii, Bump(ascii, ascii.size() - 4), RxStatus::Rejected},
        {"ASCII no ':'", Framing::Ascii, SetAt(ascii, 0, '0'), RxStatus::BadFrame},
        {"ASCII truncated", Framing::Ascii, DropLast(ascii), RxStatus::BadFrame},
        {"ASCII exception reply", Framing::Ascii, asciiExc, RxStatus::NoRecord},
        {"ASCII exception reply without CR LF", Framing::Ascii, SetAt(asciiExc, 9, '0'),
         RxStatus::BadFrame},
        {"ASCII exception reply one character longer", Framing::Ascii, Append(asciiExc, 0x0A),
         RxStatus::BadFrame},
        {"ASCII 11 characters without 'E' at position 3", Framing::Ascii, Ascii(":01660217"),
         RxStatus::BadFrame},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(k.name) + ": " + c.name);
      EXPECT_EQ(k.parse(c.rx, 1, c.framing), c.expected);
    }
  }
}

// BadFrame for block reads shows that length is checked before any exception test.
TEST(CodecRecordResponse, ExceptionIsTestedOnlyAfterTheNormalChecks) {
  // A normal reply never turns into NoRecord, and an exception reply to a block read stays a
  // frame of the wrong length.
  for (Framing f : kBoth) {
    SCOPED_TRACE(FramingName(f));
    EXPECT_EQ(ParseHislogResponse(BuildExceptionReply(1, kFuncHislog, 2, f), 1, f).status,
              RxStatus::NoRecord);
    EXPECT_EQ(ParseSCodeResponse(BuildExceptionReply(1, kFuncSCode, 2, f), 1, f).status,
              RxStatus::NoRecord);
    for (std::uint8_t fn : {kFuncReadData, kFuncReadStatus, kFuncReadSettings, kFuncModuleData}) {
      EXPECT_EQ(ParseReadResponse(BuildExceptionReply(1, fn, 2, f), 1, fn, 80, f).status,
                RxStatus::BadFrame);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Write echo (0x10)

TEST(CodecWriteEcho, WhatIsExaminedPerFraming) {
  // The echo is address, function 0x10, register 301 and count 1. RTU checks length, address and
  // function but not the CRC; ASCII checks only length, ':' and CR LF.
  const Bytes echo = Hex("01 10 01 2D 00 01");
  const Bytes rtu = EncodeFrame(echo, Framing::Rtu);
  const Bytes ascii = EncodeFrame(echo, Framing::Ascii);
  // ASCII places: ':' 0, address 1-2, function 3-4, LRC 13-14, CR 15, LF 16.
  const ResponseCase cases[] = {
      {"RTU echo", Framing::Rtu, rtu, RxStatus::Accepted},
      {"RTU reference echo", Framing::Rtu, Hex("01 10 01 2D 00 01 90 3C"), RxStatus::Accepted},
      {"RTU CRC not examined", Framing::Rtu, SetAt(rtu, 7, rtu[7] ^ 0xFF), RxStatus::Accepted},
      {"RTU foreign address", Framing::Rtu, SetAt(rtu, 0, 2), RxStatus::Rejected},
      {"RTU wrong function", Framing::Rtu, SetAt(rtu, 1, 0x90), RxStatus::Rejected},
      {"RTU 7 bytes", Framing::Rtu, DropLast(rtu), RxStatus::BadFrame},
      {"RTU 9 bytes", Framing::Rtu, Append(rtu, 0), RxStatus::BadFrame},
      {"RTU nothing", Framing::Rtu, {}, RxStatus::BadFrame},

      {"ASCII echo", Framing::Ascii, ascii, RxStatus::Accepted},
      {"ASCII reference echo", Framing::Ascii, Ascii(":0110012D0001C0"), RxStatus::Accepted},
      {"ASCII foreign address not examined", Framing::Ascii, SetAt(ascii, 2, '2'),
       RxStatus::Accepted},
      {"ASCII function not examined", Framing::Ascii, SetAt(ascii, 3, '9'), RxStatus::Accepted},
      {"ASCII LRC not examined", Framing::Ascii, SetAt(ascii, 13, '0'), RxStatus::Accepted},
      {"ASCII no ':'", Framing::Ascii, SetAt(ascii, 0, '0'), RxStatus::BadFrame},
      {"ASCII no CR", Framing::Ascii, SetAt(ascii, 15, '0'), RxStatus::BadFrame},
      {"ASCII no LF", Framing::Ascii, SetAt(ascii, 16, '0'), RxStatus::BadFrame},
      {"ASCII 16 characters", Framing::Ascii, DropLast(ascii), RxStatus::BadFrame},
      {"ASCII 18 characters", Framing::Ascii, Append(ascii, '0'), RxStatus::BadFrame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseWriteOneResponse(c.rx, 1, c.framing), c.expected);
  }
}

// ---------------------------------------------------------------------------------------------
// The UPS side: decoding requests, exception replies

TEST(CodecUpsSide, EveryRequestDecodesToItsPdu) {
  for (const auto& c : ReferenceRequests()) {
    SCOPED_TRACE(c.name);
    const Bytes rtu = Hex(c.rtu);
    // The expected PDU is the reference RTU frame without its two CRC bytes; both framings and
    // lower-case ASCII must decode to it.
    const Bytes pdu(rtu.begin(), rtu.end() - 2);
    for (Framing f : kBoth) {
      const auto decoded = DecodeFrame(c.build(f), f);
      ASSERT_TRUE(decoded.has_value()) << FramingName(f);
      EXPECT_EQ(Show(*decoded), Show(pdu)) << FramingName(f);
    }
    const auto lower = DecodeFrame(Lower(c.build(Framing::Ascii)), Framing::Ascii);
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(Show(*lower), Show(pdu));
  }
}

TEST(CodecUpsSide, DecodeRefusesDamagedFrames) {
  // The data-block reference request serves as the intact frame that each case damages.
  const Bytes rtu = Hex("01 03 00 01 00 50 14 36");
  const Bytes ascii = Ascii(":010300010050AB");
  struct Case {
    const char* name;
    Framing framing;
    Bytes frame;
  } cases[] = {
      {"RTU empty", Framing::Rtu, {}},
      {"RTU shorter than address, function and CRC", Framing::Rtu, Hex("01 FF FF")},
      {"RTU CRC wrong", Framing::Rtu, SetAt(rtu, 7, 0x37)},
      {"RTU byte lost", Framing::Rtu, Hex("01 03 00 01 50 14 36")},
      {"ASCII empty", Framing::Ascii, {}},
      {"ASCII too short", Framing::Ascii, Ascii(":01FF")},
      {"ASCII even length", Framing::Ascii, Ascii(":010300010050AB0")},
      {"ASCII no ':'", Framing::Ascii, SetAt(ascii, 0, '!')},
      {"ASCII no CR", Framing::Ascii, SetAt(ascii, 15, '0')},
      {"ASCII no LF", Framing::Ascii, SetAt(ascii, 16, '0')},
      {"ASCII LRC wrong", Framing::Ascii, Ascii(":010300010050AC")},
      {"ASCII invalid hex character", Framing::Ascii, Ascii(":01030001005XAB")},
      {"ASCII invalid hex in place of 0", Framing::Ascii, Ascii(":01030001G050AB")},
  };
  // A valid ASCII frame is ':' plus an even number of digits and CR LF, so one extra digit makes
  // it refused even when the LRC digits look right.
  for (const auto& c : cases) {
    EXPECT_FALSE(DecodeFrame(c.frame, c.framing).has_value()) << c.name;
  }
  // The smallest frames: address and function only.
  EXPECT_EQ(Show(DecodeFrame(Ascii(":0103FC"), Framing::Ascii).value()), Show(Hex("01 03")));
  // The smallest RTU frame is 4 bytes, address, function and CRC; in ASCII the LRC is 0x100 -
  // (01+03) = 0xFC.
  EXPECT_EQ(Show(DecodeFrame(EncodeFrame(Hex("01 03"), Framing::Rtu), Framing::Rtu).value()),
            Show(Hex("01 03")));
}

// Exception replies set 0x80 on the function and carry code 2. The ASCII LRC is 0x100 - (01+E6+02)
// = 0x17 for history and 0x100 - (01+EA+02) = 0x13 for maintenance codes.
TEST(CodecUpsSide, ExceptionReplies) {
  struct Case {
    std::uint8_t function;
    const char* rtu;
    const char* ascii;
  } cases[] = {
      {kFuncHislog, "01 E6 02 EB A1", ":01E60217"},
      {kFuncSCode, "01 EA 02 EE A1", ":01EA0213"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show(BuildExceptionReply(1, c.function, 2, Framing::Rtu)), Show(Hex(c.rtu)));
    EXPECT_EQ(Show(BuildExceptionReply(1, c.function, 2, Framing::Ascii)), Show(Ascii(c.ascii)));
  }
}

TEST(CodecUpsSide, RequestAndReplyRoundTrip) {
  // What the simulated UPS does: decode the request, answer with the block it names.
  for (Framing f : kBoth) {
    SCOPED_TRACE(FramingName(f));
    const auto pdu = DecodeFrame(BuildReadRequest(0x11, kFuncReadStatus, 3071, 120, f), f);
    ASSERT_TRUE(pdu.has_value());
    ASSERT_EQ(pdu->size(), 6u);
    // The count is read from PDU bytes 4 and 5, high byte first: 0x0078 = 120.
    const std::uint16_t count = static_cast<std::uint16_t>((*pdu)[4] << 8 | (*pdu)[5]);
    EXPECT_EQ(count, 120);
    const auto words = Pattern(count, 3071);
    // The reply takes its address and function from the decoded request, so a request that decodes
    // wrong gives a reply the parser rejects.
    const Bytes reply = EncodeFrame(BlockPdu((*pdu)[0], (*pdu)[1], words), f);
    const BlockReply r = ParseReadResponse(reply, 0x11, kFuncReadStatus, 120, f);
    EXPECT_EQ(r.status, RxStatus::Accepted);
    EXPECT_EQ(r.words, words);
  }
}

}  // namespace
}  // namespace vixa
