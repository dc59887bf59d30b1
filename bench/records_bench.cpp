// Record downloads against the simulated UPS in virtual time: a full download of 900 history
// records and of 100 maintenance-code records at 9600 and 2400 bit/s in both framings. Reports
// the ticks used per record against the least the tick rules allow for the line time of one
// exchange (request, the UPS's reply delay, reply), and their ratio, which must be 1.00:
//   ASCII: the reply is read at the first tick whose pump sees its LF, k = ceil(line / 50 ms)
//          ticks after the request; the next request follows one tick later: k + 1 ticks.
//   RTU:   the last characters set the character-gap wait w = ceil(560 / rate) ticks, so the
//          reply is read w ticks after the pump that took them in: k + w + 1 ticks.
// The download's closing step (the request step that finds no record left) is one tick more.
//
// Run: build/records_bench
#include <benchmark/benchmark.h>

#include <cstdio>

#include "link/codec.h"
#include "model/controls/comm_bar_controls.h"
#include "shell/main_form.h"
#include "sim_port.h"
#include "sim_ups.h"

namespace {

using vixa::Framing;

struct Kind {
  bool history;
  int records;
};

int BaudItem(int baud) { return baud == 2400 ? 1 : 3; }

long MinimumTicksPerRecord(const Kind& k, Framing f, int baud) {
  const long request = f == Framing::Rtu ? 8 : 17;
  const long reply = k.history ? vixa::HislogResponseLength(f) : vixa::SCodeResponseLength(f);
  const long lineUs = (request + reply) * 10L * 1000000L / baud + vixa::sim::SimPort::kProcessingUs;
  const long ticks = (lineUs + 49999) / 50000;
  if (f == Framing::Ascii) return ticks + 1;
  const long gap = (560 + baud - 1) / baud;
  return ticks + gap + 1;
}

void Download(benchmark::State& state, Kind kind, Framing framing, int baud) {
  long used = 0;
  for (auto _ : state) {
    vixa::sim::SimUps ups;
    ups.SetHistory(vixa::sim::GenerateHistory(1, kind.history ? kind.records : 0));
    ups.SetSCodes(vixa::sim::GenerateSCodes(kind.history ? 0 : kind.records));
    vixa::sim::SimPort port(ups);
    vixa::MainForm form(&port);
    form.State().enumPorts = [] { return std::vector<std::string>{"SIM1"}; };
    form.nowSeconds = [] { return 1.7e9; };
    form.Create();
    auto& ui = form.Ui();
    ui[vixa::ctl::ComboBoxProto].itemIndex = framing == Framing::Rtu ? 1 : 0;
    ui[vixa::ctl::ComboBox1].itemIndex = BaudItem(baud);
    ui[vixa::ctl::ComboBoxUpsType].itemIndex = 2;
    ui[vixa::ctl::ComboBox2].caption = "SIM1";
    int cycles = 0;
    form.onCycleEnded = [&] { ++cycles; };
    form.ButtonConnectClick();
    auto tick = [&] {
      port.Advance(50);
      form.PumpAndTick();
      (void)ui.TakeMessages();
    };
    for (int t = 0; t < 2000 && (cycles == 0 || form.Link().Sched().CommState() != 0); ++t) tick();
    const auto& records = form.Link().Records();
    if (kind.history)
      form.ButtonDownloadClick();
    else
      form.ButtonSCodeDownloadClick();
    used = 0;
    while ((kind.history ? records.HislogActive() : records.SCodeActive()) != 0 && used < 1000000) {
      tick();
      ++used;
    }
    if ((kind.history ? records.HislogEnd() : records.SCodeEnd()) != vixa::RecordEnd::Finished)
      state.SkipWithError("the download did not finish");
  }
  const long least = MinimumTicksPerRecord(kind, framing, baud) * kind.records + 1;
  const double ratio = static_cast<double>(used) / static_cast<double>(least);
  state.counters["ticks_per_record"] = static_cast<double>(used) / kind.records;
  state.counters["min_ticks_per_record"] = static_cast<double>(least) / kind.records;
  state.counters["ratio"] = ratio;
  std::printf("%-7s %-5s %5d bit/s: %ld ticks for %d records, least %ld, ratio %.2f\n",
              kind.history ? "history" : "scode", framing == Framing::Rtu ? "RTU" : "ASCII", baud,
              used, kind.records, least, ratio);
}

constexpr Kind kHistory{true, 900};
constexpr Kind kSCodes{false, 100};

BENCHMARK_CAPTURE(Download, history_ascii_9600, kHistory, Framing::Ascii, 9600)->Iterations(1);
BENCHMARK_CAPTURE(Download, history_rtu_9600, kHistory, Framing::Rtu, 9600)->Iterations(1);
BENCHMARK_CAPTURE(Download, history_ascii_2400, kHistory, Framing::Ascii, 2400)->Iterations(1);
BENCHMARK_CAPTURE(Download, history_rtu_2400, kHistory, Framing::Rtu, 2400)->Iterations(1);
BENCHMARK_CAPTURE(Download, scode_ascii_9600, kSCodes, Framing::Ascii, 9600)->Iterations(1);
BENCHMARK_CAPTURE(Download, scode_rtu_9600, kSCodes, Framing::Rtu, 9600)->Iterations(1);
BENCHMARK_CAPTURE(Download, scode_ascii_2400, kSCodes, Framing::Ascii, 2400)->Iterations(1);
BENCHMARK_CAPTURE(Download, scode_rtu_2400, kSCodes, Framing::Rtu, 2400)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
