#include <benchmark/benchmark.h>

#include <memory>

#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/scenes/CountryScene.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

/// Puts the scene's camera 8 m behind and 3.5 m above a tractor `distance` metres along a road.
void ChaseAlongRoad(GameHarness& game, float distance) {
  const Country& country = game.Find("Environment")->GetComponent<CountryInfo>()->Get();
  const RoadPoint tractor = country.Roads().At(country.Roads().FindLine("OldMill-RiverBend"), distance);
  const glm::vec2 behind = tractor.position - tractor.direction * 8.0f;
  GameObject& camera = *game.Find("FreeCamera");
  camera.GetTransform().SetLocalPosition(country.GroundPoint(behind) + glm::vec3(0.0f, 3.5f, 0.0f));
  camera.GetTransform().SetLocalEulerAngles({10.0f, DirectionHeading(tractor.direction), 0.0f});
}

// The country drawn in a 1280x720 window from a chase camera moving along a road at 50 km/h,
// with the scene's 400 m far clip and fog: 0 at the default quality, 1 without shadows.
void BM_CountryChaseFrame(benchmark::State& state) {
  RenderScene::Get().quality = QualitySettings{};
  if (state.range(0) == 1) RenderScene::Get().quality.SetShadows(ShadowQuality::Off);
  {
    GameHarness game;
    game.AddPresentation();
    std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
    if (!windowed) {
      state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
      return;
    }
    game.AddPhysics();
    game.RegisterContent();
    game.LoadScene(kCountrySceneName);
    game.RunFrames(10);  // uploads and shader warm-up
    FrameTimes times;
    float distance = 50.0f;
    for (auto _ : state) {
      ChaseAlongRoad(game, distance);
      distance = distance > 600.0f ? 50.0f : distance + 0.23f;
      times.Time([&] { game.RunFrames(1); });
    }
    times.Report(state);
    state.counters["drawn_triangles"] = static_cast<double>(windowed->Renderer().LastFrame().triangles);
    state.counters["meshes_drawn"] = windowed->Renderer().LastFrame().meshes_drawn;
    state.counters["shadow_casters"] = windowed->Renderer().LastFrame().shadow_casters;
  }
  RenderScene::Get().quality = QualitySettings{};
  RenderScene::Get().fog = FogSettings{};
}
BENCHMARK(BM_CountryChaseFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Working out the country from its layout: roads, profiles, the height grid and the scenery plan.
void BM_CountryBuild(benchmark::State& state) {
  const CountryLayout layout = CountryLayout::Load(GameContent::DefaultFolder() / "country.json");
  for (auto _ : state) benchmark::DoNotOptimize(Country::Build(layout));
}
BENCHMARK(BM_CountryBuild)->Unit(benchmark::kMillisecond);

// Creating "GamePlay/Environment": meshes, colour map and heightfield, on a country already worked out.
void BM_EnvironmentTemplate(benchmark::State& state) {
  GameHarness game;
  game.RegisterContent();
  for (auto _ : state) {
    GameObject* environment = game.GetEngine().Templates().Create(kEnvironmentTemplate);
    game.GetEngine().DestroyImmediate(*environment);
    game.RunFrames(1);
  }
}
BENCHMARK(BM_EnvironmentTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
