// Soak of the whole core against the simulated UPS in virtual time: one simulated day of 50 ms
// ticks in-process (1,728,000 ticks), demo-mode values, a modular UPS. Reports CPU per tick and
// the resident memory before and after, which must stay flat.
//
// Run: build/scheduler_soak [--benchmark_filter=...]; the day is one iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "model/controls/comm_bar_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"

namespace {

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void SoakOneDay(benchmark::State& state, vixa::Framing framing, int baudItem) {
  constexpr long kTicksPerDay = 24L * 3600 * 20;
  for (auto _ : state) {
    vixa::sim::SimUpsConfig cfg;
    cfg.mode = vixa::sim::SimMode::Demo;
    cfg.moduleMask = 0x0F;
    cfg.heldBaud = 9600;
    vixa::sim::SimUps ups(cfg);
    vixa::sim::SimPort port(ups);
    vixa::MainForm form(&port);
    form.State().enumPorts = [] { return std::vector<std::string>{"SIM1"}; };
    // The charts keep the last ten minutes of the simulated day, not of the wall clock.
    double now = 1.7e9;
    form.nowSeconds = [&now] { return now; };
    form.Create();
    auto& ui = form.Ui();
    ui[vixa::ctl::ComboBoxProto].itemIndex = framing == vixa::Framing::Rtu ? 1 : 0;
    ui[vixa::ctl::ComboBox1].itemIndex = baudItem;
    ui[vixa::ctl::ComboBoxUpsType].itemIndex = 0;
    ui[vixa::ctl::ComboBox2].caption = "SIM1";
    long cycles = 0;
    form.onCycleEnded = [&] { ++cycles; };
    form.ButtonConnectClick();
    long rssAfterWarmUp = 0;
    for (long t = 0; t < kTicksPerDay; ++t) {
      port.Advance(50);
      now += 0.05;
      form.PumpAndTick();
      (void)ui.TakeMessages();
      if (t == 20L * 600) rssAfterWarmUp = ResidentKiB();  // after ten simulated minutes
    }
    const long rssEnd = ResidentKiB();
    state.counters["cycles"] = static_cast<double>(cycles);
    state.counters["rss_after_10min_KiB"] = static_cast<double>(rssAfterWarmUp);
    state.counters["rss_after_day_KiB"] = static_cast<double>(rssEnd);
    state.counters["rss_growth_KiB"] = static_cast<double>(rssEnd - rssAfterWarmUp);
    state.counters["ticks"] = static_cast<double>(kTicksPerDay);
    state.counters["cpu_per_tick"] = benchmark::Counter(
        static_cast<double>(kTicksPerDay), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
  }
}

void BM_SoakDayAscii(benchmark::State& s) { SoakOneDay(s, vixa::Framing::Ascii, 7); }
void BM_SoakDayRtu(benchmark::State& s) { SoakOneDay(s, vixa::Framing::Rtu, 3); }

}  // namespace

BENCHMARK(BM_SoakDayAscii)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SoakDayRtu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
