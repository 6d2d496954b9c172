// The drive as a player sees it at each graphics preset of the settings screen: the real drive
// scene with its driving panel, in a 1280x720 window opened for the preset's level, the trailer
// coupled and the scripted driver on the road to the destination. One row per preset with its
// median and 99th-percentile frame, so a player's choice can be judged (run on two cores:
// taskset -c 0,1, LP_NUM_THREADS=2), and where the frame goes.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "FrameStages.h"
#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/scenes/PlayModeScene.h"
#include "content/autoplay/ScriptedDriver.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/PlayController.h"
#include "game/settings/EngineGraphics.h"
#include "game/settings/SettingsOptions.h"
#include "platform/render/RenderScene.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

constexpr std::array<const char*, 4> kPresets{"Low", "Medium", "High", "Special"};

void BM_DriveFrameAtPreset(benchmark::State& state) {
  const GraphicsPreset& preset = *FindGraphicsPreset(kPresets[static_cast<std::size_t>(state.range(0))]);
  {
    GameHarness game;
    // As a launch applies the stored choice: before the window opens.
    pref::Graphics.Set(preset.name);
    pref::Shadows.Set(preset.shadows);
    pref::AntiAliasing.Set(preset.anti_aliasing);
    pref::CameraFar.Set(preset.camera_far);
    RenderScene::Get().quality = QualitySettings{};
    engine_graphics::ApplyStored(RenderScene::Get().quality);
    game.AddPresentation();
    std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
    if (!windowed) {
      state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
      return;
    }
    game.AddPhysics();
    const GameContent content = GameContent::Load(GameContent::DefaultFolder());
    content.Register(game.GetEngine());
    GameController::StartingLocation = "OldMill";
    GameController::DestinationLocation = "RiverBend";
    GameController::CurrentTrailer = 1;
    GameController& controller = GameController::Instance();
    controller.CreateDataFile();
    const TractorFigures& tractor = content.vehicles.tractors.front();
    GameController::ThisTruckTotalFuel = tractor.fuel_capacity;
    GameController::TruckMaxSpeed = tractor.top_speed;
    pref::TractorCurrentFuel(0, tractor.fuel_capacity).WriteDefaultIfMissing();
    // The time-and-weather choice opens by itself only once, in the first menu, long before a drive.
    pref::OneTimeDWPopUp.Set("No");
    // The set-up runs at the cheapest level; the preset comes back (a run-time switch, as the
    // settings screen makes one) before anything is timed.
    RenderScene::Get().quality.SetLevel(0);
    game.LoadScene(kPlayModeSceneName);
    game.RunSeconds(3.5);  // the drive's set-up, its loading panel and the first zones
    // The job under way as a player drives it: the scripted driver couples the trailer, takes a
    // job and is on the road to the destination before anything is timed.
    game.GetEngine().BeginCreationBatch();
    auto& driver = game.GetEngine().CreateObject("ScriptedDriver").AddComponent<ScriptedDriver>();
    driver.country = content.country;
    game.GetEngine().EndCreationBatch();
    windowed->PauseDrawing(true);
    for (int frame = 0; frame < 60 * 200 && driver.CurrentStage() != ScriptedDriver::Stage::DriveToFinish; ++frame) {
      game.RunFrames(1);
    }
    windowed->PauseDrawing(false);
    if (driver.CurrentStage() != ScriptedDriver::Stage::DriveToFinish) {
      state.SkipWithError(("the drive did not get under way: " + driver.Report().outcome).c_str());
      return;
    }
    engine_graphics::ApplyStored(RenderScene::Get().quality);
    game.RunFrames(60);

    FrameTimes times;
    const double cpu_start = ProcessCpuMilliseconds();
    for (auto _ : state) times.Time([&] { game.RunFrames(1); });
    times.Report(state);
    state.counters["process_cpu_ms"] = (ProcessCpuMilliseconds() - cpu_start) / static_cast<double>(state.iterations());
    FrameStages stages;
    stages.Measure(windowed->Renderer(), 120, [&] { game.RunFrames(1); });
    const RenderStats& last = windowed->Renderer().LastFrame();
    stages.Report(state, last, 1280.0 * 720.0);
    state.counters["shadow_map"] = last.shadow_map_size;
    state.counters["samples"] = last.view_samples;
    state.counters["view_width"] = last.view_width;
    state.counters["triangles"] = static_cast<double>(last.triangles);
    state.SetLabel(preset.name + " (level " + std::to_string(preset.quality_level) + " \"" +
                   RenderScene::Get().quality.LevelName() + "\", " + preset.camera_far + ")");
    if (driver.Finished()) state.SkipWithError(("the drive ended while timed: " + driver.Report().outcome).c_str());
  }
  GameController::ResetCrossSceneState();
  RenderScene::Get().quality = QualitySettings{};
}
// A fixed count of frames (20 s of the drive), so every run and every preset times the same
// stretch of road: with a minimum time, a fast run would also time the busier road further on.
BENCHMARK(BM_DriveFrameAtPreset)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace
}  // namespace fm
