// The game's peak memory in a window, as a player's machine sees it: the program itself run by
// its scripted player, once through the menu into a job and home again, once a job alone, each a
// fresh process on a fresh data folder. Needs a display (run under xvfb-run). Run these on their
// own (--benchmark_filter=PeakMemory): a program started from a process that has grown inherits
// that process's peak, and the figure would then be the benchmark's, which is reported as an error.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/AutoplayLines.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

#ifdef FURROWMARK_BINARY

/// This process's own peak resident size in kB.
long OwnPeakKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

/// Runs the windowed game with `args` once per iteration; reports its peak resident size and
/// whether every job it played was completed.
void WindowedProgramPeak(benchmark::State& state, const std::vector<std::string>& args) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  double peak_mb = 0.0;
  bool good = true;
  for (auto _ : state) {
    TempFolder temp;
    const auto out_file = temp.Path() / "out.txt";
    std::vector<std::string> command = {FURROWMARK_BINARY, "--online", "--autoplay", "--seed", "3",
                                        "--data-dir", (temp.Path() / "data").string()};
    command.insert(command.end(), args.begin(), args.end());
    const long own_kb = OwnPeakKb();
    const pid_t pid = StartProgram(command, out_file);
    if (pid < 0) {
      state.SkipWithError("the game could not be started");
      return;
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (usage.ru_maxrss <= own_kb) {
      state.SkipWithError("the benchmark had grown past the game; run the PeakMemory benchmarks alone");
      return;
    }
    peak_mb = std::max(peak_mb, static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::ifstream out_stream(out_file);
    const AutoplayLines lines =
        AutoplayLines::Parse(std::string(std::istreambuf_iterator<char>(out_stream), std::istreambuf_iterator<char>()));
    const bool completed = std::any_of(lines.rounds.begin(), lines.rounds.end(), [](const nlohmann::json& line) {
      return line.is_object() && line.value("outcome", "") == "completed";
    });
    good = good && WIFEXITED(status) && WEXITSTATUS(status) == 0 && completed;
  }
  state.counters["completed"] = good ? 1.0 : 0.0;
  state.counters["peak_rss_mb"] = peak_mb;
}

// From the menu's intro through one job and home to the menu.
void BM_PeakMemoryWindowedMenuDriveMenu(benchmark::State& state) {
  WindowedProgramPeak(state, {"--scene", "GamePlay", "--jobs", "1"});
}
BENCHMARK(BM_PeakMemoryWindowedMenuDriveMenu)->Iterations(1)->Unit(benchmark::kSecond);

// The same job started straight in the drive.
void BM_PeakMemoryWindowedDriveAlone(benchmark::State& state) { WindowedProgramPeak(state, {"--scene", "PlayMode"}); }
BENCHMARK(BM_PeakMemoryWindowedDriveAlone)->Iterations(1)->Unit(benchmark::kSecond);

#endif

}  // namespace
}  // namespace fm
