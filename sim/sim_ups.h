// The simulated UPS: a serial slave that answers the monitoring protocol from its own register
// images, in deterministic mode (fixed values of sim_values.h) or demo mode (values that move
// like a real unit's: mains sags and failures, battery discharge and recharge, module alarms).
//
// It knows nothing of ports or time sources: a request frame goes in, the reply frame (or nothing)
// comes out, and AdvanceTime moves its inner clock. SimPort (virtual time) and SimServer (a pty or
// a serial device) carry the bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "link/codec.h"
#include "sim_rng.h"
#include "sim_values.h"

namespace vixa::sim {

// How the UPS misbehaves on the line.
enum class FailMode {
  Normal,          // answers as it should
  Silent,          // never answers
  WrongAddress,    // answers with another slave address in the reply
  BadChecksum,     // answers with a corrupted CRC / LRC
  ExceptionReply,  // answers every request with an exception (code kExceptionDeviceFailure)
};

// What a request sent at a rate other than the held rate gets back.
enum class WrongRateReply {
  Garbage,  // line garbage: bytes of the wrong count, no ':' / CR / LF (like a wrong-rate receiver)
  Nothing,  // silence
};

enum class SimMode { Deterministic, Demo };

// Exception codes in exception replies.
inline constexpr std::uint8_t kExceptionIllegalFunction = 0x01;
inline constexpr std::uint8_t kExceptionIllegalAddress = 0x02;  // also: no such record / module
inline constexpr std::uint8_t kExceptionIllegalValue = 0x03;
inline constexpr std::uint8_t kExceptionDeviceFailure = 0x04;

// Control command registers and the values the UPS acts on.
inline constexpr std::uint16_t kCmdFaultClear = 351;      // 0x00FF clears faults and alarm flags
inline constexpr std::uint16_t kCmdRecordClear = 352;     // 0x00FF / 0xFFFF clear the history
inline constexpr std::uint16_t kCmdMute = 353;            // 0x00FF mute, 0 unmute
inline constexpr std::uint16_t kCmdManualBypass = 354;    // 0x00FF to bypass, 0 back
inline constexpr std::uint16_t kCmdBattery = 355;         // 0x000F test, 0x00F0 maintenance,
                                                          // 0x0F00 boost, 0xF000 float, 0 stop
inline constexpr std::uint16_t kCmdModule = 356;          // module << 8 | action
inline constexpr std::uint16_t kCmdLogo = 357;            // 1: the display takes a logo upload
inline constexpr std::uint16_t kCmdShutdown = 358;        // shut down after value seconds
// Seconds a battery test / maintenance discharge runs before it reports "OK".
inline constexpr double kBatteryTestSeconds = 10.0;
inline constexpr double kBatteryMaintSeconds = 30.0;
// Most history records kept; the oldest go first.
inline constexpr std::size_t kMaxHistoryRecords = 900;
// Most commands / writes remembered for inspection.
inline constexpr std::size_t kMaxLogEntries = 256;

struct SimUpsConfig {
  std::uint8_t address = 1;     // 1..254
  int heldBaud = 0;             // the only rate it understands; 0 = any
  int typeCode = 1;             // register 78, 1..9
  std::uint32_t moduleMask = 0;  // bit i = module ID i + 1 present (30 bits)
  SimMode mode = SimMode::Deterministic;
  std::uint64_t seed = 1;       // demo mode random sequence
  FailMode fail = FailMode::Normal;
  WrongRateReply wrongRate = WrongRateReply::Garbage;
  int logoDisplayType = 1;      // display type reported to a logo upload (1 or 2)
};

struct RegisterWrite {
  std::uint16_t reg;
  std::uint16_t value;
};
using ControlCommand = RegisterWrite;

struct SCodeRecord {
  std::array<std::uint8_t, 72> bytes{};  // byte 0 is replaced by the record count on the wire
};
using HistoryRecord = std::array<std::uint8_t, 8>;

// UPS type 0..8 for a type code 1..9 (1..6 -> 0..5, 7 -> 7, 8 -> 8, 9 -> 6); -1 otherwise.
int UpsTypeForCode(int typeCode);
// Type code 1..9 for a UPS type 0..8; 0 otherwise.
int CodeForUpsType(int upsType);
// Packs one history event into its 8 record bytes for `upsType` (event word split and time
// stamp form as the program decodes them for that type).
HistoryRecord EncodeHistory(int upsType, const HistoryEvent& event);
// Maintenance-code record k of deterministic mode: byte 1 = code number k + 4, bytes 2..7 =
// 2024-05-02 13:45:(10 + k) in BCD, words w0..w31 holding one item state per hex digit as a
// unit reports them (0, 1, 2, 4 or 8 in the S groups, 0, 1 or 2 in the A groups), varied by k.
// Record kSCodeLetterRecord holds the hex letter of a damaged record instead (A0's first word
// 800C), which the analysis refuses.
inline constexpr int kSCodeLetterRecord = 3;
SCodeRecord DefaultSCodeRecord(int k);
// A realistic history of `count` events for `upsType`, oldest first: faults that are set and
// later cleared (module faults with their module's sub-index), battery tests and charge modes,
// transfers and the odd code the program has no name for, stamped a few minutes to days apart.
// The same seed gives the same history.
std::vector<HistoryRecord> GenerateHistory(int upsType, int count, std::uint64_t seed = 1);
// `count` maintenance-code records: record k is DefaultSCodeRecord(k) with its code number and
// stamp varied by k.
std::vector<SCodeRecord> GenerateSCodes(int count);

class SimUps {
 public:
  explicit SimUps(const SimUpsConfig& config = {});

