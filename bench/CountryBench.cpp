#include <benchmark/benchmark.h>

#include <memory>

#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/CountryScene.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/MiniMapBuilder.h"
#include "content/world/RouteMapTemplates.h"
#include "content/world/TractorFittings.h"
#include "game/drive/MiniMapFollower.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "platform/vehicle/VehicleController.h"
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

// A frame of a drive in a 1280x720 window at the lowest (0) and the highest quality level: the
// zones streamed around a tractor moving along a road at 50 km/h, its exhaust smoking, the
// route map shown, the chase camera 8 m behind and the mini map's two passes into its texture.
void BM_DriveFrameAtQuality(benchmark::State& state) {
  const int level = state.range(0) == 0 ? 0 : static_cast<int>(QualitySettings::Levels().size()) - 1;
  RenderScene::Get().quality = QualitySettings{};
  RenderScene::Get().quality.SetLevel(level);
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
    Engine& engine = game.GetEngine();
    RenderScene::Get().fog.enabled = true;
    RenderScene::Get().fog.start = 150.0f;
    RenderScene::Get().fog.end = 420.0f;
    engine.CreateObject("Sun").AddComponent<SunLight>();
    engine.Find("Sun")->GetTransform().SetLocalEulerAngles({48, -35, 0});
    GameObject* environment = engine.Templates().Create(kEnvironmentTemplate);
    const Country& country = environment->GetComponent<CountryInfo>()->Get();
    if (GameObject* map = engine.Templates().Create(RouteMapTemplates::PathFor("OldMill", "RiverBend"))) {
      map->Child(0).Show();
    }
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    GameObject& tractor = BuildTractor(engine, figures.tractors.front(), figures.trailers);
    FitTractorForCountry(tractor);
    tractor.GetComponent<RigidBody>()->SetKinematic(true);
    auto* controller = tractor.GetComponent<VehicleController>();
    controller->can_control = false;
    controller->StartEngine();
    GameObject& canvas = UiBuilder::Canvas(engine, "PlayPanel");
    MiniMapBuilder::Build(engine, canvas).SetPlayer(tractor);
    GameObject& chase = engine.CreateObject("ChaseCamera");
    chase.AddComponent<Camera>().far_clip = 400.0f;

    const int line = country.Roads().FindLine("OldMill-RiverBend");
    float distance = 50.0f;
    const auto place = [&] {
      const RoadPoint at = country.Roads().At(line, distance);
      tractor.GetTransform().SetLocalPosition(country.GroundPoint(at.position));
      tractor.GetTransform().SetLocalEulerAngles({0.0f, DirectionHeading(at.direction), 0.0f});
      chase.GetTransform().SetLocalPosition(country.GroundPoint(at.position - at.direction * 8.0f) + glm::vec3(0, 3.5f, 0));
      chase.GetTransform().SetLocalEulerAngles({10.0f, DirectionHeading(at.direction), 0.0f});
      controller->throttle_input = 0.6f;
      distance = distance > 600.0f ? 50.0f : distance + 0.23f;
    };
    for (int i = 0; i < 10; ++i) {  // uploads, shader warm-up and the first zones streaming in
      place();
      game.RunFrames(1);
    }
    FrameTimes times;
    for (auto _ : state) {
      place();
      times.Time([&] { game.RunFrames(1); });
    }
    times.Report(state);
    const RenderStats& last = windowed->Renderer().LastFrame();
    state.counters["drawn_triangles"] = static_cast<double>(last.triangles);
    state.counters["meshes_drawn"] = last.meshes_drawn;
    state.counters["cameras"] = last.cameras;
    state.SetLabel(QualitySettings::Levels()[static_cast<std::size_t>(level)].name);
  }
  RenderScene::Get().quality = QualitySettings{};
  RenderScene::Get().fog = FogSettings{};
}
BENCHMARK(BM_DriveFrameAtQuality)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
