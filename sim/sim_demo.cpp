// Demo mode of the simulated UPS: a small model of a double-conversion unit whose registers move
// like a real one's. Now and then the mains sags for a few seconds or fails for a minute or so
// (the battery then discharges and is boost-charged afterwards), the load wanders, and a module
// (or the cabinet unit) raises an alarm flag for a while. Every change of state is logged in the
// history as the UPS would log it.
#include <algorithm>
#include <cmath>

#include "sim_registers.h"
#include "sim_ups.h"

namespace vixa::sim {

namespace {

constexpr double kNominalVolts = 230.0;
// Backup time scales inversely with load, so at 80 % load a full battery lasts 62.5 minutes.
constexpr double kFullBackupMinutesAt40 = 125.0;  // backup time of a full battery at 40 % load
// Charging is linear: 1/14400 of full charge per second.
constexpr double kRechargeSeconds = 4 * 3600.0;   // empty to full
constexpr double kLowBatteryCharge = 0.20;

// History codes the demo logs.
constexpr int kEvUtilityAbnormal = 16;
constexpr int kEvBattBoost = 3;
constexpr int kEvBattFloat = 4;
constexpr int kEvBattDischarge = 5;
constexpr int kEvBattEod = 34;
constexpr int kEvBattVoltLow = 65;

// Alarm flags a module raises now and then, with the history code of each.
struct DemoAlarm {
  int flag;
  int event;
};
constexpr DemoAlarm kDemoAlarms[] = {{3, 53}, {4, 55}, {2, 51}};  // fan fail, overload, REC temp.

// Negative values clamp to 0 before scaling, e.g. 229.87 becomes 2299.
std::uint16_t Tenths(double v) { return static_cast<std::uint16_t>(std::lround(std::max(0.0, v) * 10)); }
std::uint16_t Hundredths(double v) {
  return static_cast<std::uint16_t>(std::lround(std::max(0.0, v) * 100));
}
// The sign is kept as two's complement: −12.3 becomes −123, stored as 0xFF85.
std::uint16_t SignedTenths(double v) {
  return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 10)));
}

}  // namespace

// Timers are in seconds from now; DemoApply fills the registers at once so they hold model values
// before the first step.
void SimUps::DemoStart() {
  demo_ = Demo{};
  demo_.mainsNominal = kNominalVolts;
  demo_.mainsVolts = kNominalVolts;
  demo_.nextSag = rng_.Uniform(20, 90);
  demo_.nextFail = rng_.Uniform(120, 400);
  demo_.nextAlarm = rng_.Uniform(60, 240);
  demo_.load = 0.4;
  DemoApply();
}

