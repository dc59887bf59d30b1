// The simulated UPS answers the program's own requests (built with the codec's builders) with
// replies that the codec's parsers accept and that carry the configured values.
#include <gtest/gtest.h>

#include <set>

#include "link/codec.h"
#include "sim_clock.h"
#include "sim_frames.h"
#include "sim_ups.h"

namespace vixa::sim {
namespace {

// Both framings, so each test can run every case in both.
constexpr Framing kFramings[] = {Framing::Ascii, Framing::Rtu};

std::string Name(Framing f) { return f == Framing::Ascii ? "ASCII" : "RTU"; }

// HandleFrame returns an optional reply. No reply becomes empty Bytes, which the size checks and
// parsers then see as a missing frame.
Bytes Ask(SimUps& ups, const Bytes& request) {
  auto reply = ups.HandleFrame(request);
  return reply ? *reply : Bytes{};
}

// ---- read blocks ----

struct BlockCase {
  const char* name;
  std::uint8_t function;
  std::uint16_t start;
  std::uint16_t count;
};

// Every block the program reads, as it reads them.
constexpr BlockCase kProgramBlocks[] = {
    {"data", kFuncReadData, 1, 80},          {"status low", kFuncReadStatus, 81, 80},
    {"status high", kFuncReadStatus, 161, 80}, {"module flags", kFuncReadStatus, 3071, 120},
    {"settings 1", kFuncReadSettings, 301, 35}, {"settings 2", kFuncReadSettings, 361, 30},
    {"settings 3", kFuncReadSettings, 421, 60},
};

// Chooses the image a read function addresses: data, status, or settings for any other function.
std::uint16_t Expected(const SimUps& ups, std::uint8_t function, int reg) {
  switch (function) {
    case kFuncReadData: return ups.Data(reg);
    case kFuncReadStatus: return ups.Status(reg);
    default: return ups.Setting(reg);
  }
}

// The modular mask and one module's alarm flags are set, so the module-flags block holds non-zero
// words worth comparing.
TEST(SimUpsBlocks, ProgramBlocksParseBackToTheImagesInBothFramings) {
  SimUpsConfig config;
  config.moduleMask = kModularMask;
  SimUps ups(config);
  ups.SetModuleFlags(kModularAlarmModule, kModularAlarmFlags);
  for (Framing f : kFramings) {
    for (const auto& b : kProgramBlocks) {
      SCOPED_TRACE(Name(f) + " " + b.name);
      const Bytes reply = Ask(ups, BuildReadRequest(1, b.function, b.start, b.count, f));
      EXPECT_EQ(reply.size(), ReadResponseLength(b.count, f));
      const BlockReply parsed = ParseReadResponse(reply, 1, b.function, b.count, f);
      ASSERT_EQ(parsed.status, RxStatus::Accepted);
      ASSERT_EQ(parsed.words.size(), b.count);
      // Word i of the reply must equal register start + i of the matching image.
      for (int i = 0; i < b.count; ++i)
        EXPECT_EQ(parsed.words[i], Expected(ups, b.function, b.start + i)) << "register " << b.start + i;
    }
  }
}

// Every data register from 1 to 80 that the table leaves out is zero. The exceptions are 71, which
// holds the calibration bits for type 0, and 78, which holds the default type code 1. Status 119
// and 120 are zero because no module mask is set by default.
TEST(SimUpsBlocks, DeterministicTablesAreWhatTheImagesHold) {
  SimUps ups;
  std::set<int> listed;
  for (const auto& rv : kDeterministicData) {
    EXPECT_EQ(ups.Data(rv.reg), rv.value) << "data " << rv.reg;
    listed.insert(rv.reg);
  }
  for (int r = 1; r <= 80; ++r) {
    if (listed.count(r) || r == 71 || r == 78) continue;
    EXPECT_EQ(ups.Data(r), 0) << "unlisted data " << r;
  }
  EXPECT_EQ(ups.Data(78), 1);
  EXPECT_EQ(ups.Data(71), DeterministicCalibrationBits(0));
  for (const auto& rv : kDeterministicStatus) EXPECT_EQ(ups.Status(rv.reg), rv.value);
  for (const auto& rv : kDefaultSettings) EXPECT_EQ(ups.Setting(rv.reg), rv.value) << rv.reg;
  EXPECT_EQ(ups.Status(119), 0);
  EXPECT_EQ(ups.Status(120), 0);
}

// Each case reaches past a mapped range or breaks the count limit. For example, data at 41 for 41
// registers ends at 81, one past 80. Status at 200 for 80 ends at 279, beyond the 161–240 block.
// 126 exceeds the Modbus maximum of 125.
TEST(SimUpsBlocks, ReadsOutsideTheRegisterMapGetAnException) {
  SimUps ups;
  const BlockCase bad[] = {
      {"data past 80", kFuncReadData, 41, 41},      {"data at 0", kFuncReadData, 0, 10},
      {"status gap", kFuncReadStatus, 200, 80},     {"status past 3190", kFuncReadStatus, 3100, 100},
      {"settings past 480", kFuncReadSettings, 470, 20}, {"count 0", kFuncReadData, 1, 0},
      {"count 126", kFuncReadStatus, 81, 126},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.name);
    const Bytes reply = Ask(ups, BuildReadRequest(1, b.function, b.start, b.count, Framing::Rtu));
    // An RTU exception reply is 5 bytes: address, function | 0x80, code, and a two-byte CRC.
    ASSERT_EQ(reply.size(), 5u);
    EXPECT_EQ(reply[1], b.function | 0x80);
  }
}

// ---- type code ----

TEST(SimUpsType, TypeCodeSitsInRegister78AndMapsLikeTheProgram) {
  // cabinet and module are the values the UPS holds in registers 321 and 323.
  struct Case {
    int code, upsType;
    std::uint16_t cabinet, module;  // registers 321 and 323 on the line
  };
  // Types 5, 7, 8 report capacities in VA.
  const Case cases[] = {{1, 0, 30, 10},        {2, 1, 30, 10},      {3, 2, 40, 20},
                        {4, 3, 30, 30},        {5, 4, 30, 30},      {6, 5, 20000, 20000},
                        {7, 7, 10000, 10000},  {8, 8, 3000, 3000},  {9, 6, 20, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SimUpsConfig config;
    config.typeCode = c.code;
    SimUps ups(config);
    // Codes do not map straight onto types: 6→5, 9→6, while 7 and 8 keep their numbers. The
    // mapping must also run back from type to code.
    EXPECT_EQ(ups.UpsType(), c.upsType);
    EXPECT_EQ(CodeForUpsType(c.upsType), c.code);
    const BlockReply r = ParseReadResponse(
        Ask(ups, BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Ascii)), 1, kFuncReadData, 80,
        Framing::Ascii);
    ASSERT_EQ(r.status, RxStatus::Accepted);
    // Index 77 is register 78, the type code. Index 70 is register 71, whose calibration bits
    // follow the type.
    EXPECT_EQ(r.words[77], c.code);
    EXPECT_EQ(r.words[70], DeterministicCalibrationBits(c.upsType));
    EXPECT_EQ(ups.Setting(321), c.cabinet);
    EXPECT_EQ(ups.Setting(323), c.module);
  }
  // Codes outside 1–9 map to type -1.
  EXPECT_EQ(UpsTypeForCode(0), -1);
  EXPECT_EQ(UpsTypeForCode(10), -1);
}

// SetTypeCode stores even codes that map to no type, so register 78 reads back exactly what was
// set.
TEST(SimUpsType, InvalidCodesAreStoredForTheProgramToRefuse) {
  SimUps ups;
  for (int code : {0, 10, 255}) {
    ups.SetTypeCode(code);
    EXPECT_EQ(ups.Data(78), code);
  }
}

// ---- modules ----

TEST(SimUpsModules, MaskFlagsAndModuleDataFollowModulesComingAndGoing) {
  // Bits 0, 2 and 16 mark modules 1, 3 and 17. Status 119 holds the mask's high 16 bits and 120
  // its low 16 bits. Each module owns four flag registers from 3071 + 4 × (id − 1), so module 17
  // starts at 3135.
  SimUps ups;
  ups.SetModuleMask(0x00010005);  // modules 1, 3, 17
  EXPECT_EQ(ups.Status(119), 0x0001);
  EXPECT_EQ(ups.Status(120), 0x0005);
  ups.SetModuleFlags(17, {0x0001, 0x8000, 0x0001});
  EXPECT_EQ(ups.Status(3071 + 4 * 16), 0x0001);
  EXPECT_EQ(ups.Status(3071 + 4 * 16 + 1), 0x8000);
  EXPECT_EQ(ups.Status(3071 + 4 * 16 + 2), 0x0001);

  for (Framing f : kFramings) {
    SCOPED_TRACE(Name(f));
    for (int id : {1, 3, 17}) {
      // A module's data comes in two requests: 73 registers from 2000 and 80 from 2073. Each is
      // addressed to one module id.
      const BlockReply lo =
          ParseReadResponse(Ask(ups, BuildModuleDataRequest(1, 2000, 73, id, f)), 1,
                            kFuncModuleData, 73, f);
      const BlockReply hi =
          ParseReadResponse(Ask(ups, BuildModuleDataRequest(1, 2073, 80, id, f)), 1,
                            kFuncModuleData, 80, f);
      ASSERT_EQ(lo.status, RxStatus::Accepted);
      ASSERT_EQ(hi.status, RxStatus::Accepted);
      EXPECT_EQ(lo.words[0], id);
      for (const auto& rv : kModuleDataTemplate) {
        // Template registers below 2073 are found in the first reply, the rest in the second, each
        // offset from its own start.
        const std::uint16_t got = rv.reg < 2073 ? lo.words[rv.reg - 2000] : hi.words[rv.reg - 2073];
        EXPECT_EQ(got, rv.value) << "module " << id << " register " << rv.reg;
      }
      // Registers 2073 and 2097 vary with the module id, unlike the template values.
      EXPECT_EQ(hi.words[0], ModuleItemForId(2073, id));
      EXPECT_EQ(hi.words[2097 - 2073], ModuleItemForId(2097, id));
    }
    // An absent module is refused.
    const Bytes absent = Ask(ups, BuildModuleDataRequest(1, 2000, 73, 2, f));
    // An absent module gets an exception reply, which the parser reports as BadFrame.
    EXPECT_EQ(ParseReadResponse(absent, 1, kFuncModuleData, 73, f).status, RxStatus::BadFrame);
  }

  // Module 17 leaves: its bit and its flags go; it is refused from now on.
  ups.SetModuleMask(0x00000005);
  // Dropping bit 16 clears the high mask word and module 17's flag registers. A request for it
  // then gets a 5-byte exception.
  EXPECT_EQ(ups.Status(119), 0);
  EXPECT_EQ(ups.Status(3071 + 4 * 16), 0);
  EXPECT_FALSE(ups.ModulePresent(17));
  EXPECT_EQ(Ask(ups, BuildModuleDataRequest(1, 2000, 73, 17, Framing::Rtu)).size(), 5u);
  // Mask bits above 30 modules are not kept.
  ups.SetModuleMask(0xFFFFFFFF);
  // Only the low 30 bits are kept, matching 120 flag registers at four per module. The high word
  // therefore reads 0x3FFF.
  EXPECT_EQ(ups.ModuleMask(), 0x3FFFFFFFu);
  EXPECT_EQ(ups.Status(119), 0x3FFF);
}

// ---- writes ----

TEST(SimUpsWrite, WritesLandInTheSettingsImageAndAreEchoed) {
  SimUps ups;
  struct Case {
    std::uint16_t reg, value;
  };
  // The cases span both ends of the settings range, 301 and 480, and include values with the high
  // byte set.
  const Case cases[] = {{301, 4}, {336, 2305}, {343, 0xFF06}, {349, 2200}, {361, 0x00FF},
                        {401, 2301}, {410, 4000}, {480, 7}};
  for (Framing f : kFramings) {
    for (const auto& c : cases) {
      SCOPED_TRACE(Name(f) + " register " + std::to_string(c.reg));
      const Bytes reply = Ask(ups, BuildWriteOneRequest(1, c.reg, c.value, f));
      EXPECT_EQ(reply.size(), WriteOneResponseLength(f));
      EXPECT_EQ(ParseWriteOneResponse(reply, 1, f), RxStatus::Accepted);
      // A write both updates the image and is appended to the write log with its register and
      // value.
      EXPECT_EQ(ups.Setting(c.reg), c.value);
      ASSERT_FALSE(ups.Writes().empty());
      EXPECT_EQ(ups.Writes().back().reg, c.reg);
      EXPECT_EQ(ups.Writes().back().value, c.value);
      // The echo is the write's register and quantity 1.
      const auto pdu = DecodeFrame(reply, f);
      ASSERT_TRUE(pdu);
      // The echo carries the register and quantity 1, not the value written.
      EXPECT_EQ(*pdu, (Bytes{1, kFuncWriteOne, static_cast<std::uint8_t>(c.reg >> 8),
                            static_cast<std::uint8_t>(c.reg & 0xFF), 0, 1}));
    }
  }
  // A later settings read returns the written value.
  const BlockReply r = ParseReadResponse(
      Ask(ups, BuildReadRequest(1, kFuncReadSettings, 301, 35, Framing::Rtu)), 1,
      kFuncReadSettings, 35, Framing::Rtu);
  ASSERT_EQ(r.status, RxStatus::Accepted);
  // Register 301's last write in both framings was 4, so the settings block read from 301 starts
  // with it.
  EXPECT_EQ(r.words[0], 4);
}

TEST(SimUpsWrite, WritesOutsideTheSettingsAreRefusedAndChangeNothing) {
  SimUps ups;
  // Every address here lies outside 301–480. Each gets an illegal-address exception, and none
  // reaches the write log.
  for (std::uint16_t reg : {0, 78, 300, 481, 2000}) {
    const Bytes reply = Ask(ups, BuildWriteOneRequest(1, reg, 1, Framing::Rtu));
    ASSERT_EQ(reply.size(), 5u) << reg;
    EXPECT_EQ(reply[1], kFuncWriteOne | 0x80);
    EXPECT_EQ(reply[2], kExceptionIllegalAddress);
  }
  EXPECT_TRUE(ups.Writes().empty());
}

TEST(SimUpsWrite, RefusedRegistersEchoButKeepTheirValueUnechoedOnesGetNoReply) {
  SimUps ups;
  ups.SetSetting(312, 100);
  ups.SetSetting(318, 24);
  ups.SetSetting(319, 2000);
  ups.SetRefusedWrite(312);
  ups.SetUnechoedWrite(318);
  // Refused registers echo the write and log it but keep their old value. Unechoed registers get
  // no reply and are not logged. Stored is an ordinary write. holds is the value the register must
  // have afterwards.
  enum class Outcome { Stored, Refused, Lost };
  struct Case {
    std::uint16_t reg, value;
    Outcome outcome;
    std::uint16_t holds;
  };
  const Case cases[] = {
      {312, 200, Outcome::Refused, 100},
      {318, 12, Outcome::Lost, 24},
      {319, 3000, Outcome::Stored, 3000},
  };
  for (Framing f : kFramings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(f) + " register " + std::to_string(c.reg));
      // The log size before the write. A lost write adds nothing; the other two add one entry with
      // the requested value, even when refused.
      const std::size_t logged = ups.Writes().size();
      const Bytes reply = Ask(ups, BuildWriteOneRequest(1, c.reg, c.value, f));
      if (c.outcome == Outcome::Lost) {
        EXPECT_TRUE(reply.empty());
        EXPECT_EQ(ups.Writes().size(), logged);
      } else {
        EXPECT_EQ(ParseWriteOneResponse(reply, 1, f), RxStatus::Accepted);
        ASSERT_EQ(ups.Writes().size(), logged + 1);
        EXPECT_EQ(ups.Writes().back().value, c.value);
      }
      EXPECT_EQ(ups.Setting(c.reg), c.holds);
    }
  }
  // Lifted again, the register takes writes.
  ups.SetRefusedWrite(312, false);
  ups.SetUnechoedWrite(318, false);
  EXPECT_EQ(ParseWriteOneResponse(Ask(ups, BuildWriteOneRequest(1, 312, 200, Framing::Rtu)), 1,
                                  Framing::Rtu),
            RxStatus::Accepted);
  EXPECT_EQ(ParseWriteOneResponse(Ask(ups, BuildWriteOneRequest(1, 318, 12, Framing::Rtu)), 1,
                                  Framing::Rtu),
            RxStatus::Accepted);
  EXPECT_EQ(ups.Setting(312), 200);
  EXPECT_EQ(ups.Setting(318), 12);
}

