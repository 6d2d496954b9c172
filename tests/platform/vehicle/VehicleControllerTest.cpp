/*
 * Drives a simulated truck through VehicleController and checks engine start, fuel use, choice of
 * direction, gear shifts, braking, lamps and trailer release. The fixture builds a yard and a
 * truck and runs the physics for a second, so that a test begins after the truck has had time to
 * settle. Tests then write input fields on the controller, advance the harness by frames or
 * seconds and read the state back. Time is virtual at 60 frames a second, so a limit such as 0.9 s
 * or 1.1 s is an exact count of 54 or 66 frames.
 */
#include "platform/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// A 3 t four-wheeler on a large flat yard, its pedals set by the test.
class VehicleControllerTest : public ::testing::Test {
 protected:
  VehicleControllerTest() {
    game.AddPresentation();
    game.AddPhysics();
    Engine& engine = game.GetEngine();
    GameObject& ground = engine.CreateObject("Yard");
    // The box is 1 high and centred at -0.5, which puts the surface of the yard at y = 0.
    ground.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};

    GameObject& root = engine.CreateObject("Truck");
    root.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    // The batch stays open until the wheels and lamps are assigned, so closing it meets a fully
    // wired vehicle.
    engine.BeginCreationBatch();
    auto& body = root.AddComponent<RigidBody>();
    body.SetMass(3000.0f);
    body.SetCenterOfMass({0.0f, 0.7f, 0.0f});
    GameObject& shell = root.CreateChild("Shell");
    shell.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    shell.AddComponent<BoxCollider>().size = {1.8f, 0.8f, 3.6f};
    vehicle = &root.AddComponent<VehicleController>();
    vehicle->can_control = false;
    vehicle->max_speed = 30.0f;
    vehicle->fuel_consumption_rate = 0.5f;
    vehicle->engine_start_clip = ProceduralClips::Shared().Get("EngineStart1");
    for (const glm::vec3 at : {glm::vec3(-0.9f, 0.75f, 1.3f), glm::vec3(0.9f, 0.75f, 1.3f), glm::vec3(-0.9f, 0.75f, -1.3f),
                               glm::vec3(0.9f, 0.75f, -1.3f)}) {
      GameObject& holder = root.CreateChild("Wheel");
      holder.GetTransform().SetLocalPosition(at);
      auto& wheel = holder.AddComponent<WheelCollider>();
      // The holder starts at 0.05 + 0.75 = 0.8 above the yard, equal to radius plus suspension
      // distance (0.6 + 0.2). Change one of these and the others must follow, or the truck starts
      // in the air or pressed into the ground.
      wheel.radius = 0.6f;
      wheel.suspension_distance = 0.2f;
      // A quarter of the weight, 3000 x 9.81 / 4 = 7357.5 N, over 0.07 m: about 105,100 N/m, so
      // the standing truck sinks some 7 cm into its 20 cm of travel.
      wheel.spring = 3000.0f * 9.81f / 4.0f / 0.07f;
      wheel.damper = 12000.0f;
      wheel.forward_friction = wheel.sideways_friction = 1.4f;
      const bool front = at.z > 0.0f;
      // Wheels at positive z get the first flag, the rear pair the other two.
      vehicle->wheels.push_back({&wheel, nullptr, front, !front, !front});
    }
    left_lamps = &root.CreateChild("LeftLamps");
    right_lamps = &root.CreateChild("RightLamps");
    brake_lamps = &root.CreateChild("BrakeLamps");
    reverse_lamps = &root.CreateChild("ReverseLamps");
    vehicle->left_indicator_lamps = left_lamps;
    vehicle->right_indicator_lamps = right_lamps;
    vehicle->brake_lamps = brake_lamps;
    vehicle->reverse_lamps = reverse_lamps;
    engine.EndCreationBatch();
    // Sixty frames for the suspension to come to rest before a test measures positions.
    game.RunSeconds(1.0);
  }

  // Runs 66 frames, just past the one-second start. A failed ASSERT leaves this helper but not the
  // test that called it.
  void StartEngine() {
    vehicle->StartEngine();
    game.RunSeconds(1.1);
    ASSERT_TRUE(vehicle->EngineRunning());
  }
  // The front wheels lie at positive z, so this grows when the truck drives forward from its
  // starting heading and falls when it reverses.
  float Z() const { return vehicle->GetTransform().WorldPosition().z; }

  GameHarness game;
  // These point at objects inside the engine that `game` owns, so they are valid no longer than
  // `game`.
  VehicleController* vehicle = nullptr;
  GameObject* left_lamps = nullptr;
  GameObject* right_lamps = nullptr;
  GameObject* brake_lamps = nullptr;
  GameObject* reverse_lamps = nullptr;
};

