// One fixed step of the tractor driving along a road of the country, with only the scenery
// outside the zones in place (0) or every zone's scenery too (1): what the static boxes of the
// trees, fences and buildings cost the physics.

#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxSetCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

constexpr int kTimedSteps = 1500;

void BM_CountryStepWithSolidScenery(benchmark::State& state) {
  GameHarness game(1.0 / 50.0);
  game.AddPhysics();
  GameContent content = GameContent::Load(GameContent::DefaultFolder());
  Engine& engine = game.GetEngine();
  content.Register(engine);
  engine.Templates().Create(kEnvironmentTemplate);
  if (state.range(0) == 1) CreateEveryZonePiece(engine, content.country->Layout());
  const Country& country = content.country->Get();
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  GameObject& tractor = BuildTractor(engine, figures.tractors.front(), figures.trailers);
  const RoadPoint at = country.Roads().At(country.Roads().FindLine("OldMill-RiverBend"), 50.0f);
  tractor.GetTransform().SetLocalPosition(country.GroundPoint(at.position) + glm::vec3(0.0f, 0.4f, 0.0f));
  tractor.GetTransform().SetLocalEulerAngles({0.0f, DirectionHeading(at.direction), 0.0f});
  auto* vehicle = tractor.GetComponent<VehicleController>();
  vehicle->can_control = false;
  vehicle->StartEngine();
  game.RunSeconds(2.0);
  vehicle->throttle_input = 0.6f;
  game.RunSeconds(1.0);

  int solid = 0;
  for (const BoxSetCollider* set : engine.FindAllOfType<BoxSetCollider>()) solid += static_cast<int>(set->boxes.size());
  FrameTimes times;
  for (auto _ : state) times.Time([&] { engine.RunFrame(); });
  times.ReportMicroseconds(state);
  state.counters["static_boxes"] = solid;
  state.counters["speed_kmh"] = vehicle->Speed();
}
BENCHMARK(BM_CountryStepWithSolidScenery)->Arg(0)->Arg(1)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