  // ---- configuration (any time) ----
  std::uint8_t Address() const { return config_.address; }
  void SetAddress(std::uint8_t address) { config_.address = address; }
  int HeldBaud() const { return config_.heldBaud; }
  void SetHeldBaud(int baud) { config_.heldBaud = baud; }
  // True if a request sent at `baud` reaches the UPS intact.
  bool AcceptsBaud(int baud) const { return config_.heldBaud == 0 || baud == config_.heldBaud; }
  WrongRateReply WrongRate() const { return config_.wrongRate; }
  void SetWrongRateReply(WrongRateReply w) { config_.wrongRate = w; }
  FailMode Fail() const { return config_.fail; }
  void SetFailMode(FailMode fail) { config_.fail = fail; }
  // Faults of some requests only, on top of the failure mode. The next `replies` answers to
  // block reads (0x03, 0x04, 0x65, 0x6D) that start at register `start` go wrong as `how`
  // makes them (a bad checksum by default: right length and markers, wrong check).
  void FailNextReplies(std::uint16_t start, int replies, FailMode how = FailMode::BadChecksum);
  int FailingRepliesLeft(std::uint16_t start) const;
  // Every reply to a request for record `record` of `function` (0x66 history, 0x6A maintenance
  // codes) has a bad checksum, as from a UPS whose copy of that record is damaged; 0 ends it.
  void GarbleRecord(std::uint8_t function, std::uint16_t record);
  std::uint16_t GarbledRecord(std::uint8_t function) const;
  // Requests of `function` are taken but never answered, as by a UPS without that function.
  void SetUnanswered(std::uint8_t function, bool unanswered = true);
  // A write (0x10) to a refused register is echoed as accepted but its value is not stored, as
  // by a UPS that keeps its own value; a write to an unechoed register is lost on the way:
  // nothing stored and no reply. Both apply to every register a write covers.
  void SetRefusedWrite(std::uint16_t reg, bool refused = true);
  void SetUnechoedWrite(std::uint16_t reg, bool unechoed = true);
  SimMode Mode() const { return config_.mode; }

  int TypeCode() const { return config_.typeCode; }
  int UpsType() const { return UpsTypeForCode(config_.typeCode); }
  // Sets register 78 and the type-dependent values (71, capacity units, history encoding of the
  // default records). Any value is stored (0 or 10 test the program's refusal).
  void SetTypeCode(int code);