TEST_F(VehicleControllerTest, TheEngineRunsASecondAfterTheKeyWithItsStartSoundAndKillOrStartToggles) {
  vehicle->KillOrStart();
  EXPECT_TRUE(vehicle->EngineStarting());
  EXPECT_FALSE(vehicle->EngineRunning());
  bool start_sound = false;
  // The controller's sources are not told apart here; one playing source on the truck is enough.
  for (AudioSource* source : vehicle->Owner().GetComponents<AudioSource>()) start_sound |= source->IsPlaying();
  EXPECT_TRUE(start_sound);
  game.RunSeconds(0.9);
  EXPECT_FALSE(vehicle->EngineRunning());
  // 54 + 12 = 66 frames since the key, so the start must complete between 0.9 s and 1.1 s.
  game.RunSeconds(0.2);
  EXPECT_TRUE(vehicle->EngineRunning());
  EXPECT_GE(vehicle->EngineRpm(), vehicle->min_engine_rpm);
  vehicle->KillOrStart();
  // Killing takes effect at once, before another frame runs, while the revs get a second to fall.
  EXPECT_FALSE(vehicle->EngineRunning());
  game.RunSeconds(1.0);
  EXPECT_LT(vehicle->EngineRpm(), 1.0f);
}

TEST_F(VehicleControllerTest, FuelBurnsWithTheRevsAndAnEmptyTankStopsTheEngine) {
  vehicle->fuel = 10.0f;
  StartEngine();
  const float before = vehicle->fuel;
  // With an idle of 1000 rpm, for example, ten seconds would burn 1000 / 10000 x 0.5 x 10 = 0.5.
  game.RunSeconds(10.0);
  // At idle: rpm / 10000 x rate per second.
  EXPECT_NEAR(before - vehicle->fuel, vehicle->min_engine_rpm / 10000.0f * vehicle->fuel_consumption_rate * 10.0f,
              0.01f);
  vehicle->use_fuel = false;
  const float held = vehicle->fuel;
  game.RunSeconds(2.0);
  EXPECT_EQ(vehicle->fuel, held);

  vehicle->use_fuel = true;
  // So little fuel runs out within the half second even at low revs. The tank must then read
  // exactly zero, not slightly below, and the controller itself must clear the pedal the test left
  // pressed.
  vehicle->fuel = 0.001f;
  vehicle->throttle_input = 1.0f;
  game.RunSeconds(0.5);
  EXPECT_EQ(vehicle->fuel, 0.0f);
  EXPECT_FALSE(vehicle->EngineRunning());
  EXPECT_EQ(vehicle->throttle_input, 0.0f);
  vehicle->StartEngine();
  // Longer than the one-second start, so a start that was merely pending would show up as running.
  game.RunSeconds(1.5);
  EXPECT_FALSE(vehicle->EngineRunning()) << "an empty tank does not start";
}

TEST_F(VehicleControllerTest, ThePedalsChooseTheDirectionAtRestUnlessTheGameChoosesIt) {
  struct Case {
    bool semi_automatic;
    float gas, brake;
    int direction;
    bool moves_back;
  };
  // The same brake input is read in two ways: in automatic mode it selects reverse and the truck
  // backs off, in semi-automatic mode the direction stays 1 and the truck holds its place.
  for (const Case c : {Case{false, 0.0f, 0.6f, -1, true}, Case{true, 0.0f, 0.6f, 1, false}}) {
    SCOPED_TRACE(c.semi_automatic);
    vehicle->semi_automatic_gear = c.semi_automatic;
    vehicle->direction = 1;
    // The engine is still running from the first case when the second begins.
    if (!vehicle->EngineRunning()) StartEngine();
    const float z = Z();
    vehicle->throttle_input = c.gas;
    vehicle->brake_input = c.brake;
    game.RunSeconds(3.0);
    EXPECT_EQ(vehicle->direction, c.direction);
    // Moving back means more than 2 m in three seconds; smaller movement on the suspension or
    // brakes does not count.
    EXPECT_EQ(Z() < z - 2.0f, c.moves_back);
    EXPECT_EQ(reverse_lamps->ActiveSelf(), c.direction < 0);
    vehicle->brake_input = 0.0f;
    vehicle->throttle_input = 0.0f;
    // Four seconds without pedals separate the cases, since the next one takes its starting
    // position right after.
    game.RunSeconds(4.0);
  }
  // Gas at rest in reverse goes forward again.
  vehicle->semi_automatic_gear = false;
  vehicle->direction = -1;
  vehicle->throttle_input = 1.0f;
  game.RunSeconds(0.5);
  EXPECT_EQ(vehicle->direction, 1);
}

