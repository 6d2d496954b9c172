// A whole job played headless by the scripted driver, GreenMeadow to OldMill with the animal
// trailer: how much CPU one game second of a real drive costs (set-up, coupling, the job list,
// the road and the finish), how soon the first frame follows the scene load, and the peak
// memory of the process (run this benchmark alone for that figure to mean the drive).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <ctime>

#include "content/GameContent.h"
#include "content/autoplay/ScriptedDriver.h"
#include "content/scenes/DriveHandOver.h"
#include "content/scenes/PlayModeScene.h"
#include "game/data/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_AutoplayJobHeadless(benchmark::State& state) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  double game_seconds = 0.0;
  double cpu_seconds = 0.0;
  double first_frame_ms = 0.0;
  double drive_cpu_seconds = 0.0;  // after the scene is built
  int completed = 0;
  for (auto _ : state) {
    GameHarness game;
    game.AddPresentation();
    game.AddPhysics();
    VehicleSceneManager::Clear();
    content.Register(game.GetEngine());
    GameController::ResetCrossSceneState();
    GameController::StartingLocation = "GreenMeadow";
    GameController::DestinationLocation = "OldMill";
    GameController::CurrentTrailer = 1;
    GameController& data = GameController::Instance();
    data.CreateDataFile();
    data.SetCurrentTruck(0);
    HandOverToTheDrive(content);
    Engine& engine = game.GetEngine();

    const double cpu_start = CpuSeconds();
    const double game_start = engine.GetTime().SinceStart();
    const auto wall_start = std::chrono::steady_clock::now();
    game.LoadScene(kPlayModeSceneName);
    engine.RunFrame();
    first_frame_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    const double drive_cpu_start = CpuSeconds();
    engine.BeginCreationBatch();
    auto& driver = engine.CreateObject("ScriptedDriver").AddComponent<ScriptedDriver>();
    driver.country = content.country;
    engine.EndCreationBatch();
    // The driver's own stage limits end a stuck drive; this only guards against a loop.
    for (int frame = 0; frame < 60 * 900 && !driver.Finished(); ++frame) engine.RunFrame();
    cpu_seconds += CpuSeconds() - cpu_start;
    drive_cpu_seconds += CpuSeconds() - drive_cpu_start;
    game_seconds += engine.GetTime().SinceStart() - game_start;
    if (driver.Report().outcome == "completed") ++completed;
    VehicleSceneManager::Clear();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_s_per_cpu_s"] = cpu_seconds > 0.0 ? game_seconds / cpu_seconds : 0.0;
  state.counters["cpu_ms_per_game_s"] = game_seconds > 0.0 ? 1000.0 * cpu_seconds / game_seconds : 0.0;
  state.counters["drive_cpu_ms_per_game_s"] = game_seconds > 0.0 ? 1000.0 * drive_cpu_seconds / game_seconds : 0.0;
  state.counters["game_s"] = game_seconds / runs;
  state.counters["first_frame_ms"] = first_frame_ms / runs;
  state.counters["completed"] = static_cast<double>(completed) / runs;
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
  GameController::ResetCrossSceneState();
}
BENCHMARK(BM_AutoplayJobHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