// ---- control commands ----

TEST(SimUpsCommands, CommandsAreAnsweredRememberedAndActedOn) {
  SimUps ups;
  for (Framing f : kFramings) {
    // 0x00FF turns mute on and 0 turns it off. Each command is remembered as LastCommand.
    const Bytes reply = Ask(ups, BuildCtrlCmdRequest(1, kCmdMute, 0x00FF, f));
    EXPECT_EQ(reply.size(), CtrlCmdResponseLength(f)) << Name(f);
    ASSERT_TRUE(ups.LastCommand());
    EXPECT_EQ(ups.LastCommand()->reg, kCmdMute);
    EXPECT_EQ(ups.LastCommand()->value, 0x00FF);
    EXPECT_TRUE(ups.Muted());
    Ask(ups, BuildCtrlCmdRequest(1, kCmdMute, 0, f));
    EXPECT_FALSE(ups.Muted());
  }

  // Manual transfer to bypass and back.
  Ask(ups, BuildCtrlCmdRequest(1, kCmdManualBypass, 0x00FF, Framing::Rtu));
  // The bypass command moves status 81 from 1 to 2 and 106 from 0 to 1. Sending 0 puts both back.
  EXPECT_EQ(ups.Status(81), 2);
  EXPECT_EQ(ups.Status(106), 1);
  Ask(ups, BuildCtrlCmdRequest(1, kCmdManualBypass, 0, Framing::Rtu));
  EXPECT_EQ(ups.Status(81), 1);
  EXPECT_EQ(ups.Status(106), 0);

  // A battery test runs, blocks "battery ready", and reports OK when its time is up.
  Ask(ups, BuildCtrlCmdRequest(1, kCmdBattery, 0x000F, Framing::Rtu));
  // While the test runs, status 99 and 82 read 3 and status 98 reads 1.
  EXPECT_EQ(ups.Status(99), 3);
  EXPECT_EQ(ups.Status(98), 1);
  EXPECT_EQ(ups.Status(82), 3);
  ups.AdvanceTime(kBatteryTestSeconds / 2);
  EXPECT_EQ(ups.Status(99), 3);
  // The extra 0.1 s carries the clock past the test's length, so it reports done.
  ups.AdvanceTime(kBatteryTestSeconds / 2 + 0.1);
  EXPECT_EQ(ups.Status(99), 1);
  EXPECT_EQ(ups.Status(98), 0);
  EXPECT_EQ(ups.Status(82), 1);

  // Module command: inverter off shows as "Manual Shutdown" on that module only.
  ups.SetModuleMask(0x7);
  // Value 0x0202 targets module 2 only. 0x7F03 reaches all modules, clearing the 0x0100 flag
  // again.
  Ask(ups, BuildCtrlCmdRequest(1, kCmdModule, 0x0202, Framing::Rtu));
  EXPECT_EQ(ups.ModuleFlags(2)[0] & 0x0100, 0x0100);
  EXPECT_EQ(ups.ModuleFlags(1)[0] & 0x0100, 0);
  Ask(ups, BuildCtrlCmdRequest(1, kCmdModule, 0x7F03, Framing::Rtu));  // all: inverter on
  EXPECT_EQ(ups.ModuleFlags(2)[0] & 0x0100, 0);

  Ask(ups, BuildCtrlCmdRequest(1, kCmdShutdown, 120, Framing::Rtu));
  EXPECT_EQ(ups.ShutdownSeconds(), 120);

  // Every command is in the log, in order.
  const auto& log = ups.Commands();
  // Every command above, from both framings, is in the log. The last two are the shutdown and the
  // all-modules command.
  ASSERT_GE(log.size(), 9u);
  EXPECT_EQ(log.back().reg, kCmdShutdown);
  EXPECT_EQ(log[log.size() - 2].value, 0x7F03);

  // Registers outside 351..358 are refused.
  EXPECT_EQ(Ask(ups, BuildCtrlCmdRequest(1, 350, 1, Framing::Rtu)).size(), 5u);
  EXPECT_EQ(ups.Commands().back().reg, kCmdShutdown);
}

