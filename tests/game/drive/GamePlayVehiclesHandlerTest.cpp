/*
 * Checks how SetUpVehicle turns the stored truck index and the name in StartingLocation into a
 * vehicle standing at that location. The fixture wires the handler to two start groups, a camera
 * rig and a sky, and creates the data file the index is kept in. StartingLocation is static and
 * outlives a test, so every test sets it before calling SetUpVehicle. The later tests feed in a
 * name or index that has nothing to match it.
 */
#include "game/drive/GamePlayVehiclesHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/data/TruckGameDataFormat.h"
#include "platform/files/SmallFile.h"

#include "game/data/GameController.h"
#include "game/drive/DriveWorldFixture.h"
#include "game/drive/ToggleStartingPoint.h"
#include "platform/render/Camera.h"
#include "platform/sky/SkySystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// Two start locations, a camera rig and a sky, with the handler wired as a drive scene has it.
class GamePlayVehiclesHandlerTest : public ::testing::Test {
 protected:
  GamePlayVehiclesHandlerTest() {
    Engine& engine = world.GetEngine();
    GameObject& starts = engine.CreateObject("StartingPoint");
    for (auto [name, x] : {std::pair{"Hilltop", 10.0f}, std::pair{"Valley", -20.0f}}) {
      GameObject& group = starts.CreateChild(name);
      // One candidate, so the location's random choice is known.
      GameObject& start = group.CreateChild("Start1");
      start.GetTransform().SetLocalPosition({x, 0.0f, 5.0f});
      // A quarter turn about y points the start's forward axis along +x, which is the direction
      // the placement test compares the vehicle with.
      start.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
      group.AddComponent<ToggleStartingPoint>().MyStartingPoints.emplace_back(&start);
      group.Hide();
    }
    GameObject& rig = engine.CreateObject("VehicleCamera");
    camera = &rig.AddComponent<VehicleCamera>();
    rig.CreateChild("Camera").AddComponent<Camera>();
    sky = &engine.CreateObject("Sky").AddComponent<SkySystem>();
    handler = &engine.CreateObject("Handler").AddComponent<GamePlayVehiclesHandler>();
    handler->vehicleCamera = camera;
    handler->StartingPoint = &starts;
    // Heights exist for indexes 0 and 1 only. The test for a missing height relies on index 4
    // lying past the end.
    handler->Vehicle_Y_Diff = {0.3f, 0.55f};
    GameController::Instance().CreateDataFile();
  }

  DriveWorld world;
  VehicleCamera* camera = nullptr;
  SkySystem* sky = nullptr;
  GamePlayVehiclesHandler* handler = nullptr;
};

TEST_F(GamePlayVehiclesHandlerTest, PlacesTheCurrentVehicleAtTheLocationsStartAndHooksUpCameraAndSky) {
  GameController::StartingLocation = "Valley";
  GameController::Instance().SetCurrentTruck(1);
  handler->SetUpVehicle(world.play);
  GameObject* vehicle = handler->Vehicle();
  ASSERT_NE(vehicle, nullptr);
  // CurrentVehicle() counts from one: stored index 1 reads as 2, and the same index picks the
  // second height, 0.55.
  EXPECT_EQ(handler->CurrentVehicle(), 2);
  EXPECT_TRUE(vehicle->ActiveSelf());
  EXPECT_LT(glm::length(vehicle->GetTransform().WorldPosition() - glm::vec3(-20.0f, 0.55f, 5.0f)), 1e-4f);
  EXPECT_NEAR(glm::dot(vehicle->GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
  EXPECT_EQ(vehicle->GetComponent<TruckPlayer>()->playController.Get(), world.play);
  EXPECT_EQ(camera->Target(), vehicle);
  EXPECT_TRUE(sky->IsStarted());
  EXPECT_EQ(sky->Player(), vehicle);
  EXPECT_EQ(sky->GetCamera(), camera->ViewCamera());
}

TEST_F(GamePlayVehiclesHandlerTest, AMissingStartOrHeightIsLoggedWithASafeOutcome) {
  LogCapture log;
  GameController::StartingLocation = "Seaside";
  handler->SetUpVehicle(world.play);
  EXPECT_EQ(handler->Vehicle(), nullptr);
  EXPECT_TRUE(log.Contains("Seaside"));

  GameController::StartingLocation = "Hilltop";
  GameController::Instance().SetCurrentTruck(4);  // a vehicle without a height entry
  handler->SetUpVehicle(world.play);
  ASSERT_NE(handler->Vehicle(), nullptr);
  EXPECT_TRUE(log.Contains("vehicle index 4"));
  // With no height entry nothing is added, so the vehicle stands at the start's own y of 0.
  EXPECT_NEAR(handler->Vehicle()->GetTransform().WorldPosition().y, 0.0f, 1e-4f);
}

TEST_F(GamePlayVehiclesHandlerTest, AStoredIndexWithoutATemplateDrivesVehicleZeroInstead) {
  GameController::StartingLocation = "Hilltop";
  // The largest int is tried because adding one to it, as a count from one would, overflows. 99 is
  // a plain index past the end.
  for (int stored : {std::numeric_limits<std::int32_t>::max(), 99}) {
    SCOPED_TRACE(stored);
    TruckGameData record;
    record.CurrentTruck = stored;
    // The record is written straight to the data file, so the bad index reaches the handler as a
    // stored value and does not pass through SetCurrentTruck.
    ASSERT_TRUE(SmallFile::ReplaceAtomically(GameController::FilePath(), TruckGameDataFormat::Encode(record)));
    LogCapture log;
    handler->SetUpVehicle(world.play);
    ASSERT_NE(handler->Vehicle(), nullptr);
    EXPECT_EQ(handler->CurrentVehicle(), 1);
    // The log has to name the index that was stored, not the 0 used in its place.
    EXPECT_TRUE(log.Contains("vehicle index " + std::to_string(stored))) << ::testing::PrintToString(log.Lines());
    EXPECT_NEAR(handler->Vehicle()->GetTransform().WorldPosition().y, 0.3f, 1e-4f) << "vehicle 0's height";
  }
}

}  // namespace
}  // namespace fm
