// The menu between drives: a frame of its main screen in a 1280x720 window at the lowest quality
// level; how long the switches into a drive and back home take, apart from the loading scene's
// prescribed wait; and the peak memory of a whole headless round, menu to drive to menu, played
// by the scripted player (run that benchmark alone for the figure to mean the round).

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <memory>

#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/autoplay/MenuPlayer.h"
#include "content/scenes/GameLoadingScene.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/PlayModeScene.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/PlayController.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/render/RenderScene.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Milliseconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The shipped content in a window at the lowest quality level, back from a drive (no intro),
/// offline so that no advert covers the menu.
class WindowedMenu {
 public:
  WindowedMenu() {
    Reachability::SetMode(Reachability::Mode::ForceOffline);
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().quality.SetLevel(0);
    game.AddPresentation();
    windowed = WindowedHarness::Open(game);
    if (!windowed) return;
    game.AddPhysics();
    VehicleSceneManager::Clear();
    game.RegisterContent();
    pref::IsAboutUsTold.Set("Yes");
    GameController::IsFirstTime = false;
  }
  ~WindowedMenu() {
    windowed.reset();
    VehicleSceneManager::Clear();
    GameController::ResetCrossSceneState();
    Reachability::SetMode(Reachability::Mode::Detect);
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().fog = FogSettings{};
  }

  /// Loads the menu and runs it until its main screen is up, the offers closed.
  bool ReachMainScreen() {
    game.LoadScene(kGamePlaySceneName);
    return WaitForMainScreen();
  }
  bool WaitForMainScreen() {
    for (int frame = 0; frame < 60 * 10; ++frame) {
      game.RunFrames(1);
      GamePlayUIController* menu = game.GetEngine().FindFirstOfType<GamePlayUIController>();
      if (menu == nullptr || !menu->MainScreenPanel->ActiveInHierarchy() || menu->LoadingPanel->ActiveInHierarchy()) {
        continue;
      }
      // The offers and the first time-and-weather choice open by themselves a moment after the
      // main screen; a frame under them is another frame.
      for (int quiet = 0, waited = 0; quiet < 60 * 3 && waited < 60 * 20; ++waited) {
        bool closed = false;
        for (const char* close : {"MenuCanvas/RemoveAdsPopup/Box/CloseBtn", "MenuCanvas/UnlockAllVehiclesPopup/Box/CloseBtn",
                                  "MenuCanvas/TimeOfDayAndWeatherPopUp/Box/CloseDayWeatherPopUp"}) {
          if (game.Find(close) != nullptr && game.Press(close)) closed = true;
        }
        quiet = closed ? 0 : quiet + 1;
        game.RunFrames(1);
      }
      return true;
    }
    return false;
  }
  std::string Scene() { return game.GetEngine().Scenes().ActiveName(); }

  GameHarness game;
  std::unique_ptr<WindowedHarness> windowed;
};

