/*
 * These tests put a 2.5 t chassis on four sprung wheels and check how it rests, drives, brakes,
 * steers, parks and is destroyed. The fixture builds the vehicle and remembers its wheels; Drive
 * then writes torques and steering into them, and the following steps turn these into motion.
 * Ground or slope comes first, then the tractor, then some steps to settle before anything is
 * measured. Ground contact is read per wheel through GetGroundHit, and the wheel's place and roll
 * through GetWorldPose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/WheelCollider.h"
#include "EventRecorder.h"
#include "PhysicsTestScene.h"

namespace fm {
namespace {

constexpr float kMass = 2500.0f;
constexpr float kRadius = 0.45f;
constexpr float kTravel = 0.3f;
// At rest each spring carries 2500 * 9.81 / 4 = 6131 N and gives way by 6131 / 35000 = 0.175 m. Of
// the 0.3 m travel 0.125 m is left, which puts the chassis origin at 0.3 + 0.125 + 0.45 = 0.875 m.
constexpr float kSpring = 35000.0f;
// Wheel tops 0.3 m below the chassis origin; a quarter of the weight on each spring.
constexpr float kRestHeight = 0.3f + (kTravel - kMass * 9.81f / 4.0f / kSpring) + kRadius;

// Tractor fills the wheel list and has to run before Drive, which does nothing on an empty list.
// The list holds plain pointers to components of the scene's objects, so it must not be used once
// the tractor is destroyed.
class WheelColliderTest : public ::testing::Test {
 protected:
  /// A 2.5 t box chassis on four wheels, its origin `height` above the ground.
  RigidBody& Tractor(glm::vec3 position = {0.0f, kRestHeight, 0.0f}) {
    GameObject& tractor = scene.engine.CreateObject("Tractor");
    tractor.GetTransform().SetLocalPosition(position);
    tractor.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 4.0f};
    RigidBody& body = tractor.AddComponent<RigidBody>();
    body.SetMass(kMass);
    // With deactivation off, a chassis that stands still does so through its springs and brakes,
    // not because the simulation put it to sleep.
    body.SetDeactivationEnabled(false);
    for (float x : {-0.9f, 0.9f}) {
      for (float z : {-1.4f, 1.4f}) {
        // The name is more than a label: Drive picks the steered wheels by it. Forward is +z, so
        // the wheels at z = 1.4 are the front ones.
        GameObject& w = tractor.CreateChild(z > 0 ? "Front" : "Rear");
        w.GetTransform().SetLocalPosition({x, -0.3f, z});
        WheelCollider& wheel = w.AddComponent<WheelCollider>();
        wheel.radius = kRadius;
        wheel.suspension_distance = kTravel;
        wheel.spring = kSpring;
        wheel.damper = 6000.0f;
        wheels.push_back(&wheel);
      }
    }
    return body;
  }
  // Torques go to all four wheels, steering to the front pair only. The values stay set until the
  // next call, so each call must give motor and brake afresh.
  void Drive(float motor, float brake, float steer_front = 0.0f) {
    for (WheelCollider* w : wheels) {
      w->motor_torque = motor;
      w->brake_torque = brake;
      w->steer_angle = w->Owner().Name() == "Front" ? steer_front : 0.0f;
    }
  }

  PhysicsTestScene scene;
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelColliderTest, HeavyChassisRestsOnItsSuspensionAtTheExpectedHeight) {
  GameObject& ground = scene.Ground();
  // Starting 0.2 m high puts the origin at 1.075 m, while fully hanging wheels reach the ground
  // from 1.05 m. The tyres thus begin just clear of it and the springs have to catch the fall.
  RigidBody& tractor = Tractor({0.0f, kRestHeight + 0.2f, 0.0f});
  scene.RunSteps(250);
  EXPECT_NEAR(tractor.GetTransform().WorldPosition().y, kRestHeight, 0.02f);
  EXPECT_LT(glm::length(tractor.LinearVelocity()), 0.01f);
  for (WheelCollider* w : wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    // The tolerance is two per cent of the whole weight, about 490 N around a quarter load of 6131
    // N.
    EXPECT_NEAR(hit.force, kMass * 9.81f / 4.0f, kMass * 9.81f * 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.0f, 5e-3f);
    EXPECT_EQ(hit.collider, ground.GetComponent<BoxCollider>());
    EXPECT_LT(std::abs(hit.sideways_slip), 0.01f);
    glm::vec3 position;
    glm::quat rotation;
    w->GetWorldPose(position, rotation);
    // The wheel's centre is one radius above flat ground, whatever the spring does.
    EXPECT_NEAR(position.y, kRadius, 0.02f);
    EXPECT_NEAR(std::abs(w->Rpm()), 0.0f, 0.5f);
  }
}

TEST_F(WheelColliderTest, MotorDrivesForwardBrakeStopsAndSteeringTurnsRight) {
  scene.Ground();
  RigidBody& tractor = Tractor();
  // One second to settle, so that the drive starts with all tyres loaded.
  scene.RunSteps(50);
  Drive(800.0f, 0.0f);
  scene.RunSteps(150);
  // This point also serves as the start of the turn below; the braking in between runs straight on
  // along z and hardly changes x.
  const glm::vec3 moved = tractor.GetTransform().WorldPosition();
  EXPECT_GT(moved.z, 3.0f);
  EXPECT_NEAR(moved.x, 0.0f, 0.05f);
  EXPECT_GT(tractor.LinearVelocity().z, 2.0f);
  for (WheelCollider* w : wheels) EXPECT_GT(w->Rpm(), 10.0f);

  Drive(0.0f, 4000.0f);
  scene.RunSteps(150);
  EXPECT_LT(glm::length(tractor.LinearVelocity()), 0.05f);

  Drive(800.0f, 0.0f, 20.0f);
  scene.RunSteps(150);
  const glm::vec3 turned = tractor.GetTransform().WorldPosition();
  // Seen along +z, right is +x, so a right turn shows as a gain in x.
  EXPECT_GT(turned.x - moved.x, 1.0f);
  // Heading swung clockwise seen from above: forward gained +x.
  EXPECT_GT(tractor.GetTransform().Forward().x, 0.2f);
  // The tractor must stay upright in the turn and not tip over.
  EXPECT_NEAR(tractor.GetTransform().Up().y, 1.0f, 0.05f);
}

TEST_F(WheelColliderTest, WheelRaysPassThroughATriggerPadThatStillSeesTheChassis) {
  scene.Ground();
  GameObject& pad = scene.engine.CreateObject("Pad");
  pad.GetTransform().SetLocalPosition({0.0f, 0.5f, 8.0f});
  auto& zone = pad.AddComponent<BoxCollider>();
  // The zone reaches from z = 6 to 10 and from the ground up to 1 m. The chassis underside rides
  // at about 0.375 m, so the chassis must pass through it along with the wheels.
  zone.size = {6.0f, 1.0f, 4.0f};
  zone.SetTrigger(true);
  EventRecorder& pad_events = pad.AddComponent<EventRecorder>();
  RigidBody& tractor = Tractor();
  scene.RunSteps(50);
  Drive(800.0f, 0.0f);
  float lowest = 10.0f;
  int airborne = 0;
  for (int i = 0; i < 250; ++i) {
    scene.RunSteps(1);
    lowest = std::min(lowest, tractor.GetTransform().WorldPosition().y);
    for (WheelCollider* w : wheels) {
      WheelHit hit;
      // Counts a wheel in a step when it found no ground or took the trigger for ground; both
      // would disturb the suspension.
      airborne += w->GetGroundHit(hit) && hit.collider != &zone ? 0 : 1;
    }
  }
  // The chassis is 4 m long, so its tail leaves the zone when its centre passes z = 12. Reaching
  // 14 makes sure the exit is due.
  EXPECT_GT(tractor.GetTransform().WorldPosition().z, 14.0f);
  EXPECT_EQ(airborne, 0);
  EXPECT_GT(lowest, kRestHeight - 0.1f);
  // Exactly one enter and one exit: the overlap must not break off and start again while the
  // tractor crosses.
  EXPECT_EQ(pad_events.Count("enter:Tractor"), 1);
  EXPECT_EQ(pad_events.Count("exit:Tractor"), 1);
}

TEST_F(WheelColliderTest, DestroyingADrivenChassisMidStepLeavesOnlyTheGround) {
  scene.Ground();
  RigidBody& tractor = Tractor();
  Drive(800.0f, 0.0f, 10.0f);
  scene.RunSteps(20);
  // Destroy is used while the wheels are still being driven, and steps run on before anything is
  // counted, so stepping must cope with the vehicle going away.
  scene.engine.Destroy(tractor.Owner());
  scene.RunSteps(5);
  EXPECT_EQ(scene.physics.BodyCount(), 0u);
  // The ground is an object without a rigid body, so it still counts here but not in the body
  // count.
  EXPECT_EQ(scene.physics.ObjectCount(), 1);
}

TEST_F(WheelColliderTest, ParkedChassisWithBrakesOnAGentleSlopeDoesNotCreep) {
  GameObject& slope = scene.engine.CreateObject("Slope");
  slope.GetTransform().SetLocalEulerAngles({4.0f, 0.0f, 0.0f});
  slope.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  slope.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
  RigidBody& tractor = Tractor({0.0f, kRestHeight + 0.1f, 0.0f});
  // The chassis is laid parallel to the slope so that all wheels land together and it does not
  // begin with a rocking motion.
  tractor.SetPose(tractor.GetTransform().WorldPosition(), slope.GetTransform().WorldRotation());
  Drive(0.0f, 3000.0f);
  scene.RunSteps(150);
  const glm::vec3 parked = tractor.GetTransform().WorldPosition();
  // A full minute of simulated time: even a creep of a tenth of a millimetre per second would add
  // up to 6 mm and fail.
  scene.RunSteps(60 * 50);
  EXPECT_LT(glm::length(tractor.GetTransform().WorldPosition() - parked), 0.005f);
}

// Bodies elsewhere joining and leaving (route tokens, loads) must not reset a vehicle's wheels:
// the wheel model would jump back to its first roll angle.
TEST_F(WheelColliderTest, WheelsRollOnSmoothlyWhileOtherBodiesJoinAndLeave) {
  scene.Ground();
  Tractor();
  Drive(800.0f, 0.0f);
  scene.RunSteps(100);
  WheelCollider& wheel = *wheels.front();
  const auto roll = [&] {
    glm::vec3 position;
    glm::quat rotation;
    wheel.GetWorldPose(position, rotation);
    return rotation;
  };
  // The angle between two rotations is twice the arc cosine of their dot product. The absolute
  // value is needed because q and -q are the same rotation, the upper limit because rounding above
  // 1 would make acos return NaN.
  const auto turn_between = [](const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))));
  };
  glm::quat before = roll();
  scene.RunSteps(1);
  // One step's turn at the present speed is the measure for the later rounds; each of those also
  // compares poses exactly one step apart.
  const float usual = turn_between(before, roll());
  ASSERT_GT(usual, 0.01f) << "the wheel should be rolling";
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // Some steps between the changes let the wheel roll on to another angle, so a jump back to the
    // first one would stand out.
    scene.RunSteps(7);
    before = roll();
    RigidBody& token = scene.Box("Token", {20.0f, 1.0f, 0.0f});
    scene.RunSteps(1);
    // The motor is still pulling, so a step may turn the wheel a little further than before; half
    // as much again allows for that.
    EXPECT_LT(turn_between(before, roll()), usual * 1.5f) << "a body joined";
    before = roll();
    scene.engine.Destroy(token.Owner());
    scene.RunSteps(1);
    EXPECT_LT(turn_between(before, roll()), usual * 1.5f) << "a body left";
  }
}

}  // namespace
}  // namespace fm