// ---- history and maintenance-code records ----

TEST(SimUpsRecords, HistoryRecordsAndTotalInBothFramings) {
  // Codes 1, 2, 7 and 9 give types 0, 1, 7 and 6, covering both history layouts. Records are
  // numbered from 1.
  for (int code : {1, 2, 7, 9}) {
    SimUpsConfig config;
    config.typeCode = code;
    SimUps ups(config);
    const int type = UpsTypeForCode(code);
    const int total = static_cast<int>(std::size(kDefaultHistory));
    for (Framing f : kFramings) {
      SCOPED_TRACE(Name(f) + " type code " + std::to_string(code));
      for (int n = 1; n <= total; ++n) {
        const Bytes reply = Ask(ups, BuildHislogRequest(1, static_cast<std::uint16_t>(n), f));
        EXPECT_EQ(reply.size(), HislogResponseLength(f));
        const HislogReply r = ParseHislogResponse(reply, 1, f);
        ASSERT_EQ(r.status, RxStatus::Accepted) << n;
        EXPECT_EQ(r.total, total);
        const HistoryRecord want = EncodeHistory(type, kDefaultHistory[n - 1]);
        // Each record must match the default history entry encoded for this UPS's type.
        EXPECT_TRUE(std::equal(want.begin(), want.end(), r.record)) << n;
      }
      // Record 0, one past the total and a far number all get NoRecord.
      for (int n : {0, total + 1, 999}) {
        const HislogReply r =
            ParseHislogResponse(Ask(ups, BuildHislogRequest(1, static_cast<std::uint16_t>(n), f)), 1, f);
        EXPECT_EQ(r.status, RxStatus::NoRecord) << n;
      }
    }
  }
}

