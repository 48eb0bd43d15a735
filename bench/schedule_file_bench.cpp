// The schedule file of a full-capacity month: loading it (reset, read, decode, calendar), encoding it into
// memory, and saving it to disk (encode, temporary file, fsync, rename).
//
//   schedule_file_bench [benchmark options]
//   schedule_file_bench --write-full-schedule PATH   writes the full-capacity schedule to PATH and exits
//                                                    (for measuring `quillmarshal-cli dump` on it)
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "files/schedule_file.h"
#include "full_schedule.h"
#include "model/schedule.h"
#include "model/ui.h"

namespace {

// Every file goes in the system temporary folder under a fixed name, so separate runs of this
// program use the same paths.
std::filesystem::path TempPath(const char* name) {
  return std::filesystem::temp_directory_path() / name;
}

void BM_LoadScheduleFile(benchmark::State& state) {
  const std::filesystem::path path = TempPath("qm_schedule_file_bench_load.qm2");
  qm::SilentUi ui;
  // The shared full schedule is saved once before timing. Its file size feeds SetBytesProcessed,
  // so the report shows load throughput.
  if (!qm::SaveSchedule(qm::bench::SharedFullSchedule(), path.string(), qm::ScheduleFileKind::Schedule, ui)) {
    state.SkipWithError("the full schedule could not be saved");
    return;
  }
  const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
  auto doc = std::make_unique<qm::Schedule>();
  for (auto _ : state) {
    // Each iteration reopens the file into the same document. A load that reports damage, or that
    // gives a different employee count from kEmployees, counts as failed.
    const qm::LoadResult result = qm::OpenSchedule(*doc, path.string(), ui);
    if (!result.loaded || result.damaged || doc->employeeCount != qm::bench::kEmployees)
      state.SkipWithError("the full schedule did not load whole");
    benchmark::DoNotOptimize(doc->employees[0].dayAssign.data());
  }
  state.SetBytesProcessed(state.iterations() * size);
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadScheduleFile)->Unit(benchmark::kMillisecond);

void BM_SaveScheduleFile(benchmark::State& state) {
  const qm::Schedule& doc = qm::bench::SharedFullSchedule();
  int64_t size = 0;
  for (auto _ : state) {
    // This encodes into memory only and never touches the disk. size keeps the last encoding's
    // length for the throughput figure.
    const std::vector<uint8_t> bytes = qm::EncodeSchedule(doc, qm::ScheduleFileKind::Schedule);
    size = static_cast<int64_t>(bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_SaveScheduleFile)->Unit(benchmark::kMillisecond);

void BM_SaveScheduleFileToDisk(benchmark::State& state) {
  const std::filesystem::path path = TempPath("qm_schedule_file_bench_save.qm2");
  qm::Schedule& doc = qm::bench::SharedFullSchedule();
  qm::SilentUi ui;
  for (auto _ : state) {
    // Every iteration overwrites the same file, so each timing covers the whole save to disk.
    if (!qm::SaveSchedule(doc, path.string(), qm::ScheduleFileKind::Schedule, ui))
      state.SkipWithError("the save failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveScheduleFileToDisk)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // With exactly two arguments, --write-full-schedule and a path, the program only saves the full
  // schedule there and exits with 0 on success or 1 on failure, before the benchmark library sees
  // the arguments.
  if (argc == 3 && std::strcmp(argv[1], "--write-full-schedule") == 0) {
    qm::SilentUi ui;
    return qm::SaveSchedule(qm::bench::SharedFullSchedule(), argv[2], qm::ScheduleFileKind::Schedule, ui) ? 0
                                                                                                          : 1;
  }
  benchmark::Initialize(&argc, argv);
  // Unrecognized options end the run with status 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
