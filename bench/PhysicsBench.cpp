// One physics step of a tractor on four wheels towing a two-wheeled trailer with twelve loose
// boxes over a heightfield past a few triggers: through our components, and the same bodies in
// bare Bullet for comparison. Both report the median and 99th percentile of single steps.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "BareBulletScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace fm {
namespace {

using Scene = BareBulletScene;

// Grid points, not cells: 129 points at 1.5 m spacing span 128 * 1.5 = 192 m along each side.
constexpr int kColumns = 129;
constexpr int kRows = 129;
constexpr float kCell = 1.5f;
constexpr float kStep = 0.02f;
// At 0.02 s a step, 100 steps are 2 s of untimed simulation, and the 1500 timed ones another 30 s.
constexpr int kSettleSteps = 100;
constexpr int kTimedSteps = 1500;

// Fills the grid row by row with x running fastest, so the point (c, r) sits at index r * kColumns
// + c. The two waves add up to at most 0.6 m above or below zero.
std::vector<float> Heights() {
  std::vector<float> heights;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const float x = static_cast<float>(c) * kCell;
      const float z = static_cast<float>(r) * kCell;
      heights.push_back(0.4f * std::sin(x * 0.05f) * std::cos(z * 0.07f) + 0.2f * std::sin(z * 0.13f));
    }
  }
  return heights;
}

// Half way across the 192 m width and 20 m along z, the direction of travel; y = 2 is clear of the
// highest possible ground, 0.6 m.
const glm::vec3 kStart{96.0f, 2.0f, 20.0f};