// The same event encodes differently by type, checked byte for byte against fixed records for type
// 6 and type 1.
TEST(SimUpsRecords, HistoryEncodingFollowsTheTypeLayout) {
  // 9-bit code types with running time, and 10-bit code types with a calendar stamp.
  HistoryEvent e;
  e.code = 47;
  e.action = 1;
  e.subIndex = 3;
  e.runSeconds = 65597;
  EXPECT_EQ(EncodeHistory(6, e), (HistoryRecord{0x17, 0xA3, 0x00, 0x00, 0x00, 0x3D, 0x00, 0x01}));
  e.code = 94;
  e.action = 2;
  e.time = {2015, 3, 4, 9, 5, 7};
  EXPECT_EQ(EncodeHistory(1, e), (HistoryRecord{0x17, 0xA3, 0x07, 0x05, 0x09, 0x04, 0x03, 0x15}));
}

// The record-clear command empties the history, so even record 1 is missing.
TEST(SimUpsRecords, ClearingTheHistoryLeavesNoRecordOne) {
  SimUps ups;
  Ask(ups, BuildCtrlCmdRequest(1, kCmdRecordClear, 0x00FF, Framing::Ascii));
  EXPECT_TRUE(ups.History().empty());
  EXPECT_EQ(ParseHislogResponse(Ask(ups, BuildHislogRequest(1, 1, Framing::Ascii)), 1,
                                Framing::Ascii).status,
            RxStatus::NoRecord);
}