  std::uint32_t ModuleMask() const { return config_.moduleMask; }
  // Modules may come and go at run time: registers 119/120 follow, flags of absent modules clear.
  void SetModuleMask(std::uint32_t mask);
  bool ModulePresent(int id) const;
  std::array<std::uint16_t, 3> ModuleFlags(int id) const;
  void SetModuleFlags(int id, const std::array<std::uint16_t, 3>& flags);
  std::uint16_t ModuleData(int id, int reg) const;  // reg 2000..2152 (2000 = id)
  // Module data as the unit reports it: a module whose rectifier was switched off reports no
  // input current, one whose inverter was switched off no inverter voltage and no output current,
  // power or load.
  std::uint16_t ReportedModuleData(int id, int reg) const;
  // Rectifier / inverter switched off by a module command (either sets the module's manual
  // shutdown flag until both are on again).
  bool ModuleRectifierOff(int id) const;
  bool ModuleInverterOff(int id) const;
  void SetModuleData(int id, int reg, std::uint16_t value);

  // ---- register images ----
  std::uint16_t Data(int reg) const;  // 1..80
  void SetData(int reg, std::uint16_t value);
  std::uint16_t Status(int reg) const;  // 81..240, 3000..3190
  void SetStatus(int reg, std::uint16_t value);
  // Poses a mains failure (input and bypass failed, mains voltages 0, battery discharging) or a
  // low battery, and back to normal, on the images of either mode.
  void PoseMainsFailure(bool failed);
  void PoseLowBattery(bool low);
  std::uint16_t Setting(int reg) const;  // 301..480
  void SetSetting(int reg, std::uint16_t value);

  // ---- records ----
  const std::vector<HistoryRecord>& History() const { return history_; }
  void SetHistory(std::vector<HistoryRecord> records);
  void AddHistoryEvent(const HistoryEvent& event);  // encoded for the current type
  const std::vector<SCodeRecord>& SCodes() const { return scodes_; }
  void SetSCodes(std::vector<SCodeRecord> records);

  // ---- what the UPS was told ----
  const std::vector<ControlCommand>& Commands() const { return commands_; }
  std::optional<ControlCommand> LastCommand() const;
  const std::vector<RegisterWrite>& Writes() const { return writes_; }
  bool Muted() const { return muted_; }
  int ShutdownSeconds() const { return shutdownSeconds_; }  // last 358 value, -1 if none
  std::size_t RequestsSeen() const { return requestsSeen_; }  // valid frames for this address
  void ClearLogs();

  // ---- logo upload (after command 357 = 1) ----
  bool LogoMode() const { return logoMode_; }
  bool LogoDone() const { return logoDone_; }
  std::uint32_t LogoBaseAddress() const { return logoBase_; }
  const std::vector<std::uint8_t>& LogoBytes() const { return logoBytes_; }

  // ---- scheduled changes ----
  // Runs `action` once the inner clock reaches `atSeconds` (at the next AdvanceTime after it;
  // at once when that time has passed). Actions due together run in the order given.
  void At(double atSeconds, std::function<void(SimUps&)> action);

  // ---- time ----
  // Moves the inner clock: demo values move; in both modes running battery tests finish and the
  // clock registers 424..426 and the running time advance.
  void AdvanceTime(double seconds);
  double Elapsed() const { return elapsed_; }
  std::uint32_t RunSeconds() const { return runSeconds_; }

  // ---- requests ----
  // One complete request frame; ASCII when it starts with ':', RTU otherwise. Returns the reply
  // frame in the request's framing, or nothing (wrong address, bad frame, Silent). Logo frames
  // are taken while a logo upload runs.
  std::optional<Bytes> HandleFrame(const Bytes& frame);
  // A decoded request PDU (address, function, fields) for this UPS: the reply PDU, or nothing.
  // Failure modes are not applied here.
  std::optional<Bytes> HandlePdu(const Bytes& pdu);
  // Expected length in bytes of an RTU request (or logo frame) that starts with `head`; 0 when
  // it cannot be known from these bytes (too short yet, or unknown function).
  std::size_t ExpectedRtuLength(const std::uint8_t* head, std::size_t n) const;