TEST_F(VehicleControllerTest, FullGasShiftsUpToTheTopGearAndHoldsTheSpeedLimitThenTheBrakesStopIt) {
  StartEngine();
  vehicle->throttle_input = 1.0f;
  int highest = 0;
  // 1500 single frames, 25 s in all, so that an overshoot of the speed limit between two longer
  // runs cannot go unseen. The highest gear is kept because the last frame's gear alone would not
  // show that the top was reached.
  for (int i = 0; i < 25 * 60; ++i) {
    game.RunFrames(1);
    highest = std::max(highest, vehicle->current_gear);
    EXPECT_LE(vehicle->Speed(), vehicle->max_speed + 1.0f);
  }
  // Gears are indices into gear_ratios, so the top one is size - 1.
  EXPECT_EQ(highest, static_cast<int>(vehicle->gear_ratios.size()) - 1);
  EXPECT_GT(vehicle->Speed(), vehicle->max_speed * 0.9f);
  // With the direction chosen by the game, a held brake only brakes (no rolling off backwards).
  vehicle->semi_automatic_gear = true;
  vehicle->throttle_input = 0.0f;
  vehicle->brake_input = 1.0f;
  const float z = Z();
  game.RunSeconds(0.2);
  EXPECT_TRUE(brake_lamps->ActiveSelf());
  // Completes five seconds of braking. Stopping from 30 km/h (8.3 m/s) within 12 m takes a mean
  // deceleration of about 2.9 m/s².
  game.RunSeconds(4.8);
  EXPECT_LT(vehicle->Speed(), 0.5f);
  EXPECT_LT(Z() - z, 12.0f) << "30 km/h to a stop in a few lengths";
}

TEST_F(VehicleControllerTest, IndicatorsBlinkHalfASecondOnHalfOff) {
  struct Case {
    IndicatorState state;
    bool left, right;
  };
  for (const Case c : {Case{IndicatorState::Left, true, false}, Case{IndicatorState::Right, false, true},
                       Case{IndicatorState::All, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    vehicle->indicator_state = c.state;
    // A quarter second lands in the middle of the lit half, and another half second in the middle
    // of the dark one (0.75 s), away from the switching moments.
    game.RunSeconds(0.25);
    EXPECT_EQ(left_lamps->ActiveSelf(), c.left);
    EXPECT_EQ(right_lamps->ActiveSelf(), c.right);
    game.RunSeconds(0.5);
    EXPECT_FALSE(left_lamps->ActiveSelf());
    EXPECT_FALSE(right_lamps->ActiveSelf());
    vehicle->indicator_state = IndicatorState::Off;
    // One frame in the Off state must reset the timer; the next case relies on that to begin with
    // a full lit half.
    game.RunFrames(1);
    EXPECT_EQ(vehicle->indicator_timer, 0.0f);
  }
}

/// Records what the controller asks of its coupled trailer.
class RecordingTrailer final : public Component, public VehicleTrailer {
 public:
  void DetachTrailer() override { ++detached; }
  int detached = 0;
};

TEST_F(VehicleControllerTest, DetachingCallsTheCoupledTrailerOnceAndForgetsIt) {
  auto& trailer = game.GetEngine().CreateObject("Cart").AddComponent<RecordingTrailer>();
  vehicle->SetAttachedTrailer(&trailer);
  vehicle->DetachTrailer();
  // The second call finds no trailer and must do nothing, which the count of one below proves.
  vehicle->DetachTrailer();
  EXPECT_EQ(trailer.detached, 1);
  EXPECT_EQ(vehicle->AttachedTrailer(), nullptr);
}

}  // namespace
}  // namespace fm