TEST(SimUpsRecords, MaintenanceCodeRecordsCarryTheCountInByteZero) {
  SimUps ups;
  for (Framing f : kFramings) {
    SCOPED_TRACE(Name(f));
    for (int n = 1; n <= kDefaultSCodeCount; ++n) {
      const Bytes reply = Ask(ups, BuildSCodeRequest(1, static_cast<std::uint16_t>(n), f));
      EXPECT_EQ(reply.size(), SCodeResponseLength(f));
      const SCodeReply r = ParseSCodeResponse(reply, 1, f);
      ASSERT_EQ(r.status, RxStatus::Accepted);
      // Byte 0 of every record carries the number of records, not the stored byte, so only bytes 1
      // onward are compared.
      EXPECT_EQ(r.record[0], kDefaultSCodeCount);
      const SCodeRecord want = DefaultSCodeRecord(n);
      EXPECT_TRUE(std::equal(want.bytes.begin() + 1, want.bytes.end(), r.record + 1));
    }
    EXPECT_EQ(ParseSCodeResponse(Ask(ups, BuildSCodeRequest(1, kDefaultSCodeCount + 1, f)), 1, f)
                  .status,
              RxStatus::NoRecord);
  }
  // The count byte follows the list.
  std::vector<SCodeRecord> five(5, DefaultSCodeRecord(1));
  // With five records set, the count byte reads 5.
  ups.SetSCodes(five);
  EXPECT_EQ(ParseSCodeResponse(Ask(ups, BuildSCodeRequest(1, 5, Framing::Rtu)), 1, Framing::Rtu)
                .record[0],
            5);
}

// ---- addressing and failure modes ----

