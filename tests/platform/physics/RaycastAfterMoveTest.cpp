// A ray cast between two physics steps sees bodies where game code has just put them, however
// they were moved, even when the world was asked a moment before with nothing moved.

#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsTestScene.h"

namespace fm {
namespace {

// Each case moves the gate in a different way, directly or through its parent, in a fresh scene.
// The ray must find it at the new place at once, and again after a step.
TEST(RaycastAfterMove, ARayFindsAKinematicBodyWhereverItWasJustMoved) {
  const struct {
    const char* move;
    std::function<void(GameObject& frame, RigidBody& gate, GameObject& shed)> apply;
    float expected_x;
  } cases[] = {
      {"its own position", [](GameObject&, RigidBody& gate, GameObject&) {
         gate.Owner().GetTransform().SetLocalPosition({6, 1, 0});
       }, 6.0f},
      {"its parent's position", [](GameObject& frame, RigidBody&, GameObject&) {
         // The gate's local x is 2, so a parent at 4 puts it at 6; turning the parent by 180
         // degrees instead puts it at -2.
         frame.GetTransform().SetLocalPosition({4, 0, 0});
       }, 6.0f},
      {"its parent's rotation", [](GameObject& frame, RigidBody&, GameObject&) {
         frame.GetTransform().SetLocalEulerAngles({0, 180, 0});
       }, -2.0f},
      {"a new parent", [](GameObject&, RigidBody& gate, GameObject& shed) { gate.Owner().SetParent(&shed); }, 12.0f},
      {"SetPose", [](GameObject&, RigidBody& gate, GameObject&) { gate.SetPose({-5, 1, 0}, glm::quat(1, 0, 0, 0)); },
       -5.0f},
      {"MovePosition", [](GameObject&, RigidBody& gate, GameObject&) { gate.MovePosition({3, 1, 0}); }, 3.0f},
  };
  const auto ray_down_at = [](PhysicsTestScene& scene, float x, RaycastHit& hit) {
    // Starts well above the gate and reaches down to y = -10. The scene has no ground, so the gate
    // is the only thing to hit.
    return scene.physics.Raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 20.0f, hit);
  };
  for (const auto& c : cases) {
    PhysicsTestScene scene;
    GameObject& frame = scene.engine.CreateObject("Frame");
    GameObject& shed = scene.engine.CreateObject("Shed");
    // A new parent keeps the gate's local position, so under the shed it stands at 10 + 2 = 12.
    shed.GetTransform().SetLocalPosition({10, 0, 0});
    RigidBody& gate = scene.Box("Gate", {2, 1, 0});
    // The frame is at the origin, so the gate stays at x = 2 in the world.
    gate.Owner().SetParent(&frame);
    gate.SetKinematic(true);
    scene.RunSteps(1);
    RaycastHit hit;
    ASSERT_TRUE(ray_down_at(scene, 2.0f, hit)) << c.move;
    ASSERT_EQ(hit.body, &gate) << c.move;
    // Asked again with nothing moved, then after the move with no step in between.
    ASSERT_TRUE(ray_down_at(scene, 2.0f, hit)) << c.move;

    c.apply(frame, gate, shed);
    EXPECT_TRUE(ray_down_at(scene, c.expected_x, hit) && hit.body == &gate) << c.move << ": not found where it went";
    // The gate is 1 m wide and the nearest new place is x = 3, where it starts at 2.5, so no case
    // still covers x = 2. The body is compared only when the ray hit, since `hit` may hold an
    // earlier result.
    EXPECT_FALSE(ray_down_at(scene, 2.0f, hit) && hit.body == &gate) << c.move << ": still found where it was";
    glm::vec3 simulated;
    glm::quat rotation;
    // The pose held by the simulation must agree too, before any step has run.
    gate.SimulatedPose(simulated, rotation);
    EXPECT_NEAR(simulated.x, c.expected_x, 1e-4f) << c.move;
    EXPECT_NEAR(simulated.y, 1.0f, 1e-4f) << c.move;
    scene.RunSteps(1);
    EXPECT_TRUE(ray_down_at(scene, c.expected_x, hit) && hit.body == &gate) << c.move << ": not found after a step";
  }
}

}  // namespace
}  // namespace fm