// Sorts the caller's samples in place and needs at least one. With 1500 samples the median is read
// at index 750 and the 99th percentile at 1485.
void Report(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

template <class Step>
void TimeSteps(benchmark::State& state, Step step) {
  // Reserved up front so that growing the vector does not disturb the run. The clock is read
  // before push_back starts, so storing a sample is not part of that sample.
  std::vector<double> micros;
  micros.reserve(kTimedSteps);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  Report(state, micros);
}

RigidBody& Body(Engine& engine, const char* name, float mass, glm::vec3 size, glm::vec3 position) {
  GameObject& object = engine.CreateObject(name);
  object.GetTransform().SetLocalPosition(position);
  object.AddComponent<BoxCollider>().size = size;
  RigidBody& body = object.AddComponent<RigidBody>();
  body.SetMass(mass);
  return body;
}

// Points are relative to the chassis, since each wheel is a child object of it. Deactivation is
// switched off so that a chassis at rest cannot fall asleep and make the steps look cheaper.
std::vector<WheelCollider*> Wheels(RigidBody& chassis, const std::vector<glm::vec3>& points) {
  chassis.SetDeactivationEnabled(false);
  std::vector<WheelCollider*> wheels;
  for (const glm::vec3& p : points) {
    GameObject& child = chassis.Owner().CreateChild("Wheel");
    child.GetTransform().SetLocalPosition(p);
    WheelCollider& wheel = child.AddComponent<WheelCollider>();
    wheel.radius = Scene::kWheelRadius;
    wheel.suspension_distance = Scene::kTravel;
    wheel.spring = Scene::kSpring;
    wheel.damper = Scene::kDamper;
    wheels.push_back(&wheel);
  }
  return wheels;
}

void BM_PhysicsStepComponents(benchmark::State& state) {
  Engine engine;
  PhysicsWorld physics(engine);
  physics.SetSubsteps(static_cast<int>(state.range(0)));
  GameObject& ground = engine.CreateObject("Ground");
  ground.AddComponent<HeightfieldCollider>().SetHeights(Heights(), kColumns, kRows, kCell);

  RigidBody& tractor = Body(engine, "Tractor", Scene::kTractorMass, Scene::kTractorSize, kStart);
  std::vector<WheelCollider*> drive =
      Wheels(tractor, {{-0.9f, -0.4f, 1.4f}, {0.9f, -0.4f, 1.4f}, {-0.9f, -0.4f, -1.4f}, {0.9f, -0.4f, -1.4f}});
  const glm::vec3 trailer_at = kStart + glm::vec3(0.0f, -0.3f, -5.5f);
  RigidBody& trailer = Body(engine, "Trailer", Scene::kTrailerMass, Scene::kTrailerSize, trailer_at);
  // The returned wheels are dropped: the trailer only rolls, and just the tractor's wheels get
  // torque.
  Wheels(trailer, {{-1.0f, -0.1f, -1.2f}, {1.0f, -0.1f, -1.2f}});
  engine.BeginCreationBatch();
  ConfigurableJoint& hitch = trailer.Owner().AddComponent<ConfigurableJoint>();
  hitch.connected_body = &tractor;
  // The hitch point less the trailer's position gives an anchor in the trailer's own frame, as it
  // starts unrotated: -2.5 - (-5.5) = 3 m ahead of its centre.
  hitch.anchor = kStart + glm::vec3(0.0f, -0.3f, -2.5f) - trailer_at;
  hitch.motions[3] = {JointMotion::Limited, -28.6f, 28.6f};
  hitch.motions[4] = {JointMotion::Limited, -68.8f, 68.8f};
  hitch.motions[5] = {JointMotion::Limited, -17.2f, 17.2f};
  engine.EndCreationBatch();
  std::vector<RigidBody*> cargo;
  for (int i = 0; i < Scene::kCargoCount; ++i) {
    // Lays the boxes out three abreast in a single layer. Box 7, for example, has 7 % 3 - 1 = 0,
    // so x = 0, and 7 / 3 = 2, so z = 2 * 0.9 - 1.5 = 0.3.
    const glm::vec3 at = trailer_at + glm::vec3(static_cast<float>(i % 3 - 1) * 0.7f, 0.55f,
                                                static_cast<float>(i / 3) * 0.9f - 1.5f);
    cargo.push_back(&Body(engine, "Cargo", Scene::kCargoMass, glm::vec3(Scene::kCargoEdge), at));
    cargo.back()->Owner().GetComponent<BoxCollider>()->friction = 0.8f;
  }
  for (int i = 0; i < Scene::kTriggerCount; ++i) {
    GameObject& zone = engine.CreateObject("Zone");
    // Zones lie ahead on the tractor's path at 10 m, 22 m, 34 m and so on from the start.
    zone.GetTransform().SetLocalPosition(kStart + glm::vec3(0.0f, 0.0f, 10.0f + 12.0f * static_cast<float>(i)));
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {8.0f, 4.0f, 4.0f};
    box.SetTrigger(true);
  }
  // Drives the physics module directly rather than through an engine frame, so a sample holds
  // these two calls and no other engine work.
  const auto step = [&] {
    physics.PhysicsStep(kStep);
    physics.AfterPhysicsStep();
  };
  // Torque is set before settling, so the tractor is already moving when timing starts, and
  // travelled_m covers the settling steps too.
  for (WheelCollider* w : drive) w->motor_torque = Scene::kMotorTorque;
  for (int i = 0; i < kSettleSteps; ++i) step();
  TimeSteps(state, step);
  state.counters["travelled_m"] = tractor.GetTransform().WorldPosition().z - kStart.z;
  // Checks that the load was still being carried. Each box centre is taken into the trailer's
  // frame, so its movement and tilt do not matter, and counts if it is inside the bed's outline
  // and above the trailer's centre.
  int aboard = 0;
  for (RigidBody* box : cargo) {
    const glm::vec3 local = trailer.GetTransform().InverseTransformPoint(box->GetTransform().WorldPosition());
    aboard += std::abs(local.x) < Scene::kTrailerSize.x * 0.5f && std::abs(local.z) < Scene::kTrailerSize.z * 0.5f &&
                      local.y > 0.0f
                  ? 1
                  : 0;
  }
  state.counters["cargo_aboard"] = aboard;
}
// The fixed iteration count matches the reserved samples and makes each substep setting simulate
// the same length of time.
BENCHMARK(BM_PhysicsStepComponents)->ArgName("substeps")->Arg(1)->Arg(2)->Arg(4)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  // Kept in a local declared before the scene, so the heights outlive it.
  const std::vector<float> heights = Heights();
  BareBulletScene scene(heights, kColumns, kRows, kCell, kStart, static_cast<int>(state.range(0)));
  // Same settling, step length and iteration count as the component run, so the timings and
  // travelled_m can be set side by side.
  for (int i = 0; i < kSettleSteps; ++i) scene.Step(kStep);
  TimeSteps(state, [&] { scene.Step(kStep); });
  state.counters["travelled_m"] = scene.TractorPosition().z - kStart.z;
}
BENCHMARK(BM_PhysicsStepBareBullet)->ArgName("substeps")->Arg(1)->Arg(2)->Arg(4)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