TEST(SimUpsFailures, OtherAddressesAndBadFramesGetNoReply) {
  SimUpsConfig config;
  config.address = 7;
  SimUps ups(config);
  for (Framing f : kFramings) {
    // The UPS answers only its own address. A request to address 1 and one to address 0 both get
    // nothing.
    EXPECT_FALSE(ups.HandleFrame(BuildReadRequest(1, kFuncReadData, 1, 80, f)));
    EXPECT_FALSE(ups.HandleFrame(BuildReadRequest(0, kFuncReadData, 1, 80, f)));
    Bytes corrupt = BuildReadRequest(7, kFuncReadData, 1, 80, f);
    // Flipping one bit makes the frame's check fail, so it is dropped unanswered.
    corrupt[3] ^= 0x01;
    EXPECT_FALSE(ups.HandleFrame(corrupt));
    EXPECT_TRUE(ups.HandleFrame(BuildReadRequest(7, kFuncReadData, 1, 80, f)));
  }
  // Only the two frames addressed to 7 and intact, one per framing, are counted.
  EXPECT_EQ(ups.RequestsSeen(), 2u);
}

TEST(SimUpsFailures, NamedFailureModes) {
  for (Framing f : kFramings) {
    SCOPED_TRACE(Name(f));
    const Bytes data = BuildReadRequest(1, kFuncReadData, 1, 80, f);
    SimUps ups;

    ups.SetFailMode(FailMode::Silent);
    EXPECT_FALSE(ups.HandleFrame(data));

    // The reply is full length but carries address 2, so it is rejected for address 1 and accepted
    // for address 2.
    ups.SetFailMode(FailMode::WrongAddress);
    Bytes reply = Ask(ups, data);
    EXPECT_EQ(reply.size(), ReadResponseLength(80, f));
    EXPECT_EQ(ParseReadResponse(reply, 1, kFuncReadData, 80, f).status, RxStatus::Rejected);
    EXPECT_EQ(ParseReadResponse(reply, 2, kFuncReadData, 80, f).status, RxStatus::Accepted);

    ups.SetFailMode(FailMode::BadChecksum);
    reply = Ask(ups, data);
    EXPECT_EQ(reply.size(), ReadResponseLength(80, f));
    EXPECT_EQ(ParseReadResponse(reply, 1, kFuncReadData, 80, f).status, RxStatus::Rejected);

    ups.SetFailMode(FailMode::ExceptionReply);
    reply = Ask(ups, data);
    // An exception reply is 5 bytes in RTU. In ASCII it is 11: the colon, six hex digits, two LRC
    // digits and CR LF.
    EXPECT_EQ(reply.size(), f == Framing::Rtu ? 5u : 11u);
    EXPECT_EQ(ParseReadResponse(reply, 1, kFuncReadData, 80, f).status, RxStatus::BadFrame);
    // For a record request an exception reply means "no such record".
    EXPECT_EQ(ParseHislogResponse(Ask(ups, BuildHislogRequest(1, 1, f)), 1, f).status,
              RxStatus::NoRecord);

    ups.SetFailMode(FailMode::Normal);
    EXPECT_EQ(ParseReadResponse(Ask(ups, data), 1, kFuncReadData, 80, f).status,
              RxStatus::Accepted);
  }
}

// FailNextReplies counts down failing replies for one block start only. A silent failure sends
// nothing, which the parser reports as BadFrame.
TEST(SimUpsFailures, FailingRepliesOfOneBlockAndUnansweredFunctions) {
  struct Case {
    const char* name;
    FailMode how;
    RxStatus failed;  // what the program makes of a failing reply
  };
  const Case cases[] = {{"bad checksum", FailMode::BadChecksum, RxStatus::Rejected},
                        {"wrong address", FailMode::WrongAddress, RxStatus::Rejected},
                        {"exception", FailMode::ExceptionReply, RxStatus::BadFrame},
                        {"silent", FailMode::Silent, RxStatus::BadFrame}};
  for (Framing f : kFramings) {
    for (const Case& c : cases) {
      SCOPED_TRACE(Name(f) + " " + c.name);
      const Bytes block = BuildReadRequest(1, kFuncReadStatus, 81, 80, f);
      const Bytes other = BuildReadRequest(1, kFuncReadStatus, 161, 80, f);
      SimUps ups;
      ups.FailNextReplies(81, 2, c.how);
      EXPECT_EQ(ups.FailingRepliesLeft(81), 2);
      auto status = [&](const Bytes& request) {
        return ParseReadResponse(Ask(ups, request), 1, kFuncReadStatus, 80, f).status;
      };
      EXPECT_EQ(status(other), RxStatus::Accepted);  // other blocks are not touched
      EXPECT_EQ(status(block), c.failed);
      EXPECT_EQ(ups.FailingRepliesLeft(81), 1);
      EXPECT_EQ(status(block), c.failed);
      EXPECT_EQ(status(block), RxStatus::Accepted);  // the third answer is good again
      EXPECT_EQ(ups.FailingRepliesLeft(81), 0);
    }
    SimUps ups;
    // An unanswered function gets no reply and is not acted on. Other functions are still
    // answered.
    ups.SetUnanswered(kFuncCtrlCmd);
    EXPECT_FALSE(ups.HandleFrame(BuildCtrlCmdRequest(1, kCmdMute, 0x00FF, f)));
    EXPECT_FALSE(ups.Muted());  // the request was not acted on either
    EXPECT_TRUE(ups.HandleFrame(BuildReadRequest(1, kFuncReadData, 1, 80, f)));
    ups.SetUnanswered(kFuncCtrlCmd, false);
    EXPECT_TRUE(ups.HandleFrame(BuildCtrlCmdRequest(1, kCmdMute, 0x00FF, f)));
    EXPECT_TRUE(ups.Muted());
  }
}