// dt is in seconds, as the recharge rule divides it by kRechargeSeconds.
void SimUps::DemoStep(double dt) {
  Demo& d = demo_;
  // The load takes a random walk of up to 0.01 per second and stays within 0.15..0.85.
  d.load = std::clamp(d.load + rng_.Uniform(-0.01, 0.01) * dt, 0.15, 0.85);

  // Mains: failure, sag or normal.
  if (d.failLeft > 0) {
    // While mains are failed, nextFail does not count down, so the next failure's gap is measured
    // from the restore.
    d.failLeft -= dt;
    if (d.failLeft <= 0) {
      d.failLeft = 0;
      d.mainsFailed = false;
      // On restore, the ends of the input and discharge events are logged first, then a 600 s
      // boost charge starts.
      DemoEvent(kEvUtilityAbnormal, 0);
      DemoEvent(kEvBattDischarge, 0);
      d.boostLeft = 600;
      DemoEvent(kEvBattBoost, 1);
    }
  } else {
    d.nextFail -= dt;
    if (d.nextFail <= 0) {
      d.failLeft = rng_.Uniform(20, 90);
      d.nextFail = rng_.Uniform(180, 600);
      d.mainsFailed = true;
      // A failure cancels any sag in progress.
      d.sagLeft = 0;
      DemoEvent(kEvUtilityAbnormal, 1);
      DemoEvent(kEvBattDischarge, 1);
    }
  }
  if (!d.mainsFailed) {
    // nextSag counts down only while no sag is running.
    if (d.sagLeft > 0) {
      d.sagLeft -= dt;
      d.mainsVolts = d.sagVolts + rng_.Uniform(-1.0, 1.0);
    } else {
      d.mainsVolts = d.mainsNominal + rng_.Uniform(-1.5, 1.5);
      d.nextSag -= dt;
      if (d.nextSag <= 0) {
        d.sagLeft = rng_.Uniform(2, 8);
        d.sagVolts = rng_.Uniform(175, 200);
        d.nextSag = rng_.Uniform(30, 120);
      }
    }
  } else {
    d.mainsVolts = 0;
  }

  // Battery.
  if (d.mainsFailed) {
    // For example, at load 0.4 a full battery lasts 7500 s; at 0.8, 3750 s.
    const double backupSeconds = kFullBackupMinutesAt40 * 60 * 0.4 / d.load;
    d.charge = std::max(0.0, d.charge - dt / backupSeconds);
  } else {
    // The charge rises during sags and boost alike; the boost timer only decides when the float
    // event is logged.
    d.charge = std::min(1.0, d.charge + dt / kRechargeSeconds);
    if (d.boostLeft > 0) {
      d.boostLeft -= dt;
      if (d.boostLeft <= 0) {
        d.boostLeft = 0;
        DemoEvent(kEvBattFloat, 1);
      }
    }
  }
  const bool low = d.charge < kLowBatteryCharge;
  // Low battery is logged on each change of state only, not on every step.
  if (low != d.lowBattery) {
    d.lowBattery = low;
    DemoEvent(kEvBattVoltLow, low ? 1 : 0);
  }
  // End of discharge is raised once, when a failure drains the charge to 0, and cleared as soon as
  // mains return.
  if (d.mainsFailed && d.charge <= 0 && statusLow_[reg::kBatteryEod] == 0) {
    statusLow_[reg::kBatteryEod] = 1;
    DemoEvent(kEvBattEod, 1);
  } else if (!d.mainsFailed && statusLow_[reg::kBatteryEod] != 0) {
    statusLow_[reg::kBatteryEod] = 0;
    DemoEvent(kEvBattEod, 0);
  }

  // Alarm flags.
  if (d.alarmLeft > 0) {
    d.alarmLeft -= dt;
    if (d.alarmLeft <= 0) {
      d.alarmLeft = 0;
      // Module 0 stands for the cabinet unit, whose flags are status rows instead of module flag
      // bits.
      if (d.alarmModule > 0) {
        auto flags = ModuleFlags(d.alarmModule);
        // The flag number picks word flag / 16 and bit flag % 16, e.g. flag 3 is bit 3 of word 0.
        flags[d.alarmFlag / 16] &= static_cast<std::uint16_t>(~(1u << (d.alarmFlag % 16)));
        SetModuleFlags(d.alarmModule, flags);
      } else {
        statusLow_[reg::kUnit1Present + 1 + d.alarmFlag] = 0;
      }
      // The end event goes to the same module the alarm was raised on.
      for (const auto& a : kDemoAlarms)
        if (a.flag == d.alarmFlag) DemoEvent(a.event, 0, d.alarmModule);
    }
  } else {
    d.nextAlarm -= dt;
    if (d.nextAlarm <= 0) {
      d.nextAlarm = rng_.Uniform(90, 300);
      d.alarmLeft = rng_.Uniform(15, 60);
      const DemoAlarm& a = kDemoAlarms[rng_.Between(0, 2)];
      d.alarmFlag = a.flag;
      std::vector<int> present;
      for (int id = 1; id <= 30; ++id)
        if (ModulePresent(id)) present.push_back(id);
      // A random present module carries the alarm; with none present the cabinet unit does.
      d.alarmModule = present.empty() ? 0 : present[rng_.Between(0, static_cast<int>(present.size()) - 1)];
      if (d.alarmModule > 0) {
        auto flags = ModuleFlags(d.alarmModule);
        flags[a.flag / 16] |= static_cast<std::uint16_t>(1u << (a.flag % 16));
        SetModuleFlags(d.alarmModule, flags);
      } else {
        statusLow_[reg::kUnit1Present + 1 + a.flag] = 1;  // fixed-form unit 1, row flag + 1
      }
      DemoEvent(a.event, 1, d.alarmModule);
    }
  }
}

