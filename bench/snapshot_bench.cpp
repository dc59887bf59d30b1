// A full field-data snapshot written and read back: every register of the snapshot ranges set,
// the history grid holding 999 records with Chinese texts, in the text file and in the workbook.
// The window runs these on the UI thread under a busy cursor, so each must stay well under a
// second.
//
// Run: build/snapshot_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "datafiles/snapshot.h"
#include "datafiles/snapshot_csv.h"
#include "datafiles/snapshot_workbook.h"

namespace {

using vixa::SnapshotData;

// Sets every range the snapshot holds and fills the whole history grid, so save and load cover all
// sections.
SnapshotData FullSnapshot() {
  SnapshotData snap;
  for (int r = 1; r <= 80; ++r) snap.DataImage[r] = static_cast<std::uint16_t>(r * 7);
  // r & 3 keeps the status values between 0 and 3.
  for (int r = 81; r <= 240; ++r) snap.StatusImage[r] = static_cast<std::uint16_t>(r & 3);
  for (int r = vixa::kSnapshotAlarmFirst; r <= vixa::kSnapshotAlarmLast; ++r)
    snap.StatusImage[r] = static_cast<std::uint16_t>(r * 13);
  for (int r = 301; r <= 480; ++r) snap.SettingImage[r] = static_cast<std::uint16_t>(r);
  for (int r = 2000; r <= 2152; ++r) snap.ModuleDataImage[r] = static_cast<std::uint16_t>(r);
  // Row 0 is the header row; the data rows start at 1.
  snap.History[0] = {"序号", "事件", "描述", "动作", "时间"};
  // Every data row has the same Chinese description and time. The event number cycles through
  // 0..197.
  for (int row = 1; row < vixa::kSnapshotHistoryRows; ++row) {
    snap.History[static_cast<std::size_t>(row)] = {
        std::to_string(row), std::to_string(row % 198), "3# 逆变器故障, 输出关闭", "发生",
        "2026-12-13 09:48:40"};
  }
  return snap;
}

// The process id in the name keeps runs that overlap in time from sharing a file.
std::string TempFile(const char* ext) {
  return (std::filesystem::temp_directory_path() /
          ("vixa_snapbench_" + std::to_string(::getpid()) + ext))
      .string();
}

void BM_SaveCsv(benchmark::State& state) {
  const SnapshotData snap = FullSnapshot();
  const std::string path = TempFile(".csv");
  for (auto _ : state) {
    // Each iteration overwrites the same file, so each save starts with the file already there.
    if (!vixa::SaveSnapshotCsv(snap, path, nullptr)) state.SkipWithError("save failed");
  }
  std::remove(path.c_str());
}

void BM_LoadCsv(benchmark::State& state) {
  const std::string path = TempFile(".csv");
  // The file is written once before the loop, so only loading is timed. A failed save marks the
  // run.
  if (!vixa::SaveSnapshotCsv(FullSnapshot(), path, nullptr)) state.SkipWithError("save failed");
  for (auto _ : state) {
    // Each load gets a fresh SnapshotData, so no load reads into data left by the one before.
    SnapshotData snap;
    if (!vixa::LoadSnapshotCsv(path, snap, 1).ok) state.SkipWithError("load failed");
  }
  std::remove(path.c_str());
}

void BM_SaveWorkbook(benchmark::State& state) {
  const SnapshotData snap = FullSnapshot();
  const std::string path = TempFile(".xlsx");
  for (auto _ : state) {
    if (!vixa::SaveSnapshotWorkbook(snap, 0, path, nullptr)) state.SkipWithError("save failed");
  }
  std::remove(path.c_str());
}

void BM_LoadWorkbook(benchmark::State& state) {
  const std::string path = TempFile(".xlsx");
  if (!vixa::SaveSnapshotWorkbook(FullSnapshot(), 0, path, nullptr))
    state.SkipWithError("save failed");
  for (auto _ : state) {
    SnapshotData snap;
    // The workbook written before the loop is read in every iteration; a failed load marks the
    // run.
    if (!vixa::LoadSnapshotWorkbook(path, snap).ok) state.SkipWithError("load failed");
  }
  std::remove(path.c_str());
}

BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