// A frame of the main screen: the showroom's farmyard and tractor, the rotating camera, the
// buttons and the cash.
void BM_MenuFrame(benchmark::State& state) {
  WindowedMenu menu;
  if (!menu.windowed) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  if (!menu.ReachMainScreen()) {
    state.SkipWithError("the main screen never came up");
    return;
  }
  menu.game.RunFrames(30);  // uploads and shader warm-up
  FrameTimes times;
  for (auto _ : state) times.Time([&] { menu.game.RunFrames(1); });
  times.Report(state);
  // Then where a frame goes, stage by stage (the waits between stages slow these frames a little).
  GlRenderer& renderer = menu.windowed->Renderer();
  renderer.MeasureStages(true);
  FrameTimes views, resolve, overlay, present;
  for (int frame = 0; frame < 200; ++frame) {
    menu.game.RunFrames(1);
    const RenderStats::StageTimes& ms = renderer.LastFrame().stage_ms;
    views.Add(ms.views);
    resolve.Add(ms.resolve);
    overlay.Add(ms.overlay);
    present.Add(ms.present);
  }
  renderer.MeasureStages(false);
  state.counters["views_ms"] = views.Percentile(0.5);
  state.counters["resolve_ms"] = resolve.Percentile(0.5);
  state.counters["overlay_ms"] = overlay.Percentile(0.5);
  state.counters["present_ms"] = present.Percentile(0.5);
  const RenderStats& last = renderer.LastFrame();
  state.counters["cameras"] = last.cameras;
  state.counters["overlay_quads"] = last.overlay_quads;
  state.counters["overlay_draws"] = last.overlay_draws;
  state.counters["overlay_screens"] = last.overlay_pixels / (1280.0 * 720.0);
  state.counters["drawn_triangles"] = static_cast<double>(last.triangles);
  state.counters["meshes_drawn"] = last.meshes_drawn;
  state.counters["shadow_casters"] = last.shadow_casters;
  state.SetLabel(RenderScene::Get().quality.LevelName());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// From the countdown's play button (LoadPlayModeScene) to the end of the drive's first frame, and
// from the drive's home button to the end of the menu's first frame, less the loading scene's
// prescribed wait between them (only its own two switching frames count).
void BM_SceneSwitches(benchmark::State& state) {
  WindowedMenu menu;
  if (!menu.windowed) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  double into_drive_ms = 0.0;
  double home_ms = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!menu.ReachMainScreen()) {
      state.SkipWithError("the main screen never came up");
      return;
    }
    // The road into the drive up to the countdown, untimed: the showroom is freed on it.
    GameController::StartingLocation = "GreenMeadow";
    GameController::DestinationLocation = "OldMill";
    GamePlayUIController* controller = menu.game.GetEngine().FindFirstOfType<GamePlayUIController>();
    controller->LetsPlay();
    menu.game.RunSeconds(1.5);
    state.ResumeTiming();
    into_drive_ms += Milliseconds([&] {
      controller->LoadPlayModeScene();
      menu.game.RunFrames(1);  // the load at its end
      menu.game.RunFrames(1);  // the drive's first frame
    });
    state.PauseTiming();
    menu.game.RunSeconds(2.0);
    PlayController* play = menu.game.GetEngine().FindFirstOfType<PlayController>();
    if (menu.Scene() != kPlayModeSceneName || play == nullptr) {
      state.SkipWithError("the drive never came up");
      return;
    }
    state.ResumeTiming();
    home_ms += Milliseconds([&] {
      play->GoToScene(kGameLoadingSceneName);
      menu.game.RunFrames(2);
    });
    state.PauseTiming();
    // The loading scene's wait, untimed, to the frame whose end loads the menu.
    for (int frame = 0; frame < 60 * 5 && menu.Scene() == kGameLoadingSceneName; ++frame) {
      const double ms = Milliseconds([&] { menu.game.RunFrames(1); });
      if (menu.Scene() == kGamePlaySceneName) home_ms += ms;
    }
    home_ms += Milliseconds([&] { menu.game.RunFrames(1); });
    if (!menu.WaitForMainScreen()) {
      state.SkipWithError("the menu never came back");
      return;
    }
    state.ResumeTiming();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["into_drive_ms"] = into_drive_ms / runs;
  state.counters["home_to_menu_ms"] = home_ms / runs;
}
BENCHMARK(BM_SceneSwitches)->Iterations(3)->Unit(benchmark::kMillisecond);

// A whole round headless as the scripted player plays it: the menu, the garage, the choices, the
// job and home to the menu again. The peak memory is the process's.
void BM_MenuRoundHeadless(benchmark::State& state) {
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  int good = 0;
  double game_seconds = 0.0;
  for (auto _ : state) {
    GameHarness game;
    game.AddPresentation();
    game.AddPhysics();
    VehicleSceneManager::Clear();
    content.Register(game.GetEngine());
    pref::IsAboutUsTold.Set("Yes");
    Engine& engine = game.GetEngine();
    game.LoadScene(kGamePlaySceneName);
    engine.BeginCreationBatch();
    GameObject& holder = engine.CreateObject("MenuPlayer");
    holder.MarkSurviveSceneLoads();
    MenuPlayer& player = holder.AddComponent<MenuPlayer>();
    player.country = content.country;
    player.destination = "OldMill";
    engine.EndCreationBatch();
    for (int frame = 0; frame < 60 * 1200 && !player.Finished(); ++frame) engine.RunFrame();
    if (player.AllGood()) ++good;
    game_seconds += engine.GetTime().SinceStart();
    VehicleSceneManager::Clear();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["good_rounds"] = good / runs;
  state.counters["game_s"] = game_seconds / runs;
  state.counters["peak_rss_mb"] = PeakResidentMegabytes();
  GameController::ResetCrossSceneState();
}
BENCHMARK(BM_MenuRoundHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