// Registers from the model state.
void SimUps::DemoApply() {
  const Demo& d = demo_;
  // A negative UPS type is treated as type 0.
  const int type = std::max(0, UpsType());
  double ratedKva = Setting(321);
  // Setting 321 is taken as VA for types that CapacityInVA reports, else as kVA; zero or less
  // falls back to 30 kVA.
  if (CapacityInVA(type)) ratedKva /= 1000.0;
  if (ratedKva <= 0) ratedKva = 30;
  auto jitter = [this](double amp) { return rng_.Uniform(-amp, amp); };

  const bool manualBypass = statusLow_[reg::kManualBypass] == 1;
  const bool eod = d.mainsFailed && d.charge <= 0;
  // 0 is no output, 1 the inverter, 2 the bypass: manual bypass follows the mains, otherwise the
  // inverter runs until end of discharge.
  const int source = manualBypass ? (d.mainsFailed ? 0 : 2) : (eod ? 0 : 1);
  // Small fixed offsets make the phases differ; the bypass uses the next phase's offset so it does
  // not equal the mains.
  const double phaseOffset[3] = {0.2, -0.3, 0.4};

  double bypassV[3], outV[3];
  for (int p = 0; p < 3; ++p) {
    const double mainsV = d.mainsFailed ? 0 : d.mainsVolts + phaseOffset[p] + jitter(0.3);
    bypassV[p] = d.mainsFailed ? 0 : d.mainsVolts + phaseOffset[(p + 1) % 3] + jitter(0.3);
    outV[p] = source == 1 ? kNominalVolts + jitter(0.15) : (source == 2 ? bypassV[p] : 0);
    data_[reg::kBypassVoltA + p] = Tenths(bypassV[p]);
    data_[reg::kMainsVoltA + p] = Tenths(mainsV);
    data_[reg::kOutVoltA + p] = Tenths(outV[p]);
    data_[reg::kUnitInvVoltA + p] = data_[reg::kOutVoltA + p];
    data_[reg::kUnitBypassVoltA + p] = data_[reg::kBypassVoltA + p];
    const double freq = d.mainsFailed ? 0 : 50.0 + jitter(0.02);
    data_[reg::kBypassFreqA + p] = Hundredths(freq);
    data_[reg::kMainsFreqA + p] = Hundredths(freq);
    // The inverter output holds exactly 50.00 Hz; on bypass the output follows the mains
    // frequency.
    data_[reg::kOutFreqA + p] = source == 0 ? 0 : Hundredths(source == 1 ? 50.0 : freq);
  }

  // Load per phase.
  const double pf = 0.90;
  double pTotal = 0;
  for (int p = 0; p < 3; ++p) {
    // Phases differ by 1 %: A is 0.01 below the model load, C 0.01 above.
    const double load = source == 0 ? 0 : std::max(0.0, d.load + jitter(0.01) + 0.01 * (p - 1));
    // For example, 30 kVA at load 0.4 gives 4 kVA per phase, 3.6 kW, about 1.74 kvar, and 17.4 A
    // at 230 V.
    const double s = ratedKva / 3.0 * load;  // kVA
    const double pw = s * pf;
    pTotal += pw;
    // Nominal voltage stands in when the output is dead, so the current never divides by a
    // near-zero voltage.
    const double v = outV[p] > 1 ? outV[p] : kNominalVolts;
    data_[reg::kOutCurrA + p] = Tenths(source == 0 ? 0 : s * 1000 / v);
    data_[reg::kBypassCurrA + p] = source == 2 ? data_[reg::kOutCurrA + p] : 0;
    data_[reg::kBypassPfA + p] = source == 2 ? Hundredths(pf) : 0;
    data_[reg::kOutPfA + p] = source == 0 ? 0 : Hundredths(pf + jitter(0.005));
    data_[reg::kOutApparentA + p] = Tenths(s);
    data_[reg::kOutActiveA + p] = Tenths(pw);
    data_[reg::kOutReactiveA + p] = Tenths(std::sqrt(std::max(0.0, s * s - pw * pw)));
    data_[reg::kOutLoadA + p] = Tenths(load * 100);
  }

  // Battery: two strings of half the blocks, six cells each.
  const int blocks = std::max(2, static_cast<int>(Setting(311)));
  // Integer division drops an odd block: 31 blocks give 15 × 6 = 90 cells per string.
  const double cellsPerString = blocks / 2 * 6.0;
  // A battery state of 3 set beforehand also counts as discharging, even with mains present.
  const bool discharging = d.mainsFailed || statusLow_[reg::kBatteryState] == 3;
  double cellV;
  if (discharging)
    cellV = 1.75 + 0.30 * d.charge - 0.05 * d.load;
  else
    cellV = (d.boostLeft > 0 || statusLow_[reg::kBatteryState] == 2 ? Setting(314) : Setting(313)) / 100.0;
  if (cellV <= 0) cellV = 2.27;
  const double stringV = cellsPerString * cellV;
  double battI;
  if (d.mainsFailed)
    battI = -(pTotal * 1000 / 0.95) / (2 * stringV);
  else
    battI = (1.0 - d.charge) * 20 + 0.5;
  data_[reg::kBattVoltPos] = Tenths(stringV + jitter(0.2));
  data_[reg::kBattVoltPos + 1] = Tenths(stringV + jitter(0.2) - 0.4);
  data_[reg::kBattCurrPos] = SignedTenths(battI + jitter(0.05));
  data_[reg::kBattCurrPos + 1] = SignedTenths(battI + jitter(0.05));
  data_[reg::kBattCapacity] = Tenths(d.charge * 100);
  // Minutes left, with load floored at 0.05: load 0.4 at half charge gives 62.5 minutes, stored as
  // 625.
  data_[reg::kBattRemaining] = Tenths(kFullBackupMinutesAt40 * 0.4 / std::max(d.load, 0.05) * d.charge);
  data_[reg::kAmbientTemp] = Tenths(25.3 + jitter(0.2));
  data_[reg::kBattTemp] = Tenths(25.1 + (d.mainsFailed ? 2.0 : 0.0) + jitter(0.2));

  // Mains current: output power plus charging, at the input power factor.
  const double chargeKw = d.mainsFailed ? 0 : std::max(0.0, battI) * 2 * stringV / 1000;
  for (int p = 0; p < 3; ++p) {
    const double v = d.mainsFailed ? 0 : d.mainsVolts;
    // Only the inverter path draws output power from the mains; charging power is added on every
    // path while mains are up.
    const double kw = (source == 1 ? pTotal / 0.95 : 0) / 3 + chargeKw / 3;
    data_[reg::kMainsCurrA + p] = v > 1 ? Tenths(kw * 1000 / (v * 0.99) + jitter(0.1)) : 0;
    data_[reg::kMainsPfA + p] = d.mainsFailed ? 0 : Hundredths(0.99 - 0.01 * (p == 2));
  }

  // Status words.
  statusLow_[reg::kSupplySource] = static_cast<std::uint16_t>(source);
  // The battery state is left alone while a battery test or maintenance run is counting down.
  if (batteryTestLeft_ <= 0 && batteryMaintLeft_ <= 0)
    statusLow_[reg::kBatteryState] = d.mainsFailed ? 3 : (d.boostLeft > 0 ? 2 : 1);
  statusLow_[reg::kInputFail] = d.mainsFailed ? 1 : 0;   // input failure
  statusLow_[reg::kBypassVoltFail] = d.mainsFailed ? 1 : 0;   // bypass voltage failure (same feed)
  statusLow_[reg::kBatteryVoltLow] = d.lowBattery ? 1 : 0;   // battery voltage low
  statusLow_[reg::kRectifierPath] = d.mainsFailed ? 0 : 1;  // rectifier path

  // Module measurements: each present module carries an equal share.
  int count = 0;
  for (int id = 1; id <= 30; ++id) count += ModulePresent(id);
  // With no modules present, the module registers are not touched.
  if (count == 0) return;
  for (int id = 1; id <= 30; ++id) {
    if (!ModulePresent(id)) continue;
    auto& m = moduleData_[id];
    for (int p = 0; p < 3; ++p) {
      m[reg::kModInVoltA + p] = data_[reg::kMainsVoltA + p];
      // Shares are integer divisions of the register values, so they round down.
      m[reg::kModInCurrA + p] = static_cast<std::uint16_t>(data_[reg::kMainsCurrA + p] / count);
      m[reg::kModInFreqA + p] = data_[reg::kMainsFreqA + p];
      m[reg::kModInPfA + p] = data_[reg::kMainsPfA + p];
      m[reg::kModInvVoltA + p] = source == 1 ? data_[reg::kOutVoltA + p] : 0;
      m[reg::kModOutCurrA + p] = static_cast<std::uint16_t>(data_[reg::kOutCurrA + p] / count);
      m[reg::kModOutFreqA + p] = data_[reg::kOutFreqA + p];
      m[reg::kModOutPfA + p] = data_[reg::kOutPfA + p];
      m[reg::kModOutVoltA + p] = data_[reg::kOutVoltA + p];
      m[reg::kModBypassVoltA + p] = data_[reg::kBypassVoltA + p];
      m[reg::kModApparentA + p] = static_cast<std::uint16_t>(data_[reg::kOutApparentA + p] / count);
      m[reg::kModActiveA + p] = static_cast<std::uint16_t>(data_[reg::kOutActiveA + p] / count);
      m[reg::kModReactiveA + p] = static_cast<std::uint16_t>(data_[reg::kOutReactiveA + p] / count);
      m[reg::kModLoadA + p] = data_[reg::kOutLoadA + p];
    }
    m[reg::kModBattStringPos] = data_[reg::kBattVoltPos];
    m[reg::kModBattStringPos + 1] = data_[reg::kBattVoltPos + 1];
    // The signed battery current is negated and shared: a raw −336 with two modules gives 168 per
    // module.
    m[reg::kModDischargePos] = d.mainsFailed ? static_cast<std::uint16_t>(-static_cast<std::int16_t>(data_[reg::kBattCurrPos]) / count) : 0;
    m[reg::kModDischargePos + 1] = m[reg::kModDischargePos];
    // Inlet temperature rises 0.1 °C per module ID; outlet and IGBT temperatures rise with load.
    const double inlet = 25.0 + 0.1 * id + jitter(0.2);
    m[reg::kModInlet] = Tenths(inlet);
    m[reg::kModOutlet] = Tenths(inlet + 6 + 10 * d.load);
    for (int p = 0; p < 3; ++p) {
      m[reg::kModRecIgbtA + p] = Tenths(inlet + 20 + 25 * d.load + jitter(0.3));
      m[reg::kModInvIgbtA + p] = Tenths(inlet + 22 + 25 * d.load + jitter(0.3));
    }
  }
}

}  // namespace vixa::sim
