/*
 * Drives the real PlayMode scene with physics and the shipped content. The fixture puts the chosen
 * truck, trailer, route and fuel into GameController and the preferences and then loads the scene,
 * which sets itself up in stages: the environment first, the trailer and the vehicle within about
 * a second, and the tractor's figures by about three. Tests advance the clock to the stage they
 * need before they look anything up. The second test adds a job and a game-over panel of its own
 * and tips the trailer to end the drive.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/scenes/PlayModeScene.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/GameOver.h"
#include "game/drive/GamePlayVehiclesHandler.h"
#include "game/drive/JobDetail.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "game/drive/VehicleCargoSetup.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// The shipped "PlayMode" scene, headless, entered as the menu leaves the cross-scene state.
class PlayModeDriveTest : public ::testing::Test {
 protected:
  // The selection has to be complete before LoadScene, because the set-up takes its truck, trailer
  // and start from it. The start and the figures come from the loaded content, so the expectations
  // follow when that data changes.
  PlayModeDriveTest() {
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
    const GameContent content = GameContent::Load(GameContent::DefaultFolder());
    start = content.country->Layout().locations.front().name;
    tractor_figures = content.vehicles.tractors.at(1);
    GameController::StartingLocation = start;
    GameController::DestinationLocation = "RiverBend";
    GameController::CurrentTrailer = 1;
    GameController::ThisTruckTotalFuel = tractor_figures.fuel_capacity;
    GameController::TruckMaxSpeed = tractor_figures.top_speed;
    GameController& data = GameController::Instance();
    data.CreateDataFile();
    data.SetCurrentTruck(1);
    pref::TractorCurrentFuel(1, tractor_figures.fuel_capacity).WriteDefaultIfMissing();
    game.LoadScene(kPlayModeSceneName);
    // Two frames build the scene and its environment but stop short of the vehicle and the
    // trailer, which lets the first test see the state in between.
    game.RunFrames(2);
    play = game.GetEngine().FindFirstOfType<PlayController>();
  }
  // The active vehicle and the cross-scene values are static, so they are cleared here to keep the
  // next test from finding a vehicle whose scene is gone.
  ~PlayModeDriveTest() override {
    VehicleSceneManager::Clear();
    GameController::ResetCrossSceneState();
  }

  // Null until the set-up has made the vehicle, and also when the scene has no handler. Look it up
  // again after running frames rather than keeping an early result.
  GameObject* Vehicle() {
    auto* handler = game.GetEngine().FindFirstOfType<GamePlayVehiclesHandler>();
    return handler ? handler->Vehicle() : nullptr;
  }

  GameHarness game;
  std::string start;
  TractorFigures tractor_figures;
  PlayController* play = nullptr;
};

TEST_F(PlayModeDriveTest, TheSetUpMakesTheEnvironmentThenTheTrailerAndTheVehicle) {
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(Vehicle(), nullptr) << "nothing stands in the scene before the set-up";
  EXPECT_EQ(game.GetEngine().FindFirstOfType<TrailerScriptUpdated>(), nullptr);
  GameObject* environment = game.Find("Environment");
  ASSERT_NE(environment, nullptr);
  EXPECT_EQ(play->GetEnvironment(), environment);
  const auto grounds = environment->GetComponentsInChildren<HeightfieldCollider>(true);
  ASSERT_FALSE(grounds.empty());
  // Each piece of ground needs the GameOver component on the same object as its collider; one
  // piece without it would be ground where the check for a lost load is absent.
  for (HeightfieldCollider* ground : grounds) EXPECT_NE(ground->Owner().GetComponent<GameOver>(), nullptr);

  game.RunSeconds(1.0);
  GameObject* vehicle = Vehicle();
  ASSERT_NE(vehicle, nullptr);
  auto* tractor = vehicle->GetComponent<TractorController>();
  ASSERT_NE(tractor, nullptr) << "the game's own controller drives the template";
  EXPECT_EQ(tractor->playController.Get(), play);
  EXPECT_EQ(VehicleSceneManager::ActivePlayerVehicle(), tractor);
  auto* trailer = game.GetEngine().FindFirstOfType<TrailerScriptUpdated>();
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->Owner().Name(), "Trailer1");
  const GameObject* point = game.Find("CargoTrailerPositions/" + start);
  ASSERT_NE(point, nullptr);
  // The trailer stands at the point named after the start location, raised by its own ydiff.
  const glm::vec3 spot = point->GetTransform().WorldPosition() + glm::vec3(0.0f, trailer->ydiff, 0.0f);
  EXPECT_LT(glm::length(trailer->GetTransform().WorldPosition() - spot), 0.01f);

  // Brings the total to 3.1 s after the first two frames. The capacity and top speed are checked
  // only now, well after the vehicle itself appeared.
  game.RunSeconds(2.1);
  EXPECT_FLOAT_EQ(tractor->fuel_tank_capacity, tractor_figures.fuel_capacity);
  // The scene's keyboard controls start the engine, which has burnt a little since.
  EXPECT_NEAR(tractor->fuel, tractor_figures.fuel_capacity, 0.5f) << "a first drive starts full";
  EXPECT_FLOAT_EQ(tractor->max_speed, tractor_figures.top_speed);
  EXPECT_GE(play->OnTimeBonus, 10);

  // The mini map button steps the map's framing on.
  MiniMapFollower* map = play->miniMapFollower.Get();
  ASSERT_NE(map, nullptr);
  // The framing at this moment is not assumed; the button only has to move it to a different one.
  const std::string framing = map->CurrentFraming();
  play->MiniMapNearOrFarSwitch();
  EXPECT_NE(map->CurrentFraming(), framing);
}

TEST_F(PlayModeDriveTest, ToughCargoThatFallsOffEndsTheDriveOnce) {
  game.RunSeconds(3.1);
  GameObject& panel = game.GetEngine().CreateObject("GameOverPanel");
  panel.Hide();
  play->GameOverPanel = &panel;
  auto* cargo = game.GetEngine().FindFirstOfType<VehicleCargoSetup>();
  ASSERT_NE(cargo, nullptr);
  ASSERT_FALSE(cargo->MyCargoItems.empty());
  // The job asks for a kind that this trailer carries, so choosing the mode has a matching load to
  // show.
  const std::string kind = cargo->MyCargoItems.front()->Name();
  GameObject& entry = game.GetEngine().CreateObject("Job (0)");
  entry.CreateChild("JobDetails");
  auto& job = entry.AddComponent<JobDetail>();
  job.cargoItems = *CargoItemByName(kind);
  play->jobDetails = {&job};
  // Indexes play->jobDetails, which was just replaced by a list with one entry, so 0 is the one
  // valid value.
  GameController::CurrentJobIndex = 0;
  pref::CargoItemIsUnlocked(kind).Set("Yes");
  play->OnBtnClick("LetsPlay");
  play->OnBtnClick("ToughMode");
  GameObject* load = cargo->MyCargoItems.front().Get();
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->ActiveSelf());
  game.RunSeconds(1.0);
  EXPECT_EQ(play->GameOverCalls(), 0) << "the load rides on the trailer";

  // Tip the trailer on its side: the load slides off onto the ground.
  Transform& t = cargo->GetTransform();
  // The turn is applied in the trailer's own frame, about its z axis. At 100 degrees the bed is
  // past vertical, so the load cannot stay resting on it.
  t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(100.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
  // Lifts the tipped trailer by 1.5 so that its side has room above the ground.
  t.SetLocalPosition(t.LocalPosition() + glm::vec3(0.0f, 1.5f, 0.0f));
  // Allows up to 600 frames for the fall and stops as soon as the drive is lost, so the time spent
  // depends on the physics.
  for (int frame = 0; frame < 600 && !GameController::Instance().IsGameOver; ++frame) game.RunFrames(1);
  EXPECT_TRUE(GameController::Instance().IsGameOver);
  // Gives the panel time to appear and the load time to go on touching the ground, which must not
  // raise the call count above one.
  game.RunSeconds(5.0);
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(play->GameOverCalls(), 1);
}

}  // namespace
}  // namespace fm
