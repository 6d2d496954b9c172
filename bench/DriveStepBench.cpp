// One fixed step of the game on the test field: the kit's tractor pulling its coupled trailer
// with loads aboard, nine more loose crates and four trigger zones on the way, with every
// component hook that runs in a step (controller, trailer script, camera) — what the drive
// pays per step, beside the bare physics of PhysicsBench.

#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "content/scenes/ProvingScene.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

constexpr int kTimedSteps = 1500;

void AddCrate(Engine& engine, const glm::vec3& at) {
  GameObject& crate = engine.CreateObject("LooseCrate");
  crate.GetTransform().SetLocalPosition(at);
  engine.BeginCreationBatch();
  crate.AddComponent<BoxCollider>().size = glm::vec3(0.7f);
  crate.AddComponent<RigidBody>().SetMass(80.0f);
  engine.EndCreationBatch();
}

void AddZone(Engine& engine, const glm::vec3& at) {
  GameObject& zone = engine.CreateObject("Zone");
  zone.GetTransform().SetLocalPosition(at);
  auto& box = zone.AddComponent<BoxCollider>();
  box.size = {10.0f, 4.0f, 4.0f};
  box.SetTrigger(true);
}

void BM_DriveStepOnTheTestField(benchmark::State& state) {
  GameHarness game(1.0 / 50.0);
  game.AddPresentation();
  game.AddPhysics();
  game.RegisterContent();
  game.LoadScene(kProvingSceneName);
  game.RunFrames(2);
  Engine& engine = game.GetEngine();
  auto* tractor = engine.FindFirstOfType<VehicleController>();
  auto* trailer = engine.FindFirstOfType<TrailerScriptUpdated>();
  trailer->AttachTrailer(*tractor);
  for (int i = 0; i < 9; ++i) AddCrate(engine, {6.0f + static_cast<float>(i % 3), 0.4f, static_cast<float>(i / 3) * 3.0f});
  for (int i = 0; i < 4; ++i) AddZone(engine, {0.0f, 1.5f, 5.0f + 12.0f * static_cast<float>(i)});
  tractor->can_control = false;
  game.RunSeconds(2.5);
  tractor->throttle_input = 0.5f;
  tractor->steer_input = 0.05f;
  game.RunSeconds(1.0);

  FrameTimes times;
  for (auto _ : state) times.Time([&] { engine.RunFrame(); });
  times.ReportMicroseconds(state);
  state.counters["speed_kmh"] = tractor->Speed();
}
BENCHMARK(BM_DriveStepOnTheTestField)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