// ---- clock and demo mode ----

TEST(SimUpsTime, ClockRegistersRunWithTime) {
  SimUps ups;
  CalendarTime t;
  // Settings 424–426 hold the clock, which must decode to the configured start time.
  ASSERT_TRUE(DecodeClock(ups.Setting(424), ups.Setting(425), ups.Setting(426), t));
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 5);
  EXPECT_EQ(t.day, 6);
  EXPECT_EQ(t.hour, 10);
  EXPECT_EQ(t.minute, 30);
  // The advance spans 25 days plus 14 h 29 min 59.5 s and crosses a month end. The half second is
  // not shown in the clock.
  ups.AdvanceTime(25 * 86400.0 + 14 * 3600 + 29 * 60 + 59.5);  // to 2024-06-01 00:59:59
  ASSERT_TRUE(DecodeClock(ups.Setting(424), ups.Setting(425), ups.Setting(426), t));
  EXPECT_EQ(t.month, 6);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  // Run seconds grow by whole seconds only, dropping the trailing half second.
  EXPECT_EQ(ups.RunSeconds(), kDefaultRunSeconds + 25u * 86400 + 14 * 3600 + 29 * 60 + 59);
  // Measurements do not move in deterministic mode.
  for (const auto& rv : kDeterministicData) EXPECT_EQ(ups.Data(rv.reg), rv.value);
}

TEST(SimUpsDemo, ValuesMoveLikeARealUpsAndRepeatWithTheSeed) {
  SimUpsConfig config;
  config.mode = SimMode::Demo;
  config.moduleMask = 0xF;
  config.seed = 42;
  // Two UPS with the same config and seed must stay in step. Register 13 is compared each second.
  SimUps a(config), b(config);
  bool mainsFailed = false, discharged = false, moduleAlarm = false, sag = false;
  std::set<std::uint16_t> outputVolts;
  for (int s = 0; s < 3600; ++s) {
    a.AdvanceTime(1.0);
    b.AdvanceTime(1.0);
    ASSERT_EQ(a.Data(13), b.Data(13)) << "same seed, same run, at " << s;
    // While status 88 is 1, register 13 reads 0, status 82 shows discharging, and register 52 is
    // negative as a signed word. Register 56 falling below 1000 counts as discharged.
    if (a.Status(88) == 1) {
      mainsFailed = true;
      EXPECT_EQ(a.Data(13), 0);
      EXPECT_EQ(a.Status(82), 3);  // discharging
      EXPECT_LT(static_cast<std::int16_t>(a.Data(52)), 0);
      if (a.Data(56) < 1000) discharged = true;
    } else if (a.Data(13) > 1000 && a.Data(13) < 2100) {
      sag = true;
    }
    // Any non-zero first flag word among modules 1–4, the four in mask 0xF, counts as a module
    // alarm.
    for (int id = 1; id <= 4; ++id) moduleAlarm |= a.ModuleFlags(id)[0] != 0;
    outputVolts.insert(a.Data(25));
  }
  EXPECT_TRUE(mainsFailed);
  EXPECT_TRUE(discharged);
  EXPECT_TRUE(sag);
  EXPECT_TRUE(moduleAlarm);
  EXPECT_GT(outputVolts.size(), 1u);
  // Demo events are added to the history, so it outgrows the default list.
  EXPECT_GT(a.History().size(), std::size(kDefaultHistory));
}

// ---- logo upload ----

Bytes LogoFrame(std::uint32_t address, const Bytes& data) {
  // The frame is a 4-byte big-endian address and a 2-byte big-endian length, then the data. The
  // CRC16 is appended low byte first. For 256 data bytes, the length bytes are 0x01, 0x00.
  Bytes f{static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
          static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
          static_cast<std::uint8_t>(data.size() >> 8), static_cast<std::uint8_t>(data.size())};
  f.insert(f.end(), data.begin(), data.end());
  const std::uint16_t crc = CRC16(f.data(), f.size());
  f.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  f.push_back(static_cast<std::uint8_t>(crc >> 8));
  return f;
}

