#include "game/drive/GamePlayVehiclesHandler.h"

#include <gtest/gtest.h>

#include "game/data/GameController.h"
#include "game/drive/DriveWorldFixture.h"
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
      for (int n = 1; n <= 2; ++n) {
        GameObject& start = group.CreateChild("Start" + std::to_string(n));
        start.GetTransform().SetLocalPosition({x, 0.0f, 5.0f * static_cast<float>(n)});
        start.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
      }
      group.Hide();
    }
    GameObject& rig = engine.CreateObject("VehicleCamera");
    camera = &rig.AddComponent<VehicleCamera>();
    rig.CreateChild("Camera").AddComponent<Camera>();
    sky = &engine.CreateObject("Sky").AddComponent<SkySystem>();
    handler = &engine.CreateObject("Handler").AddComponent<GamePlayVehiclesHandler>();
    handler->vehicleCamera = camera;
    handler->StartingPoint = &starts;
    handler->Vehicle_Y_Diff = {0.3f, 0.55f};
    GameController::Instance().CreateDataFile();
  }

  DriveWorld world;
  VehicleCamera* camera = nullptr;
  SkySystem* sky = nullptr;
  GamePlayVehiclesHandler* handler = nullptr;
};

TEST_F(GamePlayVehiclesHandlerTest, PlacesTheCurrentVehicleAtTheLocationsFirstStartAndHooksUpCameraAndSky) {
  GameController::StartingLocation = "Valley";
  GameController::Instance().SetCurrentTruck(1);
  handler->SetUpVehicle(world.play);
  GameObject* vehicle = handler->Vehicle();
  ASSERT_NE(vehicle, nullptr);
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
  EXPECT_NEAR(handler->Vehicle()->GetTransform().WorldPosition().y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace fm
