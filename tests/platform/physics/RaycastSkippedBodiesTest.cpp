// A ray does not bring up to date what it cannot stop at (the bodies it passes through, those
// off its layers, moving bodies for a static-and-kinematic ray, triggers); what it skipped must
// still be where game code put it for the next ray and the next step.

#include <gtest/gtest.h>

#include <functional>

#include "EventRecorder.h"
#include "PhysicsTestScene.h"

namespace fm {
namespace {

using Targets = PhysicsWorld::RayTargets;

constexpr int kReachLayer = 3;
constexpr std::uint32_t kAllButReach = ~(1u << kReachLayer);

/// A tractor with a kinematic reach box below it, a kinematic gate and a loose crate, weightless.
struct Yard {
  Yard() {
    scene.physics.SetGravity(glm::vec3(0.0f));
    tractor = &scene.engine.CreateObject("Tractor");
    reach = &scene.Box("Reach", {0, 1, 0});
    reach->Owner().SetParent(tractor);
    reach->SetKinematic(true);
    gate = &scene.Box("Gate", {5, 1, 0});
    gate->SetKinematic(true);
    crate = &scene.Box("Crate", {-5, 1, 0});
    scene.RunSteps(1);
  }

  /// The body straight below (x, 10, 0), or null.
  RigidBody* BodyBelow(float x, std::uint32_t mask = PhysicsWorld::kAllLayers, Targets targets = Targets::All,
                       const GameObject* pass_through = nullptr) {
    RaycastHit hit;
    if (!scene.physics.Raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit, mask, targets, pass_through)) {
      return nullptr;
    }
    return hit.body;
  }

  PhysicsTestScene scene;
  GameObject* tractor = nullptr;
  RigidBody* reach = nullptr;
  RigidBody* gate = nullptr;
  RigidBody* crate = nullptr;
};

TEST(RaycastSkippedBodies, ARayPassesThroughOnlyTheBodiesOnItsPassThroughObjectOrBelow) {
  Yard y;
  const auto kinematic_below = [&y](float x, const GameObject* pass_through) {
    return y.BodyBelow(x, PhysicsWorld::kAllLayers, Targets::StaticAndKinematic, pass_through);
  };
  EXPECT_EQ(kinematic_below(0.0f, y.tractor), nullptr);
  EXPECT_EQ(kinematic_below(0.0f, &y.reach->Owner()), nullptr);
  EXPECT_EQ(kinematic_below(0.0f, &y.gate->Owner()), y.reach);
  EXPECT_EQ(kinematic_below(5.0f, y.tractor), y.gate);
  EXPECT_EQ(y.BodyBelow(0.0f, PhysicsWorld::kAllLayers, Targets::All, y.tractor), nullptr);
  EXPECT_EQ(y.BodyBelow(-5.0f, PhysicsWorld::kAllLayers, Targets::All, y.tractor), y.crate);
}

TEST(RaycastSkippedBodies, ABodyMovedBeforeARayThatSkipsItIsFoundWhereItWentByLaterRaysAndSteps) {
  const struct {
    const char* skipped;
    std::function<RigidBody*(Yard&)> move;  // moves one body to x = 10
    std::function<RigidBody*(Yard&)> skipping_ray;
    float was_at;
  } cases[] = {
      {"passed through with its vehicle",
       [](Yard& t) {
         t.tractor->GetTransform().SetLocalPosition({10, 0, 0});
         return t.reach;
       },
       [](Yard& t) {
         return t.BodyBelow(10.0f, PhysicsWorld::kAllLayers, Targets::StaticAndKinematic, t.tractor);
       },
       0.0f},
      {"off the ray's layers",
       [](Yard& t) {
         t.reach->Owner().SetLayer(kReachLayer);
         t.scene.RunSteps(1);
         t.reach->Owner().GetTransform().SetLocalPosition({10, 1, 0});
         return t.reach;
       },
       [](Yard& t) { return t.BodyBelow(10.0f, kAllButReach); },
       0.0f},
      {"moving, under a static-and-kinematic ray",
       [](Yard& t) {
         t.crate->Owner().GetTransform().SetLocalPosition({10, 1, 0});
         return t.crate;
       },
       [](Yard& t) {
         return t.BodyBelow(10.0f, PhysicsWorld::kAllLayers, Targets::StaticAndKinematic);
       },
       -5.0f},
  };
  for (const auto& c : cases) {
    // One yard at a time: one engine exists at a time.
    {
      Yard t;
      RigidBody* moved = c.move(t);
      EXPECT_EQ(c.skipping_ray(t), nullptr) << c.skipped;
      // Asked twice, as the chase camera does with nothing moved in between.
      EXPECT_EQ(c.skipping_ray(t), nullptr) << c.skipped;
      EXPECT_EQ(t.BodyBelow(10.0f), moved) << c.skipped << ": not found where it went";
      EXPECT_NE(t.BodyBelow(c.was_at), moved) << c.skipped << ": still found where it was";
    }
    {
      Yard u;
      RigidBody* stepped = c.move(u);
      c.skipping_ray(u);
      u.scene.RunSteps(1);
      glm::vec3 position;
      glm::quat rotation;
      stepped->SimulatedPose(position, rotation);
      EXPECT_NEAR(position.x, 10.0f, 1e-4f) << c.skipped << ": the step missed the move";
      EXPECT_EQ(u.BodyBelow(10.0f), stepped) << c.skipped << ": not found after a step";
    }
  }
}

TEST(RaycastSkippedBodies, ATriggerMovedBeforeARayStillMeetsWhatItWasMovedOnto) {
  Yard yard;
  PhysicsTestScene& scene = yard.scene;
  GameObject& pad = scene.engine.CreateObject("Pad");
  pad.GetTransform().SetLocalPosition({20, 1, 0});
  auto& box = pad.AddComponent<BoxCollider>();
  box.size = glm::vec3(2.0f);
  box.SetTrigger(true);
  EventRecorder& crate_events = yard.crate->Owner().AddComponent<EventRecorder>();
  scene.RunSteps(2);
  ASSERT_EQ(crate_events.Count("enter:Pad"), 0);

  pad.GetTransform().SetLocalPosition({-5, 1, 0});
  EXPECT_EQ(yard.BodyBelow(5.0f), yard.gate);
  scene.RunSteps(1);
  EXPECT_EQ(crate_events.Count("enter:Pad"), 1);
}

}  // namespace
}  // namespace fm
