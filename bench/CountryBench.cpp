#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "FrameStages.h"
#include "DriveInterface.h"
#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/CountryScene.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/scenes/playmode/PlayModeInterface.h"
#include "content/world/MiniMapBuilder.h"
#include "game/drive/PlayController.h"
#include "game/drive/TruckPlayer.h"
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

/// A drive in a 1280x720 window at a quality level: the zones streamed around a tractor moving
/// along a road at 50 km/h, its exhaust smoking, the route map shown, the chase camera 8 m
/// behind and the mini map drawing into its texture; with the interface, also the whole driving
/// panel and both mirrors.
class DriveAtQuality {
 public:
  explicit DriveAtQuality(int level, bool with_interface = false) : level_(level) {
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().quality.SetLevel(level);
    game_.AddPresentation();
    windowed_ = WindowedHarness::Open(game_);
    if (!windowed_) return;
    game_.AddPhysics();
    game_.RegisterContent();
    Engine& engine = game_.GetEngine();
    RenderScene::Get().fog.enabled = true;
    RenderScene::Get().fog.start = 150.0f;
    RenderScene::Get().fog.end = 420.0f;
    engine.CreateObject("Sun").AddComponent<SunLight>();
    engine.Find("Sun")->GetTransform().SetLocalEulerAngles({48, -35, 0});
    GameObject* environment = engine.Templates().Create(kEnvironmentTemplate);
    country_ = &environment->GetComponent<CountryInfo>()->Get();
    if (GameObject* map = engine.Templates().Create(RouteMapTemplates::PathFor("OldMill", "RiverBend"))) {
      map->Child(0).Show();
    }
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    tractor_ = &BuildTractor(engine, figures.tractors.front(), figures.trailers);
    FitTractorForCountry(*tractor_);
    tractor_->GetComponent<RigidBody>()->SetKinematic(true);
    controller_ = tractor_->GetComponent<VehicleController>();
    controller_->can_control = false;
    controller_->StartEngine();
    GameObject& canvas = UiBuilder::Canvas(engine, "PlayPanel");
    MiniMapBuilder::Build(engine, canvas).SetPlayer(*tractor_);
    if (with_interface) AddDriveInterface(engine, canvas, *tractor_);
    chase_ = &engine.CreateObject("ChaseCamera");
    chase_->AddComponent<Camera>().far_clip = 400.0f;
    line_ = country_->Roads().FindLine("OldMill-RiverBend");
    for (int i = 0; i < 10; ++i) Frame();  // uploads, shader warm-up and the first zones streaming in
  }
  ~DriveAtQuality() {
    windowed_.reset();
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().fog = FogSettings{};
  }

  bool Open() const { return windowed_ != nullptr; }

  GlRenderer& Renderer() { return windowed_->Renderer(); }
  const std::string& LevelName() const { return QualitySettings::Levels()[static_cast<std::size_t>(level_)].name; }

  /// Moves the tractor and the chase camera on along the road, then runs one frame.
  void Frame() {
    const RoadPoint at = country_->Roads().At(line_, distance_);
    tractor_->GetTransform().SetLocalPosition(country_->GroundPoint(at.position));
    tractor_->GetTransform().SetLocalEulerAngles({0.0f, DirectionHeading(at.direction), 0.0f});
    chase_->GetTransform().SetLocalPosition(country_->GroundPoint(at.position - at.direction * 8.0f) + glm::vec3(0, 3.5f, 0));
    chase_->GetTransform().SetLocalEulerAngles({10.0f, DirectionHeading(at.direction), 0.0f});
    controller_->throttle_input = 0.6f;
    distance_ = distance_ > 600.0f ? 50.0f : distance_ + 0.23f;
    game_.RunFrames(1);
  }

 private:
  int level_;
  GameHarness game_;
  std::unique_ptr<WindowedHarness> windowed_;
  const Country* country_ = nullptr;
  GameObject* tractor_ = nullptr;
  GameObject* chase_ = nullptr;
  VehicleController* controller_ = nullptr;
  int line_ = 0;
  float distance_ = 50.0f;
};

int LevelOfArgument(std::int64_t argument) {
  return argument == 0 ? 0 : static_cast<int>(QualitySettings::Levels().size()) - 1;
}

/// Times frames of the drive and reports them with what was drawn.
void TimeDriveFrames(benchmark::State& state, bool with_interface) {
  DriveAtQuality drive(LevelOfArgument(state.range(0)), with_interface);
  if (!drive.Open()) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  FrameTimes times;
  const double cpu_start = ProcessCpuMilliseconds();
  for (auto _ : state) times.Time([&] { drive.Frame(); });
  times.Report(state);
  state.counters["process_cpu_ms"] = (ProcessCpuMilliseconds() - cpu_start) / static_cast<double>(state.iterations());
  const RenderStats& last = drive.Renderer().LastFrame();
  state.counters["drawn_triangles"] = static_cast<double>(last.triangles);
  state.counters["meshes_drawn"] = last.meshes_drawn;
  state.counters["cameras"] = last.cameras;
  state.counters["overlay_quads"] = last.overlay_quads;
  state.counters["overlay_draws"] = last.overlay_draws;
  state.SetLabel(drive.LevelName());
}

// A frame of a drive at the lowest (0) and the highest quality level.
void BM_DriveFrameAtQuality(benchmark::State& state) { TimeDriveFrames(state, false); }
BENCHMARK(BM_DriveFrameAtQuality)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same drive as the player sees it: the driving panel over the view and both mirrors on.
void BM_DriveFrameWithInterface(benchmark::State& state) { TimeDriveFrames(state, true); }
BENCHMARK(BM_DriveFrameWithInterface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same frames with the renderer timing each stage (median milliseconds), to show where a
// frame goes; the waits between stages make the whole frame a little slower than above.
void BM_DriveFrameStages(benchmark::State& state) {
  const bool with_interface = state.range(1) != 0;
  DriveAtQuality drive(LevelOfArgument(state.range(0)), with_interface);
  if (!drive.Open()) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  drive.Renderer().MeasureStages(true);
  FrameTimes frame;
  FrameStages stages;
  for (auto _ : state) {
    frame.Time([&] { drive.Frame(); });
    stages.Add(drive.Renderer().LastFrame());
  }
  drive.Renderer().MeasureStages(false);
  state.counters["frame_ms"] = frame.Percentile(0.5);
  stages.Report(state, drive.Renderer().LastFrame(), 1280.0 * 720.0);
  state.SetLabel(drive.LevelName() + (with_interface ? ", interface" : ""));
}
BENCHMARK(BM_DriveFrameStages)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
