// The drive as a player sees it at each graphics preset of the settings screen: the real drive
// scene with its driving panel, in a 1280x720 window opened for the preset's level, the engine
// started and the gas held. One row per preset with its median and 99th-percentile frame, so a
// player's choice can be judged (run on two cores: taskset -c 0,1, LP_NUM_THREADS=2).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/scenes/PlayModeScene.h"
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
    game.RegisterContent();
    GameController::StartingLocation = "OldMill";
    GameController::DestinationLocation = "RiverBend";
    GameController::CurrentTrailer = 1;
    GameController& controller = GameController::Instance();
    controller.CreateDataFile();
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    GameController::ThisTruckTotalFuel = figures.tractors.front().fuel_capacity;
    GameController::TruckMaxSpeed = figures.tractors.front().top_speed;
    pref::TractorCurrentFuel(0, figures.tractors.front().fuel_capacity).WriteDefaultIfMissing();
    // The set-up's seconds of loading panels run at the cheapest level; the preset comes back
    // (a run-time switch, as the settings screen makes one) before anything is timed.
    RenderScene::Get().quality.SetLevel(0);
    game.LoadScene(kPlayModeSceneName);
    game.RunSeconds(3.5);  // the drive's set-up, its loading panel and the first zones
    if (auto* play = game.GetEngine().FindFirstOfType<PlayController>()) play->OnBtnClick("EngineStartOrStop");
    game.RunSeconds(2.5);
    game.Input().InjectKey("W", true);
    engine_graphics::ApplyStored(RenderScene::Get().quality);
    game.RunFrames(30);

    FrameTimes times;
    for (auto _ : state) times.Time([&] { game.RunFrames(1); });
    times.Report(state);
    const RenderStats& last = windowed->Renderer().LastFrame();
    state.counters["shadow_map"] = last.shadow_map_size;
    state.counters["samples"] = last.view_samples;
    state.counters["view_width"] = last.view_width;
    state.counters["triangles"] = static_cast<double>(last.triangles);
    state.SetLabel(preset.name + " (level " + std::to_string(preset.quality_level) + " \"" +
                   RenderScene::Get().quality.LevelName() + "\", " + preset.camera_far + ")");
    game.Input().InjectKey("W", false);
  }
  GameController::ResetCrossSceneState();
  RenderScene::Get().quality = QualitySettings{};
}
BENCHMARK(BM_DriveFrameAtPreset)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace fm