TEST(SimUpsLogo, UploadAfterCommand357) {
  SimUps ups;
  // Without the preparation command the frames are not taken.
  EXPECT_FALSE(ups.HandleFrame(LogoFrame(0xFFFFFFFF, {})));
  Ask(ups, BuildCtrlCmdRequest(1, kCmdLogo, 1, Framing::Rtu));
  ASSERT_TRUE(ups.LogoMode());
  const Bytes start = Ask(ups, LogoFrame(0xFFFFFFFF, {}));
  ASSERT_EQ(start.size(), 10u);
  // The 10-byte reply carries its own CRC over bytes 0–7, low byte first.
  EXPECT_TRUE(CheckCRC16(start.data(), 8, static_cast<std::uint16_t>(start[8] | (start[9] << 8))));
  EXPECT_EQ(start[6], 1);
  EXPECT_EQ(start[7], 1);  // display type
  const Bytes part1(256, 0x11), part2{0x22, 0x33};
  Bytes r = Ask(ups, LogoFrame(0x3D8000, part1));
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[6], 1);
  EXPECT_EQ((Bytes{r[0], r[1], r[2], r[3]}), (Bytes{0x00, 0x3D, 0x80, 0x00}));
  // 0x3D8100 is 256 bytes past 0x3D8000, so the second part follows the first directly.
  r = Ask(ups, LogoFrame(0x3D8100, part2));
  EXPECT_EQ(r[6], 1);
  // The end frame finishes the upload and leaves logo mode. The base is the first data address,
  // and the bytes are the parts in order.
  r = Ask(ups, LogoFrame(0xFFFFFFFE, {}));
  EXPECT_EQ(r[6], 1);
  EXPECT_TRUE(ups.LogoDone());
  EXPECT_FALSE(ups.LogoMode());
  EXPECT_EQ(ups.LogoBaseAddress(), 0x3D8000u);
  Bytes all = part1;
  all.insert(all.end(), part2.begin(), part2.end());
  EXPECT_EQ(ups.LogoBytes(), all);
}

// ---- request reassembly ----

TEST(SimRequestAssembler, CutsFramesByFramingAndResynchronisesAfterNoise) {
  SimUps ups;
  RequestAssembler as(ups);
  // A gap of 20,000 µs or more ends a partial frame.
  as.SetRtuGapUs(20'000);
  const Bytes rtu = BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Rtu);
  const Bytes ascii = BuildReadRequest(1, kFuncReadData, 1, 80, Framing::Ascii);
  const Bytes write = BuildWriteOneRequest(1, 336, 2305, Framing::Rtu);
  const Bytes module = BuildModuleDataRequest(1, 2000, 73, 1, Framing::Rtu);

  // Two RTU frames and an ASCII frame in one burst.
  Bytes burst = rtu;
  burst.insert(burst.end(), write.begin(), write.end());
  burst.insert(burst.end(), ascii.begin(), ascii.end());
  burst.insert(burst.end(), module.begin(), module.end());
  // All four frames arrive at one instant, so each must be cut by its framing's length and not by
  // silence.
  auto frames = as.Feed(burst.data(), burst.size(), 0);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[0], rtu);
  EXPECT_EQ(frames[1], write);
  EXPECT_EQ(frames[2], ascii);
  EXPECT_EQ(frames[3], module);

  // A frame split over several reads.
  frames = as.Feed(rtu.data(), 3, 100'000);
  EXPECT_TRUE(frames.empty());
  // Only 1 ms separates the two pieces, under the 20 ms gap, so they join into one frame.
  frames = as.Feed(rtu.data() + 3, rtu.size() - 3, 101'000);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], rtu);

  // Noise, a silence, then a good frame: the noise is handed on alone and the frame is found.
  const Bytes noise{0x07, 0x99, 0x42};
  frames = as.Feed(noise.data(), noise.size(), 200'000);
  EXPECT_TRUE(frames.empty());
  // 60 ms of silence follows the noise, more than the gap, so the noise is handed on as its own
  // frame. The UPS ignores it.
  frames = as.Feed(rtu.data(), rtu.size(), 260'000);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], noise);
  EXPECT_EQ(frames[1], rtu);
  EXPECT_FALSE(ups.HandleFrame(frames[0]));

  // An RTU request to address 0x3A starts with ':' and is still recognised.
  SimUpsConfig config;
  config.address = 0x3A;
  SimUps colon(config);
  RequestAssembler as2(colon);
  // Address 0x3A is the ':' byte, so the first byte alone cannot tell RTU from ASCII.
  const Bytes r58 = BuildReadRequest(0x3A, kFuncReadData, 1, 80, Framing::Rtu);
  frames = as2.Feed(r58.data(), r58.size(), 0);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], r58);
  EXPECT_TRUE(colon.HandleFrame(frames[0]));
}

TEST(SimLineGarbage, HasNoFrameMarkersAndIsShorterThanTheReply) {
  SimRng rng(3);
  for (int sender : {1200, 2400, 4800, 9600, 14400, 19200, 38400}) {
    for (int receiver : {1200, 9600, 14400, 38400}) {
      for (std::size_t len : {8u, 165u, 331u}) {
        // For every rate pair and length, garbage is non-empty and shorter than the reply. It
        // holds no ':', LF or CR, so it can never look like an ASCII frame.
        const Bytes g = LineGarbage(len, sender, receiver, rng);
        EXPECT_LT(g.size(), len);
        EXPECT_FALSE(g.empty());
        for (auto b : g) {
          EXPECT_NE(b, ':');
          EXPECT_NE(b, '\n');
          EXPECT_NE(b, '\r');
        }
      }
    }
  }
}

}  // namespace
}  // namespace vixa::sim