 private:
  void RunDueActions();
  void LoadDeterministic();
  void ApplyTypeValues();
  void ApplyModuleMask();
  void DefaultModuleData(int id);
  std::optional<Bytes> HandleLogoFrame(const Bytes& frame);
  Bytes ApplyFailure(const Bytes& replyPdu, Framing framing, FailMode fail);
  // The failure that applies to the request `pdu` (counting down a block's failing replies).
  FailMode FailureFor(const Bytes& pdu);
  std::optional<Bytes> ReadBlock(std::uint8_t function, std::uint16_t start, std::uint16_t count,
                                 int module);
  std::optional<Bytes> Exception(std::uint8_t function, std::uint8_t code) const;
  void RunCommand(std::uint16_t reg, std::uint16_t value);
  void Log(std::vector<RegisterWrite>& log, std::uint16_t reg, std::uint16_t value);
  void TickClock(double seconds);
  void TickCommands(double seconds);
  // A calibration reference written to `reg`: the matching live value takes it.
  void Calibrate(std::uint16_t reg, std::uint16_t value);
  void ApplyCalibration();
  // demo mode (sim_demo.cpp)
  void DemoStart();
  void DemoStep(double dt);
  void DemoApply();
  void DemoEvent(int code, int action, int subIndex = 0);

  SimUpsConfig config_;
  std::array<std::uint16_t, 81> data_{};          // index = register, 1..80
  std::array<std::uint16_t, 241> statusLow_{};    // index = register, 81..240
  std::array<std::uint16_t, 191> statusHigh_{};   // index = register - 3000
  std::array<std::uint16_t, 181> settings_{};     // index = register - 300, 301..480
  std::array<std::array<std::uint16_t, 153>, 31> moduleData_{};  // [id][register - 2000]
  std::vector<HistoryRecord> history_;
  bool historyIsDefault_ = true;
  std::vector<SCodeRecord> scodes_;
  std::vector<ControlCommand> commands_;
  std::vector<RegisterWrite> writes_;
  struct BlockFailure {
    int left = 0;
    FailMode how = FailMode::BadChecksum;
  };
  std::map<std::uint16_t, BlockFailure> blockFailures_;
  std::set<std::uint16_t> refusedWrites_;
  std::set<std::uint16_t> unechoedWrites_;
  std::set<std::uint8_t> unanswered_;
  std::map<std::uint8_t, std::uint16_t> garbledRecords_;
  std::size_t requestsSeen_ = 0;
  bool muted_ = false;
  std::array<std::uint8_t, 31> moduleOff_{};  // [id]: bit 0 rectifier off, bit 1 inverter off
  std::map<int, int> calibOffset_;            // data register -> correction in its units
  int shutdownSeconds_ = -1;
  double elapsed_ = 0;
  std::vector<std::pair<double, std::function<void(SimUps&)>>> scheduled_;
  double clockCarry_ = 0;
  std::uint32_t runSeconds_ = kDefaultRunSeconds;
  double batteryTestLeft_ = 0;
  double batteryMaintLeft_ = 0;
  bool logoMode_ = false;
  bool logoDone_ = false;
  std::uint32_t logoBase_ = 0;
  std::vector<std::uint8_t> logoBytes_;

  // demo state
  SimRng rng_;
  struct Demo {
    double mainsNominal = 230.0;
    double mainsVolts = 230.0;
    double sagLeft = 0;          // seconds of the running sag
    double sagVolts = 0;
    double failLeft = 0;         // seconds of the running mains failure
    double nextSag = 0;          // seconds until the next sag
    double nextFail = 0;         // seconds until the next failure
    double load = 0.4;           // fraction of rated load
    double charge = 1.0;         // battery state of charge 0..1
    double boostLeft = 0;        // seconds of boost charge after a discharge
    int alarmModule = 0;         // module (or cabinet unit 1 when 0 modules) with an alarm
    int alarmFlag = 0;
    double alarmLeft = 0;
    double nextAlarm = 0;
    bool mainsFailed = false;
    bool lowBattery = false;
  } demo_;
};

}  // namespace vixa::sim
