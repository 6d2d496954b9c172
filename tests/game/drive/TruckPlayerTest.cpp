/*
 * Puts a vehicle with its player component into a drive world and checks what it does on touching
 * tagged trigger volumes, how it moves its camera points and what it registers at start-up.
 * Trigger tests place a volume, teleport the body into it and read the effect from the world's
 * play object, the body or the volume itself. The camera tests call the component directly, and
 * the start-up test builds its own worlds because preference and camera have to be in place before
 * the vehicle starts.
 */
#include "game/drive/TruckPlayer.h"

#include <gtest/gtest.h>

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/DriveWorldFixture.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {
namespace {

class TruckPlayerTest : public ::testing::Test {
 protected:
  // The three frames let the vehicle's start-up finish before a test moves it.
  TruckPlayerTest() : truck(world.Vehicle(1)) { world.game.RunFrames(3); }

  RigidBody& Body() { return *truck.Body(); }
  VehicleController& Controller() { return *truck.CarController(); }
  /// Moves the vehicle's origin to `at` between steps and lets the triggers catch up.
  void TeleportTo(glm::vec3 at) {
    // glm::quat takes w first, so this is the identity rotation and the vehicle always arrives
    // upright.
    Body().SetPose(at, glm::quat(1, 0, 0, 0));
    world.game.RunFrames(4);
  }

  // truck refers to an object inside world and is initialised from it, so world has to be declared
  // first.
  DriveWorld world;
  TruckPlayer& truck;
};

TEST_F(TruckPlayerTest, FinishPointCompletesTheJobOnceAndTheBayDisappears) {
  GameObject& bay = world.Trigger("FinishPoint", {0.0f, 1.0f, 30.0f});
  TeleportTo({0.0f, 0.3f, 30.0f});
  EXPECT_EQ(world.play->JobCompleteCalls(), 1) << "four chassis shapes enter, the job completes once";
  EXPECT_FALSE(bay.ActiveSelf());
  EXPECT_FALSE(bay.GetComponent<Collider>()->IsEnabled());
  TeleportTo({0.0f, 0.3f, 0.0f});
  // Show restores the active flag but not the collider that the first visit disabled, so driving
  // in again triggers nothing.
  bay.Show();
  TeleportTo({0.0f, 0.3f, 30.0f});
  EXPECT_EQ(world.play->JobCompleteCalls(), 1) << "its collider stays off";
}

TEST_F(TruckPlayerTest, AFuelStationOpensThePopUpOnlyTheFirstTimeInADrive) {
  GameObject& popup = world.GetEngine().CreateObject("FuelPopUp");
  GameObject& close = world.GetEngine().CreateObject("FuelPopUpCloseBtn");
  popup.Hide();
  close.Hide();
  world.play->FuelPopUp = &popup;
  world.play->FuelPopUpCloseBtn = &close;
  GameObject& pad = world.Trigger("RefillPetrol", {20.0f, 1.0f, 0.0f});

  TeleportTo({20.0f, 0.3f, 0.0f});
  EXPECT_TRUE(popup.ActiveSelf());
  EXPECT_TRUE(close.ActiveSelf());
  EXPECT_FALSE(pad.ActiveSelf());

  popup.Hide();
  close.Hide();
  // Leaving and coming back makes a real second visit. The pad was hidden by the first one, so the
  // pop-up stays closed.
  TeleportTo({0.0f, 0.3f, 0.0f});
  TeleportTo({20.0f, 0.3f, 0.0f});
  EXPECT_FALSE(popup.ActiveSelf()) << "a fuel station serves once per drive";
  EXPECT_FALSE(close.ActiveSelf());
}

TEST_F(TruckPlayerTest, TheCargoGateFreezesTheVehicleKillsTheEngineAndOpensTheJobList) {
  GameObject& jobs = world.GetEngine().CreateObject("JobCargoSelectionPanel");
  jobs.Hide();
  world.play->JobCargoSelectionPanel = &jobs;
  Controller().StartEngine();
  world.game.RunSeconds(3.0);
  // The engine must really be running here, or the later check that the gate stopped it would hold
  // without the gate doing anything.
  ASSERT_TRUE(Controller().EngineRunning());
  GameObject& gate = world.Trigger("SelectCargo", {0.0f, 1.0f, 40.0f});
  TeleportTo({0.0f, 0.3f, 40.0f});
  EXPECT_TRUE(Body().IsKinematic());
  EXPECT_FALSE(Controller().EngineRunning());
  EXPECT_FALSE(gate.ActiveSelf());
  EXPECT_TRUE(jobs.ActiveSelf());
}

TEST_F(TruckPlayerTest, MudAndWaterHoldTheDragAt1AndLeavingSetsItTo005WhateverRaisedItMeanwhile) {
  struct Case {
    const char* tag;
    float inside;
  };
  // Tags are matched exactly: a differently spelt volume is just scenery.
  const Case cases[] = {{"MudPatch", 1.0f}, {"water", 1.0f}, {"Water", TruckPlayer::kFreeDrag}, {"mudpatch", TruckPlayer::kFreeDrag}};
  float x = 30.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    world.Trigger(c.tag, {x, 1.0f, -30.0f}, {10.0f, 4.0f, 10.0f});
    Body().SetLinearDamping(TruckPlayer::kFreeDrag);
    TeleportTo({x, 0.3f, -30.0f});
    EXPECT_FLOAT_EQ(Body().LinearDamping(), c.inside);
    // The hand brake's extra drag (or anything else) does not outlast the patch.
    Body().SetLinearDamping(0.8f);
    world.game.RunFrames(2);
    // In "MudPatch" the 0.8 set above is overwritten with 1 by the following steps; in "Water",
    // which matches no tag, it stays at 0.8.
    EXPECT_FLOAT_EQ(Body().LinearDamping(), c.inside == 1.0f ? 1.0f : 0.8f) << "inside, each step sets it again";
    // The drag is raised once more before leaving, so the exit has to write the free value itself;
    // putting back whatever was there before would give 0.8.
    Body().SetLinearDamping(0.8f);
    TeleportTo({0.0f, 0.3f, 0.0f});
    EXPECT_FLOAT_EQ(Body().LinearDamping(), c.inside == 1.0f ? TruckPlayer::kFreeDrag : 0.8f);
    // Earlier volumes stay in the world, so each new one is placed 30 further along, clear of the
    // others and of the origin where the truck goes to leave them.
    x += 30.0f;
  }
}

TEST_F(TruckPlayerTest, SetFixedCameraPosCopiesViews3To7IntoTheWheelCameraPoint) {
  // Pointers to members let one loop pair each view number with the field it copies from.
  const std::pair<int, Ref<GameObject> TruckPlayer::*> views[] = {
      {3, &TruckPlayer::OldWheelcamPos},         {4, &TruckPlayer::FrontCameraPosition},
      {5, &TruckPlayer::RightSideCameraPoition}, {6, &TruckPlayer::LeftSideCameraPosition},
      {7, &TruckPlayer::TopCameraPosition}};
  Transform& wheel = truck.WheelCameraPosition->GetTransform();
  for (auto [number, point] : views) {
    SCOPED_TRACE(number);
    truck.SetFixedCameraPos(number);
    const Transform& from = (truck.*point)->GetTransform();
    EXPECT_EQ(wheel.LocalPosition(), from.LocalPosition());
    // The quaternions are compared component by component, so a copy with all signs flipped would
    // fail although it describes the same rotation.
    EXPECT_LT(glm::length(glm::vec4(wheel.LocalRotation().x, wheel.LocalRotation().y, wheel.LocalRotation().z,
                                    wheel.LocalRotation().w) -
                          glm::vec4(from.LocalRotation().x, from.LocalRotation().y, from.LocalRotation().z,
                                    from.LocalRotation().w)),
              1e-6f);
  }
  // Every view point is its own place, so the copies above really moved the point.
  EXPECT_NE(truck.TopCameraPosition->GetTransform().LocalPosition(), truck.FrontCameraPosition->GetTransform().LocalPosition());
  // The point is parked at a known view first, so a number outside 3 to 7 that wrote anything else
  // would show as a change.
  truck.SetFixedCameraPos(7);
  const glm::vec3 top = wheel.LocalPosition();
  for (int other : {0, 1, 2, 8, -3}) {
    truck.SetFixedCameraPos(other);
    EXPECT_EQ(wheel.LocalPosition(), top) << other;
  }
}

TEST_F(TruckPlayerTest, CameraConfigUsesTheCoupledTrailersEntryAndNeedsACamera) {
  truck.CameraConfig();  // no camera in the yard: nothing to set, nothing breaks
  GameObject& rig = world.GetEngine().CreateObject("VehicleCamera");
  auto& camera = rig.AddComponent<VehicleCamera>();
  rig.CreateChild("Camera");
  ASSERT_GE(truck._TrailerCameraConfigure.size(), 2u);
  // Trailer numbers count from 1 and entries from 0: trailer 2 reads entry 1 and gets 17.5 and
  // 4.25, trailer 1 reads entry 0 and gets 11 and 2.5.
  truck._TrailerCameraConfigure[0] = {11.0f, 2.5f};
  truck._TrailerCameraConfigure[1] = {17.5f, 4.25f};
  GameController::CurrentTrailer = 2;
  truck.CameraConfig();
  EXPECT_FLOAT_EQ(camera.chase_distance, 17.5f);
  EXPECT_FLOAT_EQ(camera.chase_height, 4.25f);
  GameController::CurrentTrailer = 1;
  truck.CameraConfig();
  EXPECT_FLOAT_EQ(camera.chase_distance, 11.0f);
  // A trailer number without an entry leaves the camera as it is.
  GameController::CurrentTrailer = 9;
  truck.CameraConfig();
  EXPECT_FLOAT_EQ(camera.chase_distance, 11.0f);
  // Passing the values directly bypasses the table, so this works even while the current trailer
  // has no entry.
  truck.CameraConfig(6.0f, 0.9f);
  EXPECT_FLOAT_EQ(camera.chase_distance, 6.0f);
  EXPECT_FLOAT_EQ(camera.chase_height, 0.9f);
}

TEST(TruckPlayerStart, RegistersTheVehicleSetsTheSoloCameraAndKeepsOrDropsTheEagle) {
  for (const char* eagle : {"On", "Off"}) {
    SCOPED_TRACE(eagle);
    // Each setting needs a new world because the vehicle acts on it at start-up. The preference
    // and the camera rig therefore come before the vehicle is created.
    DriveWorld world;
    pref::EagleOnOff.Set(eagle);
    GameObject& rig = world.GetEngine().CreateObject("VehicleCamera");
    auto& camera = rig.AddComponent<VehicleCamera>();
    rig.CreateChild("Camera");
    TruckPlayer& truck = world.Vehicle(2);
    // The raw pointer is taken before start-up runs. With "Off" the eagle is gone afterwards and
    // MyEagle reads null, so slot must not be dereferenced in that branch.
    GameObject* slot = truck.MyEagle.Get();
    ASSERT_NE(slot, nullptr);
    world.game.RunFrames(2);
    EXPECT_EQ(VehicleSceneManager::ActivePlayerVehicle(), truck.CarController());
    EXPECT_FLOAT_EQ(camera.chase_distance, truck.CamDistance);
    EXPECT_FLOAT_EQ(camera.chase_height, truck.CamHeight);
    if (std::string(eagle) == "On") {
      EXPECT_TRUE(slot->ActiveSelf());
    } else {
      EXPECT_EQ(truck.MyEagle.Get(), nullptr);
    }
  }
}

}  // namespace
}  // namespace fm
