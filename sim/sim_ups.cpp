// The simulated UPS: register images, request handling, control commands, clock.
#include "sim_ups.h"

#include <algorithm>
#include <cmath>

#include "sim_clock.h"
#include "sim_registers.h"

namespace vixa::sim {

namespace {

constexpr std::uint8_t kExceptionBit = 0x80;
// 125 words make 250 data bytes. With the address, function, byte count and 2 CRC bytes, that is
// 255 bytes.
constexpr int kMaxReadCount = 125;  // largest block one reply carries (RTU 255 bytes)
// Modules are numbered 1..30, one bit each in the 30-bit module mask.
constexpr int kModuleCountMax = 30;

std::uint16_t Word(const Bytes& b, std::size_t at) {
  // Big-endian. The caller must make sure at + 1 lies inside b; HandlePdu checks the PDU size
  // first.
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

void PutWord(Bytes& b, std::uint16_t w) {
  b.push_back(static_cast<std::uint8_t>(w >> 8));
  b.push_back(static_cast<std::uint8_t>(w & 0xFF));
}

// Flag words of module m live at status registers 3071 + 4(m - 1) + w.
int FlagIndex(int id, int w) { return 71 + 4 * (id - 1) + w; }

}  // namespace

// ---- type codes and records ----

int UpsTypeForCode(int typeCode) {
  // For example, code 3 gives type 2 and code 9 gives type 6. Codes outside 1..9 give -1.
  if (typeCode >= 1 && typeCode <= 6) return typeCode - 1;
  if (typeCode == 7) return 7;
  if (typeCode == 8) return 8;
  if (typeCode == 9) return 6;
  return -1;
}

int CodeForUpsType(int upsType) {
  // Searches codes 1..9 in order. A type that no code maps to gives 0.
  for (int code = 1; code <= 9; ++code)
    if (UpsTypeForCode(code) == upsType) return code;
  return 0;
}

HistoryRecord EncodeHistory(int upsType, const HistoryEvent& e) {
  // Zero-filled, so bytes a format does not use stay 0, such as r2..r3 in running-seconds records.
  HistoryRecord r{};
  // ModelA, ModelD, ModelG: 9-bit code, 2-bit action, 5-bit sub-index; the others 10/2/4.
  const bool nineBit = upsType == 0 || upsType == 3 || upsType == 6;
  // Fields that are too wide are masked. For example, code 16 with action 1 and sub-index 0 gives
  // 0x0820 in the nine-bit layout and 0x0410 in the ten-bit one.
  std::uint16_t w = nineBit
      ? static_cast<std::uint16_t>(((e.code & 0x1FF) << 7) | ((e.action & 3) << 5) |
                                   (e.subIndex & 0x1F))
      : static_cast<std::uint16_t>(((e.code & 0x3FF) << 6) | ((e.action & 3) << 4) |
                                   (e.subIndex & 0x0F));
  r[0] = static_cast<std::uint8_t>(w >> 8);
  r[1] = static_cast<std::uint8_t>(w & 0xFF);
  // ModelF..ModelJ stamp running seconds (high word in r6..r7, low word in r4..r5), the others
  // a BCD calendar.
  if (upsType >= 5) {
    // For example, 0x00012345 seconds gives r6 = 0x00, r7 = 0x01, r4 = 0x23 and r5 = 0x45.
    const std::uint32_t s = e.runSeconds;
    r[6] = static_cast<std::uint8_t>(s >> 24);
    r[7] = static_cast<std::uint8_t>(s >> 16);
    r[4] = static_cast<std::uint8_t>(s >> 8);
    r[5] = static_cast<std::uint8_t>(s);
  } else {
    r[2] = IntToBCD(e.time.second);
    r[3] = IntToBCD(e.time.minute);
    r[4] = IntToBCD(e.time.hour);
    r[5] = IntToBCD(e.time.day);
    r[6] = IntToBCD(e.time.month);
    r[7] = IntToBCD(e.time.year % 100);
  }
  return r;
}

SCodeRecord DefaultSCodeRecord(int k) {
  SCodeRecord rec;
  auto& b = rec.bytes;
  // Every default record carries the default record count in byte 0.
  b[0] = static_cast<std::uint8_t>(kDefaultSCodeCount);
  b[1] = static_cast<std::uint8_t>((k + 4) & 0x0F);
  const CalendarTime t{2024, 5, 2, 13, 45, 10 + k};
  b[2] = IntToBCD(t.second);
  b[3] = IntToBCD(t.minute);
  b[4] = IntToBCD(t.hour);
  b[5] = IntToBCD(t.day);
  b[6] = IntToBCD(t.month);
  b[7] = IntToBCD(t.year % 100);
  // One digit per item, groups S0, S1, A0..A5 of 16 items each: a unit on inverter with its
  // breakers closed, the battery in a state that changes with k, and one alarm item raised.
  std::array<std::uint8_t, 128> items = {
      1, 2, 2, 1, 2, 1, 1, 1, 0, 1, 1, 1, 1, 0, 2, 0,  // S0
      0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,  // S1
  };
  static constexpr std::uint8_t kBattery[] = {2, 1, 4, 2, 8};  // float, boost, discharging, off
  // Cycles through the five entries. For example, k = 3 gives 2.
  items[4] = kBattery[k % 5];
  // A0..A5: a fault (1) on one item and a high reading (2) on A0 item 9 every other record.
  items[static_cast<std::size_t>(32 + (k * 37) % 96)] = 1;
  // Written after the fault item, so if both land on item 41, the 2 is kept.
  if (k % 2 == 0) items[32 + 9] = 2;
  for (int i = 0; i < 32; ++i) {
    int w = 0;
    // Four items per word, first item in the high nibble. For example, items 1, 2, 2, 1 give
    // 0x1221.
    for (int d = 0; d < 4; ++d) w = (w << 4) | items[static_cast<std::size_t>(4 * i + d)];
    // The record kept for the analysis' refusal: a hex letter in its first A0 word.
    if (k == kSCodeLetterRecord && i == 8) w = 0x800C;
    // The 32 words fill bytes 8..71 of the record.
    b[8 + 2 * i] = static_cast<std::uint8_t>(w >> 8);
    b[9 + 2 * i] = static_cast<std::uint8_t>(w & 0xFF);
  }
  return rec;
}

std::vector<HistoryRecord> GenerateHistory(int upsType, int count, std::uint64_t seed) {
  struct Kind {
    int code;
    bool paired;     // set now, cleared later
    bool perModule;  // carries the module's sub-index
  };
  // Events a field unit logs, from the common to the rare.
  static constexpr Kind kKinds[] = {
      {16, true, false},  {5, false, false},  {4, false, false},  {3, false, false},
      {0, false, false},  {1, false, false},  {47, true, true},   {49, true, true},
      {53, true, true},   {55, true, false},  {24, true, false},  {36, false, false},
      {37, false, false}, {38, false, false}, {43, false, false}, {45, false, true},
      {46, false, true},  {63, false, false}, {64, false, false}, {65, true, false},
      {89, true, false},  {119, true, true},  {140, true, false}, {174, false, false},
      {10, true, false},  {201, false, false},
  };
  constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
  const bool nineBit = upsType == 0 || upsType == 3 || upsType == 6;
  // The sub-index field is 5 bits wide in the nine-bit layout and 4 bits in the other.
  const int maxSub = nineBit ? 31 : 15;
  SimRng rng(seed);
  std::vector<HistoryRecord> out;
  out.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  // Calendar time as seconds from 2019-01-01, and the running time.
  long long t = 0;
  std::uint32_t run = 1000;
  auto stamp = [&](HistoryEvent& e) {
    long long days = t / 86400;
    const long long secs = t % 86400;
    CalendarTime c{2019, 1, 1, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                   static_cast<int>(secs % 60)};
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (;;) {
      // Every year divisible by 4 counts as a leap year here.
      const bool leap = c.year % 4 == 0;
      const int yearDays = leap ? 366 : 365;
      if (days < yearDays) break;
      days -= yearDays;
      ++c.year;
    }
    for (int m = 0; m < 12; ++m) {
      // February gets a 29th day in those same years.
      const int md = kMonthDays[m] + (m == 1 && c.year % 4 == 0 ? 1 : 0);
      if (days < md) {
        c.month = m + 1;
        c.day = static_cast<int>(days) + 1;
        break;
      }
      days -= md;
    }
    e.time = c;
    e.runSeconds = run;
  };
  auto advance = [&](int lo, int hi) {
    const int step = rng.Between(lo, hi);
    t += step;
    run += static_cast<std::uint32_t>(step);
  };
  struct Pending {
    HistoryEvent e;
    int left;  // events until it clears
  };
  std::vector<Pending> open;
  while (static_cast<int>(out.size()) < count) {
    // A fault that is due clears first.
    bool cleared = false;
    // Entries are decremented in order until one falls due. The loop then stops, so entries after
    // it are not decremented in that pass.
    for (auto it = open.begin(); it != open.end(); ++it) {
      if (--it->left <= 0) {
        HistoryEvent e = it->e;
        e.action = 0;
        advance(5, 900);
        stamp(e);
        out.push_back(EncodeHistory(upsType, e));
        // Erasing and then breaking at once means the invalidated iterator is never used again.
        open.erase(it);
        cleared = true;
        break;
      }
    }
    // A clearing record counts toward count, so fewer new events fit.
    if (cleared) continue;
    // With probability 0.6 the kind comes from the first nine entries; otherwise it comes from all
    // 26.
    const Kind& k = kKinds[rng.Between(0, rng.Chance(0.6) ? 8 : kKindCount - 1)];
    HistoryEvent e;
    e.code = k.code;
    e.action = 1;
    e.subIndex = k.perModule ? rng.Between(1, maxSub) : 0;
    // Events are usually 60..20000 s apart. One time in five the gap can be up to 400000 s.
    advance(60, rng.Chance(0.2) ? 400000 : 20000);
    stamp(e);
    out.push_back(EncodeHistory(upsType, e));
    // A paired event is cleared with action 0 after 1..6 later rounds.
    if (k.paired) open.push_back({e, rng.Between(1, 6)});
  }
  // A count of 0 or less returns an empty vector.
  return out;
}

std::vector<SCodeRecord> GenerateSCodes(int count) {
  std::vector<SCodeRecord> out;
  for (int k = 1; k <= count; ++k) {
    SCodeRecord r = DefaultSCodeRecord(k);
    // Overrides byte 1 and the timestamp of the default record. For example, k = 1 gives byte 1 =
    // 10 and the time 2024-02-02 01:07:13.
    r.bytes[1] = static_cast<std::uint8_t>((k * 7 + 3) & 0x0F);
    const CalendarTime t{2024, 1 + (k % 12), 1 + (k % 28), k % 24, (k * 7) % 60, (k * 13) % 60};
    r.bytes[2] = IntToBCD(t.second);
    r.bytes[3] = IntToBCD(t.minute);
    r.bytes[4] = IntToBCD(t.hour);
    r.bytes[5] = IntToBCD(t.day);
    r.bytes[6] = IntToBCD(t.month);
    r.bytes[7] = IntToBCD(t.year % 100);
    out.push_back(r);
  }
  return out;
}

// ---- construction and configuration ----

SimUps::SimUps(const SimUpsConfig& config) : config_(config), rng_(config.seed) {
  // Only the 30 module bits are kept.
  config_.moduleMask &= 0x3FFFFFFFu;
  LoadDeterministic();
  if (config_.mode == SimMode::Demo) DemoStart();
}

void SimUps::LoadDeterministic() {
  data_.fill(0);
  statusLow_.fill(0);
  statusHigh_.fill(0);
  settings_.fill(0);
  // data_ and statusLow_ are indexed by the register number itself; settings_ is indexed by
  // register - 300.
  for (const auto& rv : kDeterministicData) data_[rv.reg] = rv.value;
  for (const auto& rv : kDeterministicStatus) statusLow_[rv.reg] = rv.value;
  for (const auto& rv : kDefaultSettings) settings_[rv.reg - 300] = rv.value;
  for (int id = 1; id <= kModuleCountMax; ++id) DefaultModuleData(id);
  scodes_.clear();
  for (int k = 1; k <= kDefaultSCodeCount; ++k) scodes_.push_back(DefaultSCodeRecord(k));
  historyIsDefault_ = true;
  // Runs after historyIsDefault_ is set, so the default history is encoded in the configured
  // type's format. ApplyModuleMask then zeroes the flags of absent modules.
  ApplyTypeValues();
  ApplyModuleMask();
}

void SimUps::PoseMainsFailure(bool failed) {
  statusLow_[reg::kInputFail] = failed ? 1 : 0;
  statusLow_[reg::kBypassVoltFail] = failed ? 1 : 0;
  statusLow_[reg::kBatteryState] = failed ? 3 : 1;
  for (int p = 0; p < 3; ++p) {
    std::uint16_t normal = 0;
    for (const auto& rv : kDeterministicData)
      if (rv.reg == reg::kMainsVoltA + p) normal = rv.value;
    data_[reg::kMainsVoltA + p] = failed ? 0 : normal;
  }
}

void SimUps::PoseLowBattery(bool low) { statusLow_[reg::kBatteryVoltLow] = low ? 1 : 0; }

void SimUps::DefaultModuleData(int id) {
  auto& m = moduleData_[id];
  m.fill(0);
  for (const auto& rv : kModuleDataTemplate) m[rv.reg - 2000] = rv.value;
  // These words depend on the module ID, so each module gets its own values.
  for (int reg : {2000, 2073, 2074, 2097, 2098, 2099, 2100, 2101, 2102, 2103, 2104})
    m[reg - 2000] = ModuleItemForId(reg, id);
}

void SimUps::ApplyTypeValues() {
  const int type = UpsType();
  data_[reg::kTypeCode] = static_cast<std::uint16_t>(config_.typeCode);
  // An unknown type code gets the calibration bits of type 0.
  data_[reg::kCalibrationBits] = DeterministicCalibrationBits(type < 0 ? 0 : type);
  // Capacities, batteries and the charge limit of the type's range, in the type's units.
  if (type >= 0 && type <= 8) {
    const TypeSettings& t = kTypeSettings[type];
    // Types that count capacity in VA get the kVA figures times 1000. The others keep them as they
    // are.
    const std::uint16_t scale = CapacityInVA(type) ? 1000 : 1;
    settings_[321 - 300] = static_cast<std::uint16_t>(t.cabinetKva * scale);
    settings_[322 - 300] = static_cast<std::uint16_t>(t.usedCabinetKva * scale);
    settings_[323 - 300] = static_cast<std::uint16_t>(t.moduleKva * scale);
    settings_[324 - 300] = static_cast<std::uint16_t>(t.usedModuleKva * scale);
    // Only types 0..8 touch these settings. Any other type keeps the values it already had.
    settings_[311 - 300] = t.battBlocks;
    settings_[314 - 300] = t.boostCentivolts;
    settings_[317 - 300] = t.chargeLimit;
  }
  // A history set by SetHistory or AddHistoryEvent is kept. Only the default history is re-encoded
  // for the new type.
  if (historyIsDefault_) {
    history_.clear();
    for (const auto& e : kDefaultHistory) history_.push_back(EncodeHistory(type < 0 ? 0 : type, e));
  }
}

void SimUps::SetTypeCode(int code) {
  config_.typeCode = code;
  ApplyTypeValues();
}

void SimUps::ApplyModuleMask() {
  const std::uint32_t mask = config_.moduleMask;
  // For example, mask 0x00030005 gives a high word of 0x0003 and a low word of 0x0005.
  statusLow_[reg::kModuleMaskHigh] = static_cast<std::uint16_t>((mask >> 16) & 0x3FFF);
  statusLow_[reg::kModuleMaskLow] = static_cast<std::uint16_t>(mask & 0xFFFF);
  for (int id = 1; id <= kModuleCountMax; ++id) {
    // Absent modules lose all four flag words. Flags of present modules are left as they are.
    if (!ModulePresent(id))
      for (int w = 0; w < 4; ++w) statusHigh_[FlagIndex(id, w)] = 0;
  }
}

void SimUps::SetModuleMask(std::uint32_t mask) {
  config_.moduleMask = mask & 0x3FFFFFFFu;
  ApplyModuleMask();
  // Removing the module that carries the demo alarm also ends that alarm.
  if (demo_.alarmModule > 0 && !ModulePresent(demo_.alarmModule)) demo_.alarmLeft = 0;
}

bool SimUps::ModulePresent(int id) const {
  // Module id is bit id - 1 of the mask.
  return id >= 1 && id <= kModuleCountMax && ((config_.moduleMask >> (id - 1)) & 1u);
}

std::array<std::uint16_t, 3> SimUps::ModuleFlags(int id) const {
  if (id < 1 || id > kModuleCountMax) return {0, 0, 0};
  // Returns only the first three of the module's four flag words; SetModuleFlags writes the same
  // three.
  return {statusHigh_[FlagIndex(id, 0)], statusHigh_[FlagIndex(id, 1)],
          statusHigh_[FlagIndex(id, 2)]};
}

void SimUps::SetModuleFlags(int id, const std::array<std::uint16_t, 3>& flags) {
  if (id < 1 || id > kModuleCountMax) return;
  for (int w = 0; w < 3; ++w) statusHigh_[FlagIndex(id, w)] = flags[w];
}

std::uint16_t SimUps::ModuleData(int id, int reg) const {
  // Module words run from 2000 to 2152, 153 words. Anything else reads as 0 and is not written.
  if (id < 1 || id > kModuleCountMax || reg < 2000 || reg > 2152) return 0;
  return moduleData_[id][reg - 2000];
}

void SimUps::SetModuleData(int id, int reg, std::uint16_t value) {
  if (id < 1 || id > kModuleCountMax || reg < 2000 || reg > 2152) return;
  moduleData_[id][reg - 2000] = value;
}

// ---- register images ----

std::uint16_t SimUps::Data(int reg) const {
  // An out-of-range register reads as 0, and writing one does nothing. The same holds for the
  // status and settings accessors.
  return (reg >= 1 && reg <= 80) ? data_[reg] : 0;
}
void SimUps::SetData(int reg, std::uint16_t value) {
  if (reg >= 1 && reg <= 80) data_[reg] = value;
}
std::uint16_t SimUps::Status(int reg) const {
  // Two separate ranges: 81..240 indexed directly, and 3000..3190 offset by 3000.
  if (reg >= 81 && reg <= 240) return statusLow_[reg];
  if (reg >= 3000 && reg <= 3190) return statusHigh_[reg - 3000];
  return 0;
}
void SimUps::SetStatus(int reg, std::uint16_t value) {
  if (reg >= 81 && reg <= 240) statusLow_[reg] = value;
  if (reg >= 3000 && reg <= 3190) statusHigh_[reg - 3000] = value;
}
std::uint16_t SimUps::Setting(int reg) const {
  return (reg >= 301 && reg <= 480) ? settings_[reg - 300] : 0;
}
void SimUps::SetSetting(int reg, std::uint16_t value) {
  if (reg >= 301 && reg <= 480) settings_[reg - 300] = value;
}

// ---- records and logs ----

void SimUps::SetHistory(std::vector<HistoryRecord> records) {
  history_ = std::move(records);
  // From now on, type changes no longer replace this history.
  historyIsDefault_ = false;
}

void SimUps::AddHistoryEvent(const HistoryEvent& event) {
  const int type = UpsType();
  history_.push_back(EncodeHistory(type < 0 ? 0 : type, event));
  // Keeps the newest kMaxHistoryRecords records, dropping the oldest.
  if (history_.size() > kMaxHistoryRecords)
    history_.erase(history_.begin(), history_.end() - kMaxHistoryRecords);
  historyIsDefault_ = false;
}

void SimUps::SetSCodes(std::vector<SCodeRecord> records) { scodes_ = std::move(records); }

bool SimUps::ModuleRectifierOff(int id) const {
  // In moduleOff_, bit 1 means rectifier off and bit 2 means inverter off. Both are set by the
  // module command.
  return id >= 1 && id <= kModuleCountMax && (moduleOff_[static_cast<std::size_t>(id)] & 1) != 0;
}

bool SimUps::ModuleInverterOff(int id) const {
  return id >= 1 && id <= kModuleCountMax && (moduleOff_[static_cast<std::size_t>(id)] & 2) != 0;
}

std::uint16_t SimUps::ReportedModuleData(int id, int reg) const {
  const int item = reg - 2000;
  auto within = [item](int first, int count) { return item >= first && item < first + count; };
  if (ModuleRectifierOff(id) && within(reg::kModInCurrA, 3)) return 0;
  if (ModuleInverterOff(id) &&
      (within(reg::kModInvVoltA, 3) || within(reg::kModOutCurrA, 3) ||
       within(reg::kModApparentA, 3) || within(reg::kModActiveA, 3) ||
       within(reg::kModReactiveA, 3) || within(reg::kModLoadA, 3)))
    return 0;
  // The stored value, or 0 when the module id or register is out of range.
  return ModuleData(id, reg);
}

// ---- calibration ----

namespace {

// The live value a calibration register corrects: its first register and the data register
// of its first phase (DC and transformer references have none on the data pages).
struct CalibTarget {
  int firstCalib;
  int phases;
  int firstData;
};
// For example, calibration register 347 is the third phase of the mains entry, so it corrects
// kMainsVoltA + 2.
constexpr CalibTarget kCalibTargets[] = {
    {336, 3, reg::kUnitInvVoltA}, {339, 3, reg::kUnitBypassVoltA}, {345, 3, reg::kMainsVoltA},
    {348, 2, reg::kBattVoltPos},  {401, 3, reg::kOutVoltA},        {404, 3, reg::kBypassVoltA},
};
constexpr int kCalibLow = 1000;   // 100.0 V
constexpr int kCalibHigh = 3000;  // 300.0 V

int CalibDataRegister(int calibReg) {
  for (const CalibTarget& t : kCalibTargets)
    if (calibReg >= t.firstCalib && calibReg < t.firstCalib + t.phases)
      return t.firstData + (calibReg - t.firstCalib);
  // 0 means no target. Calibrate then ignores the write.
  return 0;
}

}  // namespace

void SimUps::Calibrate(std::uint16_t reg, std::uint16_t value) {
  const int target = CalibDataRegister(reg);
  // A reference outside what the unit takes corrects nothing.
  if (target == 0 || value < kCalibLow || value > kCalibHigh) return;
  int& offset = calibOffset_[target];
  const int raw = static_cast<int>(data_[target]) - offset;
  // The offset is taken against the uncorrected value. For example, data 2300 with offset 0 and
  // value 2310 gives offset 10. A later value of 2305 gives raw 2300 and offset 5.
  offset = static_cast<int>(value) - raw;
  data_[target] = value;
}

// After the demo values moved: every corrected value keeps its correction.
void SimUps::ApplyCalibration() {
  for (const auto& [target, offset] : calibOffset_) {
    const int v = static_cast<int>(data_[target]) + offset;
    // Clamped so that a negative offset cannot wrap below 0 or above 0xFFFF.
    data_[target] = static_cast<std::uint16_t>(std::clamp(v, 0, 0xFFFF));
  }
}

std::optional<ControlCommand> SimUps::LastCommand() const {
  if (commands_.empty()) return std::nullopt;
  return commands_.back();
}

void SimUps::ClearLogs() {
  commands_.clear();
  writes_.clear();
  requestsSeen_ = 0;
}

void SimUps::Log(std::vector<RegisterWrite>& log, std::uint16_t reg, std::uint16_t value) {
  // At the cap, the oldest entry is dropped, so each log keeps its newest kMaxLogEntries writes.
  if (log.size() >= kMaxLogEntries) log.erase(log.begin());
  log.push_back({reg, value});
}

// ---- time ----

void SimUps::AdvanceTime(double seconds) {
  // The negated comparison also rejects NaN and 0.
  if (!(seconds > 0)) return;
  elapsed_ += seconds;
  TickClock(seconds);
  TickCommands(seconds);
  if (config_.mode == SimMode::Demo) {
    double left = seconds;
    // The demo model steps at most 1 s at a time. For example, 2.5 s runs as 1, 1 and 0.5.
    while (left > 0) {
      const double dt = std::min(left, 1.0);
      DemoStep(dt);
      left -= dt;
    }
    DemoApply();
    // Runs after DemoApply, so calibrated values keep their corrections over the new demo values.
    ApplyCalibration();
  }
  // Scheduled actions run after the time and state updates, so they see the new values.
  RunDueActions();
}

void SimUps::At(double atSeconds, std::function<void(SimUps&)> action) {
  scheduled_.emplace_back(atSeconds, std::move(action));
  // An action whose time has already passed runs at once.
  RunDueActions();
}

void SimUps::RunDueActions() {
  // Taken out before running, so an action may schedule another.
  std::vector<std::function<void(SimUps&)>> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->first <= elapsed_) {
      due.push_back(std::move(it->second));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  // Actions run after the scan ends, so one scheduled here waits for the next RunDueActions.
  for (auto& action : due) action(*this);
}

void SimUps::TickClock(double seconds) {
  // Fractions carry over. For example, 0.4 s then 0.7 s gives 1 whole second and leaves 0.1.
  clockCarry_ += seconds;
  const auto whole = static_cast<std::int64_t>(std::floor(clockCarry_));
  if (whole <= 0) return;
  clockCarry_ -= static_cast<double>(whole);
  runSeconds_ += static_cast<std::uint32_t>(whole);
  CalendarTime t;
  // The clock lives in settings 424..426. If they do not decode, runSeconds_ still advances but
  // the clock stays as it is.
  if (!DecodeClock(settings_[424 - 300], settings_[425 - 300], settings_[426 - 300], t)) return;
  t = AddSeconds(t, whole);
  EncodeClock(t, settings_[424 - 300], settings_[425 - 300], settings_[426 - 300]);
}

void SimUps::TickCommands(double seconds) {
  if (batteryTestLeft_ > 0) {
    batteryTestLeft_ -= seconds;
    // The test ends once its remaining seconds reach 0. It is then marked OK, status word 98 is
    // cleared and the battery state returns to 1.
    if (batteryTestLeft_ <= 0) {
      batteryTestLeft_ = 0;
      statusLow_[reg::kBatteryTest] = 1;  // test OK
      statusLow_[98] = 0;
      statusLow_[reg::kBatteryState] = 1;
      DemoEvent(37, 1);
    }
  }
  if (batteryMaintLeft_ > 0) {
    batteryMaintLeft_ -= seconds;
    if (batteryMaintLeft_ <= 0) {
      batteryMaintLeft_ = 0;
      statusLow_[reg::kBatteryMaint] = 1;  // maintenance OK
      statusLow_[100] = 0;
      statusLow_[reg::kBatteryState] = 1;
      DemoEvent(40, 1);
    }
  }
}

// History event stamped with the UPS's own clock and running time.
void SimUps::DemoEvent(int code, int action, int subIndex) {
  HistoryEvent e;
  e.code = code;
  e.action = action;
  e.subIndex = subIndex;
  DecodeClock(settings_[424 - 300], settings_[425 - 300], settings_[426 - 300], e.time);
  e.runSeconds = runSeconds_;
  AddHistoryEvent(e);
}

// ---- control commands ----

void SimUps::RunCommand(std::uint16_t reg, std::uint16_t value) {
  // Every command is logged, including values that change nothing.
  Log(commands_, reg, value);
  switch (reg) {
    case kCmdFaultClear:
      // A value of 0 does nothing.
      if (value == 0) break;
      for (int id = 1; id <= kModuleCountMax; ++id) SetModuleFlags(id, {0, 0, 0});
      // Clears status registers kUnit1Present + 1 through + 8, along with every module's flags.
      for (int r = 1; r <= 8; ++r) statusLow_[reg::kUnit1Present + r] = 0;
      demo_.alarmLeft = 0;
      DemoEvent(43, 1);
      break;
    case kCmdRecordClear:
      // 0x00FF clears the history only, and 0xFFFF clears both the history and the S-codes. Any
      // other value clears nothing.
      if (value == 0x00FF || value == 0xFFFF) {
        history_.clear();
        historyIsDefault_ = false;
      }
      if (value == 0xFFFF) scodes_.clear();
      break;
    case kCmdMute:
      muted_ = value != 0;
      break;
    case kCmdManualBypass:
      statusLow_[reg::kSupplySource] = value != 0 ? 2 : 1;
      statusLow_[reg::kManualBypass] = value != 0 ? 1 : 0;
      DemoEvent(value != 0 ? 63 : 64, 1);
      break;
    case kCmdBattery:
      // A test or maintenance run starts only while the battery-connected word is 1. Otherwise the
      // command does nothing and logs no event.
      if (value == 0x000F && statusLow_[reg::kBatteryConnected] == 1) {
        statusLow_[reg::kBatteryTest] = 3;  // testing
        statusLow_[98] = 1;
        statusLow_[reg::kBatteryState] = 3;
        batteryTestLeft_ = kBatteryTestSeconds;
        DemoEvent(36, 1);
      } else if (value == 0x00F0 && statusLow_[reg::kBatteryConnected] == 1) {
        statusLow_[reg::kBatteryMaint] = 3;  // maintaining
        statusLow_[100] = 1;
        statusLow_[reg::kBatteryState] = 3;
        batteryMaintLeft_ = kBatteryMaintSeconds;
        DemoEvent(39, 1);
      } else if (value == 0x0F00) {
        statusLow_[reg::kBatteryState] = 2;
        DemoEvent(75, 1);
      } else if (value == 0xF000) {
        statusLow_[reg::kBatteryState] = 1;
        DemoEvent(76, 1);
      } else if (value == 0x0000) {
        // Cancelling resets the test or maintenance status only for the one still running; a
        // finished result is kept.
        if (batteryTestLeft_ > 0) statusLow_[reg::kBatteryTest] = 0;
        if (batteryMaintLeft_ > 0) statusLow_[reg::kBatteryMaint] = 0;
        batteryTestLeft_ = batteryMaintLeft_ = 0;
        statusLow_[98] = statusLow_[100] = 0;
        statusLow_[reg::kBatteryState] = 1;
        DemoEvent(42, 1);
      }
      break;
    case kCmdModule: {
      // For example, 0x0302 means module 3, action 2, which turns its inverter off. Module 127
      // applies the action to every present module.
      const int module = value >> 8;
      const int action = value & 0xFF;
      // Actions 0..3: rectifier off / on, inverter off / on. A module with either part off
      // shows its "Manual Shutdown" flag (flag 8) and stops reporting that part's values.
      if (action > 3) break;
      const std::uint8_t part = action < 2 ? 1 : 2;
      const bool off = action == 0 || action == 2;
      for (int id = 1; id <= kModuleCountMax; ++id) {
        if (!ModulePresent(id) || (module != 127 && module != id)) continue;
        auto& bits = moduleOff_[static_cast<std::size_t>(id)];
        bits = static_cast<std::uint8_t>(off ? (bits | part) : (bits & ~part));
        auto& w0 = statusHigh_[FlagIndex(id, 0)];
        // Bit 0x0100 of flag word 0 stays set while either part is off.
        w0 = static_cast<std::uint16_t>(bits != 0 ? (w0 | 0x0100) : (w0 & ~0x0100));
      }
      break;
    }
    case kCmdLogo:
      // Only value 1 starts a logo upload, which discards any bytes already collected.
      if (value == 1) {
        logoMode_ = true;
        logoDone_ = false;
        logoBytes_.clear();
      }
      break;
    case kCmdShutdown:
      shutdownSeconds_ = value;
      break;
    default:
      break;
  }
}

// ---- requests ----

std::optional<Bytes> SimUps::Exception(std::uint8_t function, std::uint8_t code) const {
  // A three-byte exception PDU: the address, the function with its top bit set, and the code.
  return Bytes{config_.address, static_cast<std::uint8_t>(function | kExceptionBit), code};
}

std::optional<Bytes> SimUps::ReadBlock(std::uint8_t function, std::uint16_t start,
                                       std::uint16_t count, int module) {
  // The count is checked before the address. For example, a count of 126 gets an illegal-value
  // exception even for a valid start.
  if (count < 1 || count > kMaxReadCount) return Exception(function, kExceptionIllegalValue);
  const int first = start;
  const int last = start + count - 1;
  auto inside = [&](int lo, int hi) { return first >= lo && last <= hi; };
  Bytes reply{config_.address, function, static_cast<std::uint8_t>((2 * count) & 0xFF)};
  switch (function) {
    case kFuncReadData:
      if (!inside(1, 80)) return Exception(function, kExceptionIllegalAddress);
      for (int r = first; r <= last; ++r) PutWord(reply, data_[r]);
      break;
    case kFuncReadStatus:
      // A block must lie entirely inside one of the two ranges. One that spans 240 to 3000 is
      // refused.
      if (!inside(81, 240) && !inside(3000, 3190))
        return Exception(function, kExceptionIllegalAddress);
      for (int r = first; r <= last; ++r) PutWord(reply, Status(r));
      break;
    case kFuncReadSettings:
      if (!inside(301, 480)) return Exception(function, kExceptionIllegalAddress);
      for (int r = first; r <= last; ++r) PutWord(reply, settings_[r - 300]);
      break;
    case kFuncModuleData:
      if (!inside(2000, 2152) || !ModulePresent(module))
        return Exception(function, kExceptionIllegalAddress);
      for (int r = first; r <= last; ++r)
        PutWord(reply,
                r == 2000 ? static_cast<std::uint16_t>(module) : ReportedModuleData(module, r));
      break;
    default:
      return Exception(function, kExceptionIllegalFunction);
  }
  return reply;
}

std::optional<Bytes> SimUps::HandlePdu(const Bytes& pdu) {
  // The PDU has no checksum; byte 0 is the address and byte 1 the function.
  if (pdu.size() < 2) return std::nullopt;
  const std::uint8_t function = pdu[1];
  const std::uint8_t a = config_.address;
  switch (function) {
    case kFuncReadData:
    case kFuncReadStatus:
    case kFuncReadSettings:
      // Six bytes: address, function, start word and count word.
      if (pdu.size() != 6) return Exception(function, kExceptionIllegalValue);
      return ReadBlock(function, Word(pdu, 2), Word(pdu, 4), 0);
    case kFuncModuleData: {
      // Nine bytes: start, count, a byte count of 2 * count, and the module id word.
      if (pdu.size() != 9) return Exception(function, kExceptionIllegalValue);
      const std::uint16_t count = Word(pdu, 4);
      if (pdu[6] != static_cast<std::uint8_t>((2 * count) & 0xFF))
        return Exception(function, kExceptionIllegalValue);
      return ReadBlock(function, Word(pdu, 2), count, Word(pdu, 7));
    }
    case kFuncWriteOne: {
      // address, 0x10, register, quantity n, byte count 2n, n values
      if (pdu.size() < 9) return Exception(function, kExceptionIllegalValue);
      const std::uint16_t reg = Word(pdu, 2);
      const std::uint16_t n = Word(pdu, 4);
      // n is capped at 123 first, so 2 * n fits in the byte count. The PDU is then at most 253
      // bytes, and 255 with the CRC.
      if (n < 1 || n > 123 || pdu[6] != 2 * n || pdu.size() != 7u + 2u * n)
        return Exception(function, kExceptionIllegalValue);
      // For example, reg 479 with n = 3 ends at 481 and is refused.
      if (reg < 301 || reg + n - 1 > 480) return Exception(function, kExceptionIllegalAddress);
      for (int i = 0; i < n; ++i)
        if (unechoedWrites_.contains(static_cast<std::uint16_t>(reg + i))) return std::nullopt;
      for (int i = 0; i < n; ++i) {
        const auto r = static_cast<std::uint16_t>(reg + i);
        const std::uint16_t value = Word(pdu, 7 + 2 * i);
        // The log keeps what was asked for; a refused register keeps its value.
        if (!refusedWrites_.contains(r)) {
          settings_[r - 300] = value;
          // Calibrate acts only on the calibration registers in kCalibTargets; other values are
          // just stored.
          Calibrate(r, value);
        }
        Log(writes_, r, value);
      }
      Bytes reply{a, function};
      PutWord(reply, reg);
      PutWord(reply, n);
      return reply;
    }
    case kFuncCtrlCmd: {
      // Exactly one register, with a byte count of 2.
      if (pdu.size() != 9 || Word(pdu, 4) != 1 || pdu[6] != 2)
        return Exception(function, kExceptionIllegalValue);
      const std::uint16_t reg = Word(pdu, 2);
      // Registers in range that the switch does not handle are still logged and echoed.
      if (reg < kCmdFaultClear || reg > kCmdShutdown)
        return Exception(function, kExceptionIllegalAddress);
      RunCommand(reg, Word(pdu, 7));
      Bytes reply{a, function};
      PutWord(reply, reg);
      PutWord(reply, 1);
      return reply;
    }
    case kFuncHislog: {
      if (pdu.size() != 6) return Exception(function, kExceptionIllegalValue);
      const std::uint16_t n = Word(pdu, 2);
      // n is 1-based. With an empty history, every request gets an illegal-address exception.
      if (n < 1 || n > history_.size()) return Exception(function, kExceptionIllegalAddress);
      // 10 bytes: the 8-byte record and a 2-byte record total.
      Bytes reply{a, function, 0x0A};
      reply.insert(reply.end(), history_[n - 1].begin(), history_[n - 1].end());
      PutWord(reply, static_cast<std::uint16_t>(history_.size()));
      return reply;
    }
    case kFuncSCode: {
      if (pdu.size() != 6) return Exception(function, kExceptionIllegalValue);
      const std::uint16_t n = Word(pdu, 2);
      if (n < 1 || n > scodes_.size()) return Exception(function, kExceptionIllegalAddress);
      // 72 bytes, the size of an S-code record. Record byte 0 is then replaced by the record
      // count, capped at 255.
      Bytes reply{a, function, 0x48};
      reply.insert(reply.end(), scodes_[n - 1].bytes.begin(), scodes_[n - 1].bytes.end());
      reply[3] = static_cast<std::uint8_t>(std::min<std::size_t>(scodes_.size(), 255));
      return reply;
    }
    default:
      return Exception(function, kExceptionIllegalFunction);
  }
}

void SimUps::FailNextReplies(std::uint16_t start, int replies, FailMode how) {
  // Replaces any earlier failure set for the same start register.
  blockFailures_[start] = BlockFailure{replies, how};
}

int SimUps::FailingRepliesLeft(std::uint16_t start) const {
  const auto it = blockFailures_.find(start);
  return it == blockFailures_.end() ? 0 : it->second.left;
}

void SimUps::SetRefusedWrite(std::uint16_t reg, bool refused) {
  if (refused) {
    refusedWrites_.insert(reg);
  } else {
    refusedWrites_.erase(reg);
  }
}

void SimUps::SetUnechoedWrite(std::uint16_t reg, bool unechoed) {
  if (unechoed) {
    unechoedWrites_.insert(reg);
  } else {
    unechoedWrites_.erase(reg);
  }
}

void SimUps::SetUnanswered(std::uint8_t function, bool unanswered) {
  if (unanswered) {
    unanswered_.insert(function);
  } else {
    unanswered_.erase(function);
  }
}

void SimUps::GarbleRecord(std::uint8_t function, std::uint16_t record) {
  if (record == 0)
    garbledRecords_.erase(function);
  else
    garbledRecords_[function] = record;
}

std::uint16_t SimUps::GarbledRecord(std::uint8_t function) const {
  const auto it = garbledRecords_.find(function);
  return it == garbledRecords_.end() ? 0 : it->second;
}

FailMode SimUps::FailureFor(const Bytes& pdu) {
  const std::uint8_t function = pdu[1];
  // Checks run in order of precedence: an unanswered function, then a garbled record, then a
  // pending block failure, then the configured mode.
  if (unanswered_.count(function)) return FailMode::Silent;
  if ((function == kFuncHislog || function == kFuncSCode) && pdu.size() >= 4) {
    const auto record = static_cast<std::uint16_t>((pdu[2] << 8) | pdu[3]);
    // Record 0 never matches, because GarbleRecord uses 0 to clear.
    if (record != 0 && GarbledRecord(function) == record) return FailMode::BadChecksum;
  }
  const bool blockRead = function == kFuncReadData || function == kFuncReadStatus ||
                         function == kFuncReadSettings || function == kFuncModuleData;
  if (blockRead && pdu.size() >= 4) {
    const auto start = static_cast<std::uint16_t>((pdu[2] << 8) | pdu[3]);
    auto it = blockFailures_.find(start);
    if (it != blockFailures_.end() && it->second.left > 0) {
      // Each matching reply uses up one of the failures set for that start register.
      --it->second.left;
      return it->second.how;
    }
  }
  return config_.fail;
}

Bytes SimUps::ApplyFailure(const Bytes& replyPdu, Framing framing, FailMode fail) {
  Bytes pdu = replyPdu;
  if (fail == FailMode::WrongAddress)
    pdu[0] = static_cast<std::uint8_t>(config_.address % 254 + 1);
  Bytes frame = EncodeFrame(pdu, framing);
  if (fail == FailMode::BadChecksum) {
    if (framing == Framing::Rtu) {
      // Flipping bits in the high CRC byte breaks the RTU checksum.
      frame.back() ^= 0xA5;
    } else {
      // LRC digits sit just before CR LF.
      const std::size_t at = frame.size() - 4;
      const int lrc = (HexValue(static_cast<char>(frame[at])) << 4) |
                      HexValue(static_cast<char>(frame[at + 1]));
      // For example, an LRC of 0x3F is sent as "40".
      const int bad = (lrc + 1) & 0xFF;
      frame[at] = static_cast<std::uint8_t>(HexChar(bad >> 4));
      frame[at + 1] = static_cast<std::uint8_t>(HexChar(bad & 0xF));
    }
  }
  return frame;
}

std::optional<Bytes> SimUps::HandleFrame(const Bytes& frame) {
  if (frame.empty()) return std::nullopt;
  if (logoMode_ && (frame[0] == 0xFF || frame[0] == 0x00)) {
    // If the logo handler rejects the frame, it is tried as a Modbus frame instead.
    if (auto reply = HandleLogoFrame(frame)) return reply;
  }
  Framing framing = frame[0] == ':' ? Framing::Ascii : Framing::Rtu;
  auto pdu = DecodeFrame(frame, framing);
  if (!pdu && framing == Framing::Ascii) {
    // An RTU frame to address 0x3A also starts with ':'.
    framing = Framing::Rtu;
    pdu = DecodeFrame(frame, framing);
  }
  // Frames for other addresses, or frames that do not decode, are not counted in requestsSeen_.
  if (!pdu || pdu->size() < 2 || (*pdu)[0] != config_.address) return std::nullopt;
  ++requestsSeen_;
  const FailMode fail = FailureFor(*pdu);
  if (fail == FailMode::Silent) return std::nullopt;
  std::optional<Bytes> reply;
  // An exception reply still goes through ApplyFailure, in the request's framing.
  if (fail == FailMode::ExceptionReply)
    reply = Exception((*pdu)[1], kExceptionDeviceFailure);
  else
    reply = HandlePdu(*pdu);
  // A write blocked by an unechoed register ends here with no reply.
  if (!reply) return std::nullopt;
  return ApplyFailure(*reply, framing, fail);
}

std::size_t SimUps::ExpectedRtuLength(const std::uint8_t* head, std::size_t n) const {
  if (n == 0) return 0;
  if (logoMode_ && (head[0] == 0xFF || head[0] == 0x00)) {
    if (n < 6) return 0;
    // 8 bytes of address, length and CRC, plus L data bytes.
    return 8u + static_cast<std::size_t>((head[4] << 8) | head[5]);
  }
  if (n < 2) return 0;
  switch (head[1]) {
    case 0x01: case 0x02: case 0x05: case 0x06:
    case kFuncReadData: case kFuncReadStatus: case kFuncReadSettings:
    case kFuncHislog: case kFuncSCode:
      // Address, function, four bytes and a 2-byte CRC.
      return 8;
    case kFuncModuleData:
    case kFuncCtrlCmd:
      // A 9-byte PDU plus its CRC.
      return 11;
    case kFuncWriteOne:
      if (n < 7) return 0;
      // 7 header bytes, the data byte count and 2 CRC bytes. A return of 0 means the length is not
      // known yet.
      return 9u + head[6];
    default:
      return 0;
  }
}

// ---- logo upload ----
// Frames: address (4), length L (2), L bytes, CRC (low first). Start address FFFFFFFF, end
// FFFFFFFE. Every reply is 10 bytes: address (4), two bytes, status 1, display type / 0, CRC.
std::optional<Bytes> SimUps::HandleLogoFrame(const Bytes& frame) {
  if (frame.size() < 8) return std::nullopt;
  const std::size_t len = static_cast<std::size_t>((frame[4] << 8) | frame[5]);
  // A frame whose length does not match its L field is ignored without a reply.
  if (frame.size() != 8 + len) return std::nullopt;
  const std::uint16_t sent =
      static_cast<std::uint16_t>((frame[frame.size() - 1] << 8) | frame[frame.size() - 2]);
  if (!CheckCRC16(frame.data(), frame.size() - 2, sent)) return std::nullopt;
  const std::uint32_t address = (std::uint32_t{frame[0]} << 24) | (std::uint32_t{frame[1]} << 16) |
                                (std::uint32_t{frame[2]} << 8) | frame[3];
  ++requestsSeen_;
  // Only the configured Silent and BadChecksum modes affect logo frames; per-request failures do
  // not.
  if (config_.fail == FailMode::Silent) return std::nullopt;
  Bytes reply(frame.begin(), frame.begin() + 4);
  if (address == 0xFFFFFFFFu) {
    logoBytes_.clear();
    reply.insert(reply.end(), {0x00, 0x00, 0x01, static_cast<std::uint8_t>(config_.logoDisplayType)});
  } else if (address == 0xFFFFFFFEu) {
    logoDone_ = true;
    logoMode_ = false;
    reply.insert(reply.end(), {0x00, 0x00, 0x01, 0x00});
  } else {
    if (logoBytes_.empty()) logoBase_ = address;
    const std::size_t offset = address - logoBase_;
    // A frame is accepted at any offset up to the end of the stored data. For example, with 256
    // bytes stored from base 0x1000, a frame at 0x1100 appends, one at 0x1080 truncates to 128
    // bytes and then appends, and one at 0x1200 gets status 0.
    if (address < logoBase_ || offset > logoBytes_.size()) {
      reply.insert(reply.end(), {frame[4], frame[5], 0x00, 0x00});  // status 0: out of order
    } else {
      logoBytes_.resize(offset);
      logoBytes_.insert(logoBytes_.end(), frame.begin() + 6, frame.end() - 2);
      reply.insert(reply.end(), {frame[4], frame[5], 0x01, 0x00});
    }
  }
  const std::uint16_t crc = CRC16(reply.data(), reply.size());
  reply.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  reply.push_back(static_cast<std::uint8_t>(crc >> 8));
  // The damaged CRC still goes out, so the sender sees a reply with a bad checksum.
  if (config_.fail == FailMode::BadChecksum) reply.back() ^= 0xA5;
  return reply;
}

}  // namespace vixa::sim
