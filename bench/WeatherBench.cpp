#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "FrameStages.h"
#include "DriveInterface.h"
#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/PlayModeInterface.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/MiniMapBuilder.h"
#include "content/world/RouteMapTemplates.h"
#include "content/world/TractorFittings.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/PlayController.h"
#include "game/drive/TruckPlayer.h"
#include "game/data/PreferenceKeys.h"
#include "game/environment/CloudsAnimateWithTime.h"
#include "game/environment/SkyChoices.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

constexpr const char* kWeathers[] = {"Clear", "HeavyRain", "RainStorm"};
constexpr const char* kTimes[] = {"Noon", "Night"};

/// A drive in a 1280x720 window under the scene's sky, as the player chose it: the tractor
/// moving along a road at 50 km/h with its lamps on when the choice says so and its eagle along,
/// the chase camera 8 m behind, the whole driving panel, both mirrors and the mini map.
class WeatherDrive {
 public:
  explicit WeatherDrive(const char* level) {
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().quality.SetLevel(level);
    game_.AddPresentation();
    windowed_ = WindowedHarness::Open(game_);
    if (!windowed_) return;
    game_.AddPhysics();
    game_.RegisterContent();
    Engine& engine = game_.GetEngine();
    GameObject* environment = engine.Templates().Create(kEnvironmentTemplate);
    country_ = &environment->GetComponent<CountryInfo>()->Get();
    if (GameObject* map = engine.Templates().Create(RouteMapTemplates::PathFor("OldMill", "RiverBend"))) {
      map->Child(0).Show();
    }
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    tractor_ = &BuildTractor(engine, figures.tractors.front(), figures.trailers);
    FitTractorForCountry(*tractor_);
    tractor_->GetComponent<RigidBody>()->SetKinematic(true);
    if (GameObject* eagle = tractor_->FindChild("MyEagle")) eagle->Show();
    lights_ = tractor_->FindChild("VehicleLights");
    controller_ = tractor_->GetComponent<VehicleController>();
    controller_->can_control = false;
    controller_->StartEngine();
    GameObject& canvas = UiBuilder::Canvas(engine, "PlayPanel");
    MiniMapBuilder::Build(engine, canvas).SetPlayer(*tractor_);
    AddDriveInterface(engine, canvas, *tractor_);
    chase_ = &engine.CreateObject("ChaseCamera");
    auto& camera = chase_->AddComponent<Camera>();
    camera.far_clip = 400.0f;
    GameObject& sky_object = engine.CreateObject("Sky");
    sky_ = &sky_object.AddComponent<SkySystem>();
    sky_object.AddComponent<CloudsAnimateWithTime>();
    sky_->automatic_season = false;
    sky_->SetCamera(&camera);
    sky_->StartSky();
    line_ = country_->Roads().FindLine("OldMill-RiverBend");
  }
  ~WeatherDrive() {
    windowed_.reset();
    RenderScene::Get().quality = QualitySettings{};
    RenderScene::Get().fog = FogSettings{};
    RenderScene::Get().surface_weather = SurfaceWeather{};
  }

  bool Open() const { return windowed_ != nullptr; }

  /// As the choice applies them: the clock, the preset and the lamps, stored too so that the
  /// interface's own choice, when it sets up, applies the same.
  void Choose(std::string_view timeofday, std::string_view weather) {
    pref::TimeOfDay.Set(timeofday);
    pref::Weather.Set(weather);
    pref::OneTimeDWPopUp.Set("No");
    const SkyClockChoice clock = *TimeOfDayClock(timeofday);
    sky_->SetClock(2021, 1, clock.hour, clock.minute, 0);
    sky_->ChangeWeather(*WeatherPresetOf(weather));
    if (lights_ != nullptr) lights_->SetActive(LightsAtTimeOfDay(timeofday) || WeatherNeedsLights(weather));
  }
  void Settle() {
    for (int i = 0; i < 240; ++i) Frame();  // uploads, the first zones, the blend and the rain's steady count
  }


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
  GlRenderer& Renderer() { return windowed_->Renderer(); }

 private:
  GameHarness game_;
  std::unique_ptr<WindowedHarness> windowed_;
  const Country* country_ = nullptr;
  GameObject* tractor_ = nullptr;
  GameObject* lights_ = nullptr;
  GameObject* chase_ = nullptr;
  SkySystem* sky_ = nullptr;
  VehicleController* controller_ = nullptr;
  int line_ = 0;
  float distance_ = 50.0f;
};

// The drive frame with its interface at "Very Low" (level 0) and "Low" (1), in "Clear",
// "HeavyRain" and "RainStorm", at "Noon" and at "Night".
void BM_DriveFrameInWeather(benchmark::State& state) {
  const char* level = state.range(0) == 0 ? "Very Low" : "Low";
  const char* weather = kWeathers[state.range(1)];
  const char* timeofday = kTimes[state.range(2)];
  WeatherDrive drive(level);
  if (!drive.Open()) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  drive.Choose(timeofday, weather);
  drive.Settle();
  drive.Choose(timeofday, weather);
  FrameTimes times;
  const double cpu_start = ProcessCpuMilliseconds();
  for (auto _ : state) times.Time([&] { drive.Frame(); });
  times.Report(state);
  state.counters["process_cpu_ms"] = (ProcessCpuMilliseconds() - cpu_start) / static_cast<double>(state.iterations());
  FrameStages stages;
  stages.Measure(drive.Renderer(), 120, [&] { drive.Frame(); });
  stages.Report(state, drive.Renderer().LastFrame(), 1280.0 * 720.0);
  state.SetLabel(std::string(level) + " " + timeofday + " " + weather);
}
BENCHMARK(BM_DriveFrameInWeather)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1200);  // the same stretch of road in every run, however fast it goes

// Weather changes during a drive at the "Low" preset, which draws at "Very Low" (level 0): every
// 90 frames the choice flips between a clear noon and a night storm (and back), as the pop-up
// would apply them; the slowest frame of the second after each change, against the 50 ms a
// change may take.
void BM_WeatherChange(benchmark::State& state) {
  WeatherDrive drive("Very Low");
  if (!drive.Open()) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  drive.Choose("Noon", "Clear");
  drive.Settle();
  FrameTimes times;
  double worst = 0.0;
  double worst_change_frame = 0.0;
  int frame = 0;
  bool stormy = false;
  for (auto _ : state) {
    // The change's own work (storing the choice, setting the sky and the lamps) belongs to the
    // frame it is made in.
    const auto start = std::chrono::steady_clock::now();
    if (frame % 90 == 0) {
      stormy = !stormy;
      drive.Choose(stormy ? "Night" : "Noon", stormy ? "RainStorm" : "Clear");
    }
    drive.Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.Add(ms);
    if (frame % 90 < 60) worst = std::max(worst, ms);
    if (frame % 90 == 0) worst_change_frame = std::max(worst_change_frame, ms);
    ++frame;
  }
  times.Report(state);
  state.counters["worst_after_change_ms"] = worst;
  state.counters["worst_change_frame_ms"] = worst_change_frame;
}
BENCHMARK(BM_WeatherChange)->Iterations(720)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
