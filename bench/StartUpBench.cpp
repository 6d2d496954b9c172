// The way into the game. A cold start to the menu's first frame, headless and in a 1280x720
// window, counting only the game's own work: the set-up, the content, every frame that switches
// a scene and each scene's first frame; the consent, welcome and loading scenes' prescribed waits
// are left out. And the whole game played by the program itself, three jobs from its first
// scene: game seconds per CPU second and the process's peak memory (run that one alone: a child
// started from a process that has grown inherits its peak).

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/GamePlayScene.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/render/RenderScene.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/AutoplayLines.h"
#include "support/GameHarness.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/WindowedHarness.h"


namespace fm {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A later launch (the terms accepted, the introduction told) from build index 0 to the end of
/// the menu's first frame.
void ColdStartToMenu(benchmark::State& state, bool windowed) {
  Reachability::SetMode(Reachability::Mode::ForceOnline);
  double own_ms = 0.0;
  double waiting_frames = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    VehicleSceneManager::Clear();
    GameController::ResetCrossSceneState();
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().quality.SetLevel(0);
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    GameHarness game;
    game.AddPresentation();
    std::unique_ptr<WindowedHarness> window;
    if (windowed && !(window = WindowedHarness::Open(game))) {
      state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
      return;
    }
    game.AddPhysics();
    game.RegisterContent();
    pref::IsPrivacyAccepted.Set("Yes");
    pref::IsAboutUsTold.Set("Yes");
    Engine& engine = game.GetEngine();
    engine.Scenes().Load(0);
    engine.FlushEndOfFrame();
    double ms = MillisecondsSince(start);
    bool first_frame_of_scene = true;
    bool in_menu = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
      const std::string before = engine.Scenes().ActiveName();
      const Clock::time_point frame_start = Clock::now();
      engine.RunFrame();
      const double frame_ms = MillisecondsSince(frame_start);
      const bool switched = engine.Scenes().ActiveName() != before;
      if (switched || first_frame_of_scene) {
        ms += frame_ms;
      } else {
        waiting_frames += 1.0;
      }
      if (first_frame_of_scene && in_menu) break;
      first_frame_of_scene = switched;
      in_menu = engine.Scenes().ActiveName() == kGamePlaySceneName;
    }
    if (!in_menu) {
      state.SkipWithError("the menu never came up");
      return;
    }
    own_ms += ms;
    state.PauseTiming();
    window.reset();
    VehicleSceneManager::Clear();
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["own_ms"] = own_ms / runs;
  state.counters["waiting_frames"] = waiting_frames / runs;
  Reachability::SetMode(Reachability::Mode::Detect);
  GameController::ResetCrossSceneState();
  RenderScene::Get().quality = QualitySettings{};
}

void BM_ColdStartToMenuHeadless(benchmark::State& state) { ColdStartToMenu(state, false); }
BENCHMARK(BM_ColdStartToMenuHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);
void BM_ColdStartToMenuWindowed(benchmark::State& state) { ColdStartToMenu(state, true); }
BENCHMARK(BM_ColdStartToMenuWindowed)->Iterations(3)->Unit(benchmark::kMillisecond);

#ifdef FURROWMARK_BINARY
// `furrowmark --headless --online --autoplay --jobs 3` on a fresh data folder, as CI runs it.
void BM_WholeGameThreeJobsProgram(benchmark::State& state) {
  double game_seconds = 0.0, cpu_seconds = 0.0, peak_mb = 0.0;
  bool good = true;
  for (auto _ : state) {
    TempFolder temp;
    const auto out_file = temp.Path() / "out.txt";
    const pid_t pid = StartProgram({FURROWMARK_BINARY, "--headless", "--online", "--autoplay", "--jobs", "3", "--seed",
                                    "3", "--data-dir", (temp.Path() / "data").string()},
                                   out_file);
    if (pid < 0) {
      state.SkipWithError("the game could not be started");
      return;
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    cpu_seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    peak_mb = std::max(peak_mb, static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::ifstream out_stream(out_file);
    const AutoplayLines lines =
        AutoplayLines::Parse(std::string(std::istreambuf_iterator<char>(out_stream), std::istreambuf_iterator<char>()));
    good = good && WIFEXITED(status) && WEXITSTATUS(status) == 0 && lines.rounds.size() == 3;
    if (!lines.rounds.empty() && lines.rounds.back().is_object()) {
      game_seconds += lines.rounds.back().value("game_seconds", 0.0);
    }
  }
  state.counters["completed"] = good ? 1.0 : 0.0;
  state.counters["game_s_per_cpu_s"] = cpu_seconds > 0.0 ? game_seconds / cpu_seconds : 0.0;
  state.counters["cpu_s"] = cpu_seconds / static_cast<double>(state.iterations());
  state.counters["peak_rss_mb"] = peak_mb;
}
BENCHMARK(BM_WholeGameThreeJobsProgram)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace fm
