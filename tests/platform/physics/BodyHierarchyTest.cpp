/*
 * Checks how rigid bodies behave when their objects are nested, when a joint's partner changes
 * while it is live, and when they have gone to sleep. Each test builds its own scene, places
 * bodies with known positions and masses, runs a number of steps and compares world poses with
 * values worked out by hand. Gravity is switched off where only the motion given by the test
 * should count. One step is 0.02 s, so 50 steps are one second.
 */
#include <gtest/gtest.h>

#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/WheelCollider.h"
#include "PhysicsTestScene.h"

// Bodies below other bodies (a trailer coupled under its tractor, cargo under the trailer),
// joints that change partners, and bodies that sleep.

namespace fm {
namespace {

/// A box body as a child of `parent`, at a local position.
RigidBody& ChildBox(Engine& engine, GameObject& parent, const char* name, glm::vec3 local) {
  // The local position is set before the components are added, so the body starts at its final
  // place below the parent.
  GameObject& object = parent.CreateChild(name);
  object.GetTransform().SetLocalPosition(local);
  engine.BeginCreationBatch();
  object.AddComponent<BoxCollider>();
  RigidBody& body = object.AddComponent<RigidBody>();
  engine.EndCreationBatch();
  return body;
}

TEST(BodyHierarchyTest, ABodyBelowAMovingBodyKeepsItsOwnPoseAtAnyFrameRate) {
  // At 1/50 s each frame is one physics step; at 1/60 and 1/144 some frames fall between steps and
  // show the parent at an interpolated pose. The child must not be dragged along by those
  // in-between poses either.
  for (const double frame : {1.0 / 50.0, 1.0 / 60.0, 1.0 / 144.0}) {
    SCOPED_TRACE(frame);
    PhysicsTestScene scene(frame);
    scene.physics.SetGravity(glm::vec3(0.0f));
    RigidBody& parent = scene.Box("Parent", {0.0f, 5.0f, 0.0f});
    parent.interpolate = true;
    RigidBody& child = ChildBox(scene.engine, parent.Owner(), "Child", {0.0f, 0.0f, 3.0f});
    parent.SetLinearVelocity({2.0f, 0.0f, 0.0f});
    // One second of frames: 50, 60 or 144. At 2 m/s the parent covers 2 m, and the tolerance of
    // 0.05 m is just over the 0.04 m it moves in one step.
    for (int i = 0; i < static_cast<int>(1.0 / frame); ++i) scene.engine.RunFrame();
    EXPECT_NEAR(parent.GetTransform().WorldPosition().x, 2.0f, 0.05f);
    EXPECT_LT(glm::length(child.GetTransform().WorldPosition() - glm::vec3(0.0f, 5.0f, 3.0f)), 1e-3f);
  }
}

TEST(BodyHierarchyTest, MovingAParentFromGameCodeCarriesTheBodiesBelowIt) {
  PhysicsTestScene scene;
  scene.physics.SetGravity(glm::vec3(0.0f));
  RigidBody& parent = scene.Box("Parent", {0.0f, 5.0f, 0.0f});
  RigidBody& child = ChildBox(scene.engine, parent.Owner(), "Child", {0.0f, 0.0f, 3.0f});
  scene.RunSteps(2);
  // Unlike motion that comes from the simulation, a transform set by game code moves the whole
  // hierarchy: the child goes from (0, 5, 3) to (10, 5, 3).
  parent.GetTransform().SetLocalPosition({10.0f, 5.0f, 0.0f});
  scene.RunSteps(2);
  EXPECT_LT(glm::length(child.GetTransform().WorldPosition() - glm::vec3(10.0f, 5.0f, 3.0f)), 1e-3f);
  EXPECT_LT(glm::length(child.LinearVelocity()), 1e-3f) << "a teleport, not a throw";
}

TEST(BodyHierarchyTest, ChangingTheConnectedBodyRejoinsWhereTheBodiesStand) {
  PhysicsTestScene scene;
  scene.physics.SetGravity(glm::vec3(0.0f));
  RigidBody& cart = scene.Box("Cart", {0.0f, 2.0f, 0.0f});
  RigidBody& puller = scene.Box("Puller", {0.0f, 2.0f, 4.0f}, glm::vec3(1.0f), 50.0f);
  scene.engine.BeginCreationBatch();
  // No partner is given, so the cart is first held to the world. The anchor lies at z = 2, halfway
  // to the puller.
  ConfigurableJoint& joint = cart.Owner().AddComponent<ConfigurableJoint>();
  joint.anchor = {0.0f, 0.0f, 2.0f};
  scene.engine.EndCreationBatch();
  scene.RunSteps(5);
  puller.SetLinearVelocity({0.0f, 0.0f, 1.0f});
  scene.RunSteps(25);
  EXPECT_NEAR(cart.GetTransform().WorldPosition().z, 0.0f, 1e-3f) << "held to the world";

  // Only the field is assigned; the following steps have to notice the change. By now the puller
  // has moved from z = 4 to about 4.5, and the joint must keep this gap of 4.5 m, not pull the
  // bodies back to the 4 m they were created with.
  joint.connected_body = &puller;
  const float gap = puller.GetTransform().WorldPosition().z - cart.GetTransform().WorldPosition().z;
  puller.SetLinearVelocity({0.0f, 0.0f, 2.0f});
  scene.RunSteps(50);
  EXPECT_TRUE(joint.IsConnected());
  EXPECT_GT(cart.GetTransform().WorldPosition().z, 1.0f);
  EXPECT_NEAR(puller.GetTransform().WorldPosition().z - cart.GetTransform().WorldPosition().z, gap, 0.01f);

  joint.connected_body = Ref<RigidBody>();
  puller.SetLinearVelocity({0.0f, 0.0f, 4.0f});
  // Two steps let the joint take up the change before the cart's place is noted as the one it has
  // to hold.
  scene.RunSteps(2);
  const float held = cart.GetTransform().WorldPosition().z;
  scene.RunSteps(25);
  EXPECT_NEAR(cart.GetTransform().WorldPosition().z, held, 1e-3f) << "back on the world";
}

TEST(BodyHierarchyTest, ASleepingBodyIgnoresPushesTooSmallToMoveItButWakesForARealOne) {
  PhysicsTestScene scene;
  scene.Ground();
  RigidBody& crate = scene.Box("Crate", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 100.0f);
  scene.RunSteps(200);
  ASSERT_TRUE(crate.IsSleeping());
  // 20 N on 100 kg for 0.02 s gives 0.004 m/s. Added up over 50 steps this would be 0.2 m/s, so
  // the test also shows that small pushes do not pile up in a sleeping body.
  for (int i = 0; i < 50; ++i) {
    crate.AddForceAtPosition({20.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.0f});  // 0.004 m/s a step
    scene.RunSteps(1);
  }
  EXPECT_TRUE(crate.IsSleeping());
  // A thousand times the small push: 20000 N for one step gives 100 kg a speed of 4 m/s.
  crate.AddForce({20000.0f, 0.0f, 0.0f});
  scene.RunSteps(5);
  EXPECT_FALSE(crate.IsSleeping());
  EXPECT_GT(crate.GetTransform().WorldPosition().x, 0.01f);
}

TEST(BodyHierarchyTest, WheelRaysSkipABodyJoinedToTheirChassis) {
  PhysicsTestScene scene;
  GameObject& ground = scene.Ground();
  RigidBody& chassis = scene.Box("Chassis", {0.0f, 1.2f, 0.0f}, {2.0f, 0.5f, 4.0f}, 2000.0f);
  // Keeps the chassis awake for the whole run, so its wheels are still being simulated when their
  // hits are read.
  chassis.SetDeactivationEnabled(false);
  std::vector<WheelCollider*> wheels;
  for (float x : {-0.9f, 0.9f}) {
    for (float z : {-1.4f, 1.4f}) {
      GameObject& holder = chassis.Owner().CreateChild("Wheel");
      holder.GetTransform().SetLocalPosition({x, -0.3f, z});
      auto& wheel = holder.AddComponent<WheelCollider>();
      wheel.radius = 0.4f;
      wheel.suspension_distance = 0.3f;
      // Each wheel carries a quarter of the chassis, 2000 * 9.81 / 4 = 4905 N. Divided by 0.1 m
      // this gives 49050 N/m, a spring that balances the load at 0.1 m of compression.
      wheel.spring = 2000.0f * 9.81f / 4.0f / 0.1f;
      wheel.damper = 5000.0f;
      wheels.push_back(&wheel);
    }
  }
  // A thin plate hanging under the wheels, joined to the chassis like a coupled trailer.
  RigidBody& plate = scene.Box("Plate", {0.0f, 0.45f, 0.0f}, {3.0f, 0.05f, 5.0f}, 10.0f);
  // The plate reaches 1.5 m to the side and 2.5 m lengthwise, past the wheels at 0.9 and 1.4, so
  // each wheel has it between itself and the ground. Without the joint to the chassis it would be
  // a valid thing to stand on.
  scene.engine.BeginCreationBatch();
  ConfigurableJoint& joint = plate.Owner().AddComponent<ConfigurableJoint>();
  joint.connected_body = &chassis;
  scene.engine.EndCreationBatch();
  scene.RunSteps(100);
  for (WheelCollider* wheel : wheels) {
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_EQ(&hit.collider->Owner(), &ground);
  }
}

}  // namespace
}  // namespace fm
