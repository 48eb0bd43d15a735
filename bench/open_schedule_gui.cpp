// The desktop program opening the full-capacity month, offscreen: the file (saved with its blocks built
// and the pairing window open) is read, Build Blocks turns the view on, and the main window is painted
// once at 1920 x 1080 (grid and pairing window). Then the program's peak memory with that month open.
//
// The file is written by a child process before anything else runs, so that the schedule the generator
// builds does not count in this process's peak memory.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/shell/main_frame.h"
#include "app/shell/qm_win.h"
#include "files/schedule_file.h"
#include "full_schedule.h"
#include "model/ui.h"

namespace qm::app {
namespace {

constexpr double kPeakMemoryBudgetMb = 200.0;

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

std::string SchedulePath() {
  return (Folder() / "Full Month.qm2").string();
}

// VmHWM (the peak resident set) or VmRSS of this process, in MB; -1 when /proc cannot tell.
double ProcessMemoryMb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t keyLength = std::strlen(key);
  while (std::getline(status, line)) {
    if (line.compare(0, keyLength, key) == 0) return std::atof(line.c_str() + keyLength + 1) / 1024.0;
  }
  return -1;
}

// The block window and its frame, made once: the program as it runs after start-up.
struct Program {
  SilentUi ui;
  std::unique_ptr<TMainDecFrameWin> frame;
  TqmWin* win = nullptr;
  QImage image{1920, 1080, QImage::Format_ARGB32_Premultiplied};
};

Program& TheProgram() {
  static Program* program = [] {
    static int argc = 1;
    static char name[] = "open_schedule_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    auto* p = new Program;
    p->win = new TqmWin(&p->ui, (Folder() / "qmarsh.ini").string());
    p->frame = std::make_unique<TMainDecFrameWin>(p->win);
    if (p->win->Setup("").has_value()) std::abort();
    p->frame->resize(1920, 1080);
    p->frame->show();
    QApplication::processEvents();
    return p;
  }();
  return *program;
}

// Opens the month by name (as the recent-files list does), lets the window settle and paints it.
bool OpenAndPaint(Program& p) {
  p.win->Document().modified = 0;
  p.win->OpenSchedule(SchedulePath());
  QApplication::processEvents();
  QPainter painter(&p.image);
  p.frame->render(&painter);
  const Schedule& doc = p.win->Document();
  return doc.blocksBuilt != 0 && doc.employeeCount == bench::kEmployees && doc.pairWindowOpen != 0;
}

void BM_OpenFullScheduleToFirstPaint(benchmark::State& state) {
  Program& p = TheProgram();
  for (auto _ : state) {
    if (!OpenAndPaint(p)) {
      state.SkipWithError("the full month did not open built with its pairing window");
      return;
    }
  }
}
BENCHMARK(BM_OpenFullScheduleToFirstPaint)->Unit(benchmark::kMillisecond);

// Peak resident memory with the full month open, built and painted; an error above the budget.
void BM_PeakMemoryFullScheduleOpen(benchmark::State& state) {
  Program& p = TheProgram();
  for (auto _ : state) {
    if (!OpenAndPaint(p)) {
      state.SkipWithError("the full month did not open built with its pairing window");
      return;
    }
  }
  const double peak = ProcessMemoryMb("VmHWM:");
  state.counters["peak_MB"] = peak;
  state.counters["now_MB"] = ProcessMemoryMb("VmRSS:");
  if (peak < 0 || peak > kPeakMemoryBudgetMb) state.SkipWithError("peak memory above 200 MB");
}
BENCHMARK(BM_PeakMemoryFullScheduleOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

// Writes the full month, built with the pairing window open, in a child process.
bool WriteFullMonth() {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    std::unique_ptr<Schedule> doc = bench::FullSchedule();
    doc->blocksBuilt = 1;
    doc->pairWindowOpen = 1;
    doc->showHeld = true;
    SilentUi ui;
    _exit(SaveSchedule(*doc, SchedulePath(), ScheduleFileKind::Schedule, ui) ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace
}  // namespace qm::app

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::error_code ec;
  qm::app::Folder() = fs::temp_directory_path() / ("qm_open_schedule_bench_" + std::to_string(getpid()));
  fs::create_directories(qm::app::Folder(), ec);
  // Preferences, trace log and lock files stay in the folder.
  setenv("QUILLMARSHAL_HOME", qm::app::Folder().c_str(), 1);
  if (!qm::app::WriteFullMonth()) {
    std::fprintf(stderr, "open_schedule_bench: the full month could not be written\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(qm::app::Folder(), ec);
  return 0;
}
