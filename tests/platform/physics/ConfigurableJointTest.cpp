/*
 * Checks that a joint holds, limits or frees each of its six motions, and that it tows a partner
 * until it is destroyed. Joints are created inside a creation batch and fully configured before
 * the batch ends; then forces, torques or velocities push against them for a fixed number of
 * steps. The expected results follow from mass, time and limits, with steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConfigurableJoint.h"
#include "PhysicsTestScene.h"

namespace fm {
namespace {

// Indices into the joint's `motions`: 0 to 2 are linear with limits in metres, 3 to 5 are angular
// with limits in degrees.
constexpr int kLinearY = 1;
constexpr int kAngularX = 3;
constexpr int kAngularZ = 5;

class ConfigurableJointTest : public ::testing::Test {
 protected:
  /// A fully locked joint on `body`, to the world unless `other` is given.
  ConfigurableJoint& Join(RigidBody& body, glm::vec3 anchor, RigidBody* other = nullptr) {
    // Anchor and partner are filled in while the batch is open, so the joint is complete when it
    // closes.
    scene.engine.BeginCreationBatch();
    ConfigurableJoint& joint = body.Owner().AddComponent<ConfigurableJoint>();
    joint.anchor = anchor;
    joint.connected_body = other;
    scene.engine.EndCreationBatch();
    return joint;
  }

  PhysicsTestScene scene;
};

TEST(ConfigurableJointMotionTest, LinearMotionLockedLimitedOrFreeUnderGravity) {
  struct Case {
    JointMotion motion;
    float expected_drop;  // metres after two seconds; < 0 means "fell freely"
  };
  for (const Case c : {Case{JointMotion::Locked, 0.0f}, Case{JointMotion::Limited, 0.5f}, Case{JointMotion::Free, -1.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.motion));
    PhysicsTestScene local;
    RigidBody& box = local.Box("Box", {0.0f, 10.0f, 0.0f});
    local.engine.BeginCreationBatch();
    ConfigurableJoint& joint = box.Owner().AddComponent<ConfigurableJoint>();
    joint.anchor = {0.0f, 0.0f, 0.0f};
    // Only the vertical motion is changed. With limits of -0.5 and 0 the box may sink half a metre
    // and not rise at all.
    joint.motions[kLinearY] = {c.motion, -0.5f, 0.0f};
    local.engine.EndCreationBatch();
    // Tests that the sideways motion is still locked: 50 N on 1 kg for one step would give 1 m/s
    // and carry a free box about 2 m.
    box.AddForce({50.0f, 0.0f, 0.0f});
    local.RunSteps(100);
    const glm::vec3 p = box.GetTransform().WorldPosition();
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    if (c.expected_drop >= 0.0f) {
      EXPECT_NEAR(10.0f - p.y, c.expected_drop, 0.02f);
    } else {
      // Free fall for two seconds is 0.5 * 9.81 * 4 = 19.6 m, well past 15.
      EXPECT_GT(10.0f - p.y, 15.0f);
    }
  }
}

TEST(ConfigurableJointHingeTest, HingeSwingsOnlyWithinItsLimits) {
  struct Case {
    int motion;
    glm::vec3 axis;
    glm::vec3 secondary;
  };
  // Both hinge about the world's up axis: once as the joint's x axis, once as its z axis.
  for (const Case c : {Case{kAngularX, {0, 1, 0}, {1, 0, 0}}, Case{kAngularZ, {1, 0, 0}, {0, 0, -1}}}) {
    SCOPED_TRACE(c.motion);
    PhysicsTestScene scene;
    scene.physics.SetGravity(glm::vec3(0.0f));
    // A 2 m gate hinged at its left end.
    RigidBody& gate = scene.Box("Gate", {1.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.1f});
    scene.engine.BeginCreationBatch();
    ConfigurableJoint& hinge = gate.Owner().AddComponent<ConfigurableJoint>();
    hinge.anchor = {-1.0f, 0.0f, 0.0f};
    hinge.axis = c.axis;
    // The joint's z axis is the cross product of the two given axes. In the second case (1, 0, 0)
    // x (0, 0, -1) = (0, 1, 0), so z points up.
    hinge.secondary_axis = c.secondary;
    hinge.motions[static_cast<std::size_t>(c.motion)] = {JointMotion::Limited, -30.0f, 45.0f};
    scene.engine.EndCreationBatch();
    // A positive turn about the up axis swings the gate's x axis towards -z, hence the minus sign.
    // At 45 degrees `along` is (0.71, 0, -0.71) and the result is 45.
    const auto yaw = [&] {
      const glm::vec3 along = gate.GetTransform().Right();
      return glm::degrees(std::atan2(-along.z, along.x));
    };
    // The torque is given anew before each step. It goes on long after the gate has reached its
    // stop, so the limit has to hold against a steady push, first at 45 and then at -30 degrees.
    for (int i = 0; i < 100; ++i) {
      gate.AddTorque({0.0f, 20.0f, 0.0f});
      scene.RunSteps(1);
    }
    EXPECT_NEAR(yaw(), 45.0f, 2.0f);
    for (int i = 0; i < 150; ++i) {
      gate.AddTorque({0.0f, -20.0f, 0.0f});
      scene.RunSteps(1);
    }
    EXPECT_NEAR(yaw(), -30.0f, 2.0f);
    // The hinged end stayed on the anchor and the gate stayed upright.
    EXPECT_NEAR(glm::length(gate.GetTransform().TransformPoint({-1.0f, 0.0f, 0.0f}) - glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f,
                0.01f);
    EXPECT_NEAR(gate.GetTransform().Up().y, 1.0f, 1e-3f);
  }
}

TEST_F(ConfigurableJointTest, HitchTowsTheConnectedBodyUntilTheJointIsDestroyed) {
  scene.physics.SetGravity(glm::vec3(0.0f));
  RigidBody& tractor = scene.Box("Tractor", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), 100.0f);
  RigidBody& trailer = scene.Box("Trailer", {0.0f, 0.0f, -2.0f}, glm::vec3(1.0f), 50.0f);
  // The anchor is at z = -1 in the world, midway between the two. The linear motions stay locked,
  // which keeps the gap at 2 m, while the loop below lets the hitch bend by 20 degrees each way.
  ConfigurableJoint& hitch = Join(trailer, {0.0f, 0.0f, 1.0f}, &tractor);
  for (int i = 3; i < 6; ++i) hitch.motions[static_cast<std::size_t>(i)] = {JointMotion::Limited, -20.0f, 20.0f};
  tractor.SetLinearVelocity({0.0f, 0.0f, 2.0f});
  scene.RunSteps(50);
  EXPECT_TRUE(hitch.IsConnected());
  const float gap = tractor.GetTransform().WorldPosition().z - trailer.GetTransform().WorldPosition().z;
  EXPECT_NEAR(gap, 2.0f, 0.01f);
  // Momentum is shared: 100 kg at 2 m/s pulling another 50 kg settles at about 1.33 m/s.
  EXPECT_GT(trailer.LinearVelocity().z, 1.0f);
  // `hitch` refers to a destroyed component from here on and must not be used again.
  scene.engine.DestroyImmediate(hitch);
  tractor.SetLinearVelocity({0.0f, 0.0f, 4.0f});
  const float trailer_speed = trailer.LinearVelocity().z;
  scene.RunSteps(50);
  EXPECT_NEAR(trailer.LinearVelocity().z, trailer_speed, 1e-3f);
  // With the tractor at 4 m/s and the trailer still at about 1.33, the gap grows from 2 m to about
  // 4.7 m in one second.
  EXPECT_GT(tractor.GetTransform().WorldPosition().z - trailer.GetTransform().WorldPosition().z, 2.5f);
}

}  // namespace
}  // namespace fm
