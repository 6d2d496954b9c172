/*
 * Drives the shipped tractors in simulated physics and checks speed, braking, turning, parking and
 * the pull through mud. The parameterised fixture puts one tractor on a flat yard with its engine
 * running, and its tests then only set inputs, run frames and read the vehicle back. The mud test
 * builds a smaller yard of its own with a trigger box in the tractor's path.
 */
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// Every tractor of the shipped content on a large flat yard, driven by its pedals.
class TractorHandlingTest : public ::testing::TestWithParam<int> {
 protected:
  TractorHandlingTest() {
    game.AddPresentation();
    game.AddPhysics();
    GameObject& yard = game.GetEngine().CreateObject("Yard");
    // The box is 1 m high and centred at -0.5, which puts its top face at height 0. It reaches
    // 1500 m each way, so a start at z = -1000 leaves 2500 m ahead.
    yard.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    yard.AddComponent<BoxCollider>().size = {3000.0f, 1.0f, 3000.0f};
    figures = VehicleFigures::Load(GameContent::DefaultFolder());
    // at() throws if the content has fewer tractors than the parameter range at the end of this
    // suite expects.
    const TractorFigures& f = figures.tractors.at(static_cast<std::size_t>(GetParam()));
    GameObject& tractor = BuildTractor(game.GetEngine(), f, figures.trailers);
    tractor.GetTransform().SetLocalPosition({0.0f, 0.05f, -1000.0f});
    vehicle = tractor.GetComponent<VehicleController>();
    game.RunFrames(1);
    vehicle->can_control = false;
    vehicle->StartEngine();
    game.RunSeconds(2.0);
  }

  glm::vec3 Position() const { return vehicle->GetTransform().WorldPosition(); }

  GameHarness game;
  VehicleFigures figures;
  VehicleController* vehicle = nullptr;
};

TEST_P(TractorHandlingTest, ReachesItsTopSpeedAndTheBrakesStopItInAFewLengths) {
  const float top = vehicle->max_speed;
  vehicle->throttle_input = 1.0f;
  float fastest = 0.0f;
  for (int i = 0; i < 40 * 60; ++i) {
    game.RunFrames(1);
    // The peak is taken on every frame because a brief overshoot would not show in the speed at
    // the end.
    fastest = std::max(fastest, vehicle->Speed());
  }
  EXPECT_GT(vehicle->Speed(), 0.9f * top);
  EXPECT_LT(fastest, top + 1.0f);
  vehicle->semi_automatic_gear = true;
  vehicle->throttle_input = 0.0f;
  vehicle->brake_input = 1.0f;
  const glm::vec3 from = Position();
  game.RunSeconds(6.0);
  EXPECT_LT(vehicle->Speed(), 0.5f);
  // The limit grows with the top speed: a tractor with a top of 25 may use 15 m.
  EXPECT_LT(glm::length(Position() - from), top * 0.6f) << "stopping distance in metres";
  // Low-speed pull: from rest it is at a third of its top speed within a few seconds.
  vehicle->brake_input = 0.0f;
  vehicle->throttle_input = 1.0f;
  game.RunSeconds(3.0);
  EXPECT_GT(vehicle->Speed(), top / 3.0f);
}

TEST_P(TractorHandlingTest, FullLockAtTopSpeedTurnsWithoutTippingAndTheHandBrakeHoldsItStill) {
  vehicle->throttle_input = 1.0f;
  game.RunSeconds(30.0);
  vehicle->steer_input = 1.0f;
  game.RunSeconds(4.0);
  // An upright tractor has 1 here, and 0.9 corresponds to a lean of about 26 degrees.
  EXPECT_GT(vehicle->GetTransform().Up().y, 0.9f) << "still on its wheels";
  const glm::vec3 heading = vehicle->GetTransform().Forward();
  // The run starts along +z, where this component is 1; below 0.5 the nose points more than 60
  // degrees away from it.
  EXPECT_LT(heading.z, 0.5f) << "it turned";
  vehicle->steer_input = 0.0f;
  vehicle->throttle_input = 0.0f;
  vehicle->hand_brake_input = 1.0f;
  game.RunSeconds(8.0);
  EXPECT_LT(vehicle->Speed(), 0.5f);
  const glm::vec3 parked = Position();
  game.RunSeconds(10.0);
  // Distance over ten seconds catches a creep that the speed check lets through: 5 mm in that time
  // is only 0.5 mm/s.
  EXPECT_LT(glm::length(Position() - parked), 0.005f);
}

// The end of the range is excluded, so the parameters are 0 to 4. A tractor added to the content
// needs a higher end here.
INSTANTIATE_TEST_SUITE_P(EveryTractor, TractorHandlingTest, ::testing::Range(0, 5));

}  // namespace
}  // namespace fm

namespace fm {
namespace {

// Mud holds a tractor back but does not stop it: the lightest one drives through a patch and
// comes out with its drag back to normal.
TEST(TractorInMudTest, TheLightestTractorDrivesThroughAMudPatchSlowerAndOut) {
  GameHarness game;
  game.AddPresentation();
  game.AddPhysics();
  Engine& engine = game.GetEngine();
  GameObject& yard = engine.CreateObject("Yard");
  yard.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  yard.AddComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};
  GameObject& mud = engine.CreateObject("Mud");
  mud.SetTag("MudPatch");
  mud.GetTransform().SetLocalPosition({0.0f, 1.0f, 30.0f});
  auto& patch = mud.AddComponent<BoxCollider>();
  // Centred at z = 30, the patch spans z = 24 to 36, and the drive below ends at z = 45, 9 m past
  // its far edge.
  patch.size = {12.0f, 3.0f, 12.0f};
  patch.SetTrigger(true);
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  GameObject& tractor = BuildTractor(engine, figures.tractors.front(), figures.trailers);
  tractor.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  auto* vehicle = tractor.GetComponent<VehicleController>();
  game.RunFrames(1);
  vehicle->can_control = false;
  vehicle->StartEngine();
  game.RunSeconds(2.0);
  vehicle->throttle_input = 1.0f;
  float in_mud = 0.0f;
  float leaving_speed = 0.0f;
  for (int i = 0; i < 30 * 60 && tractor.GetTransform().WorldPosition().z < 45.0f; ++i) {
    game.RunFrames(1);
    // Raised damping is the sign that the mud has hold, as the normal value is 0.05. The speed is
    // overwritten on each such frame, so the last one in the mud remains. If the mud never acted,
    // both values would stay 0 and the checks below would fail.
    if (vehicle->Rigid().LinearDamping() > 0.5f) {
      in_mud += 1.0f / 60.0f;
      leaving_speed = vehicle->Speed();
    }
  }
  EXPECT_GT(tractor.GetTransform().WorldPosition().z, 45.0f) << "it came out of the far side";
  EXPECT_GT(in_mud, 1.0f);
  EXPECT_LT(leaving_speed, vehicle->max_speed * 0.8f) << "the mud held it back";
  EXPECT_GT(leaving_speed, 3.0f) << "but did not stop it";
  EXPECT_FLOAT_EQ(vehicle->Rigid().LinearDamping(), 0.05f);
}

}  // namespace
}  // namespace fm
