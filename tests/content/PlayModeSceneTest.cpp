/*
 * Starts drives from choices such as the menu would leave and checks what the scene builds from
 * them: the vehicle and trailer in place, camera, sky, stored settings, fallbacks, coupling and
 * mirrors. Drive does the common work: it writes the static choices and the save, loads the scene
 * and runs frames until the vehicle exists. What the scene reads at its start must be written
 * before that load, which is what the callback is for. Expected places and speeds are taken from
 * the same content folder as the scene, so they follow changes in the data.
 */
#include "content/scenes/PlayModeScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "content/GameContent.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/GameOver.h"
#include "game/drive/GamePlayVehiclesHandler.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "game/drive/PlayController.h"
#include "game/drive/TruckPlayer.h"
#include "game/drive/VehicleCargoSetup.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/physics/RigidBody.h"
#include "platform/sky/SkySystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/ui/Image.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// Starts a drive headless the way the menu leaves the cross-scene state and the save.
struct Drive {
  /// `before` runs just before the scene loads, as the menu's last writes would.
  Drive(const std::string& start, int trailer, int vehicle, const std::function<void(GameHarness&)>& before = {}) {
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
    GameController::StartingLocation = start;
    GameController::DestinationLocation = "RiverBend";
    GameController::CurrentTrailer = trailer;
    GameController& controller = GameController::Instance();
    controller.CreateDataFile();
    controller.SetCurrentTruck(vehicle);
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    // An index beyond the figures is let through with fuel and speed left alone, so that a test
    // can ask for vehicle 7 and see how the scene falls back.
    if (vehicle < static_cast<int>(figures.tractors.size())) {
      const TractorFigures& tractor = figures.tractors[static_cast<std::size_t>(vehicle)];
      GameController::ThisTruckTotalFuel = tractor.fuel_capacity;
      GameController::TruckMaxSpeed = tractor.top_speed;
      pref::TractorCurrentFuel(vehicle, tractor.fuel_capacity).WriteDefaultIfMissing();
    }
    // Comes after the writes above, so a callback can override them and the scene still sees its
    // values.
    if (before) before(game);
    game.LoadScene(kPlayModeSceneName);
    // The drive's set-up makes the trailer and the vehicle after its first second.
    for (int frame = 0; frame < 240 && Vehicle() == nullptr; ++frame) game.RunFrames(1);
    game.RunFrames(1);
  }
  // Clears the static choices so that the next drive starts from its own. The game member is still
  // alive here, as members are destroyed after this body.
  ~Drive() { GameController::ResetCrossSceneState(); }

  // Null until the handler exists and has made the vehicle; the constructor's waiting loop relies
  // on this.
  GameObject* Vehicle() {
    auto* handler = game.GetEngine().FindFirstOfType<GamePlayVehiclesHandler>();
    return handler ? handler->Vehicle() : nullptr;
  }

  GameHarness game;
};

const CountryLayout& Layout() {
  // The static pointer shares ownership of the country after the temporary GameContent is gone, so
  // the returned reference stays valid. The content is loaded once, on the first call.
  static const std::shared_ptr<const CountrySource> source = GameContent::Load(GameContent::DefaultFolder()).country;
  return source->Layout();
}

TEST(PlayModeSceneTest, EveryLocationStartsWithTheVehicleAtItsStartAndTheTrailerAtItsTrailerPoint) {
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  ASSERT_GE(Layout().locations.size(), 6u);
  int n = 0;
  for (const CountryLocation& location : Layout().locations) {
    // Trailers run from 1 to 4 and vehicles from 0 to 4 as the locations go by: the sixth
    // location, n = 5, gets trailer 2 and vehicle 0. Six locations are enough to use each trailer
    // and each vehicle at least once.
    const int trailer_number = n % 4 + 1;
    const int vehicle_index = n % 5;
    ++n;
    SCOPED_TRACE(location.name + " trailer " + std::to_string(trailer_number) + " vehicle " +
                 std::to_string(vehicle_index));
    Drive drive(location.name, trailer_number, vehicle_index);
    Engine& engine = drive.game.GetEngine();
    ASSERT_NE(engine.Find("Environment"), nullptr);
    for (HeightfieldCollider* ground : engine.FindAllOfType<HeightfieldCollider>()) {
      EXPECT_NE(ground->Owner().GetComponent<GameOver>(), nullptr) << "cargo on the ground ends the drive";
    }

    GameObject* vehicle = drive.Vehicle();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_NE(vehicle->GetComponent<TruckPlayer>()->playController.Get(), nullptr);
    // The handler counts vehicles from 1, while the index here counts from 0.
    EXPECT_EQ(engine.FindFirstOfType<GamePlayVehiclesHandler>()->CurrentVehicle(), vehicle_index + 1);
    EXPECT_EQ(vehicle->GetComponent<VehicleController>()->max_speed,
              figures.tractors[static_cast<std::size_t>(vehicle_index)].top_speed)
        << "the chosen vehicle's template";
    // The location chose one of its start candidates: the vehicle stands on it.
    const glm::vec3 placed = vehicle->GetTransform().WorldPosition();
    const GameObject* start = nullptr;
    for (const char* candidate : {"/Start1", "/Start2", "/Start3"}) {
      // All three candidates must exist for a location, although the vehicle stands on only one of
      // them.
      const GameObject* s = engine.Find("StartingPoint")->FindChild(location.name + candidate);
      ASSERT_NE(s, nullptr);
      const glm::vec3 p = s->GetTransform().WorldPosition();
      // Height is left out because the vehicle is set above the point by its own offset. The 0.5
      // limit only finds which candidate was used; the tighter 0.1 below judges the placing.
      if (glm::length(glm::vec2(placed.x - p.x, placed.z - p.z)) < 0.5f) start = s;
    }
    ASSERT_NE(start, nullptr) << "not on a start candidate";
    const glm::vec3 at = start->GetTransform().WorldPosition();
    EXPECT_LT(glm::length(glm::vec2(placed.x - at.x, placed.z - at.z)), 0.1f);
    EXPECT_NEAR(placed.y, at.y + figures.tractors[static_cast<std::size_t>(vehicle_index)].height_offset, 0.1f);
    // For unit vectors, 0.99 allows a turn of about 8 degrees. The trailer's 0.999 further down
    // allows about 2.6.
    EXPECT_GT(glm::dot(vehicle->GetTransform().Forward(), start->GetTransform().Forward()), 0.99f);

    auto* trailer = engine.FindFirstOfType<TrailerScriptUpdated>();
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->Owner().Name(), "Trailer" + std::to_string(trailer_number));
    EXPECT_NE(trailer->Owner().GetComponent<VehicleCargoSetup>(), nullptr);
    const GameObject* point = engine.Find("CargoTrailerPositions/" + location.name);
    ASSERT_NE(point, nullptr);
    // The trailer stands above its point by its own ydiff, so the offset is added before the
    // positions are compared.
    const glm::vec3 spot = point->GetTransform().WorldPosition() + glm::vec3(0.0f, trailer->ydiff, 0.0f);
    EXPECT_LT(glm::length(trailer->GetTransform().WorldPosition() - spot), 0.01f);
    EXPECT_GT(glm::dot(trailer->GetTransform().Forward(), point->GetTransform().Forward()), 0.999f);

    auto* camera = engine.FindFirstOfType<VehicleCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Target(), vehicle);
    EXPECT_EQ(VehicleSceneManager::ActivePlayerCamera(), camera);
    auto* sky = engine.FindFirstOfType<SkySystem>();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->IsStarted());
    EXPECT_EQ(sky->Player(), vehicle);
    EXPECT_EQ(sky->GetCamera(), camera->ViewCamera());
    EXPECT_EQ(sky->CurrentWeatherName(), "Clear Sky");
    EXPECT_NEAR(sky->HourOfDay(), 12.0f, 0.1f);

    // Both stand where they were put: on the ground, nothing sinking or bouncing away.
    drive.game.RunSeconds(4.0);
    // The vehicle may shift by up to 0.3 along the ground and end within 0.6 of the start point's
    // height as it comes to rest. The trailer must not move, so it keeps the 0.01 limit.
    const glm::vec3 rested = vehicle->GetTransform().WorldPosition();
    EXPECT_LT(glm::length(glm::vec2(rested.x - at.x, rested.z - at.z)), 0.3f);
    EXPECT_NEAR(rested.y, at.y, 0.6f);
    EXPECT_LT(glm::length(trailer->GetTransform().WorldPosition() - spot), 0.01f) << "the trailer waits, frozen";
  }
}

TEST(PlayModeSceneTest, TheDriveStartsWithTheStoredSteeringKindSideAndViewDistance) {
  struct Case {
    const char* steering;
    bool sensor;
    const char* far;
    MobileController kind;
    float far_clip;
  };
  // Tilt appears twice because it needs a motion sensor: with one it gives Gyro, without one
  // TouchScreen, and the stored choice stays Tilt either way. The distance is stored as text, so
  // 600m has to become a far clip of 600.
  for (const Case& c : {Case{"Steering", false, "600m", MobileController::SteeringWheel, 600.0f},
                        Case{"Tilt", true, "800m", MobileController::Gyro, 800.0f},
                        Case{"Tilt", false, "400m", MobileController::TouchScreen, 400.0f},
                        Case{"Arrows", false, "800m", MobileController::TouchScreen, 800.0f}}) {
    SCOPED_TRACE(std::string(c.steering) + (c.sensor ? " with a sensor" : ""));
    // The menu left the kit at another kind.
    VehicleKitSettings::SetControllerType(c.kind == MobileController::Gyro ? MobileController::SteeringWheel
                                                                           : MobileController::Gyro);
    Drive drive("GreenMeadow", 1, 0, [&c](GameHarness& game) {
      pref::SteeringControl.Set(c.steering);
      pref::CameraFar.Set(c.far);
      pref::ControlSide.Set("Right");
      if (c.sensor) game.Input().SetMotionSensorCount(1);
    });
    EXPECT_EQ(VehicleKitSettings::ControllerType(), c.kind);
    VehicleCamera* camera = VehicleSceneManager::ActivePlayerCamera();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->ViewCamera(), nullptr);
    EXPECT_FLOAT_EQ(camera->ViewCamera()->far_clip, c.far_clip);
    auto* play = drive.game.GetEngine().FindFirstOfType<PlayController>();
    ASSERT_NE(play, nullptr);
    // The side stored as the word Right is reported as the number 2.
    EXPECT_EQ(play->GetCurrentControlSide(), 2);
    EXPECT_EQ(pref::SteeringControl.Get(), c.steering) << "the choice stays stored";
  }
}

// Each drive has a block of its own, so the first is torn down before the second is built. They
// share one log, and each looks for words that belong to its own case.
TEST(PlayModeSceneTest, AnUnknownStartOrMissingTemplateIsLoggedAndTheDriveStillBuilds) {
  LogCapture log;
  {
    Drive drive("Atlantis", 1, 0);
    EXPECT_TRUE(log.Contains("Atlantis"));
    EXPECT_NE(drive.Vehicle(), nullptr) << "it falls back to the first location";
  }
  {
    // Trailer 9 and vehicle 7 have no template. The vehicle falls back to index 0, which the
    // handler reports as 1, while the drive simply goes without a trailer.
    Drive drive(Layout().locations.front().name, 9, 7);
    ASSERT_NE(drive.Vehicle(), nullptr) << "an unknown vehicle drives vehicle 0";
    EXPECT_TRUE(log.Contains("vehicle index 7"));
    EXPECT_EQ(drive.game.GetEngine().FindFirstOfType<GamePlayVehiclesHandler>()->CurrentVehicle(), 1);
    EXPECT_EQ(drive.game.GetEngine().FindFirstOfType<TrailerScriptUpdated>(), nullptr);
    EXPECT_NE(drive.game.Find("Environment"), nullptr);
    drive.game.RunSeconds(1.0);
  }
}

TEST(PlayModeSceneTest, TheChosenTrailerCouplesWhenTheVehicleReversesOntoIt) {
  Drive drive(Layout().locations.front().name, 2, 1);
  GameObject* vehicle = drive.Vehicle();
  ASSERT_NE(vehicle, nullptr);
  auto* trailer = drive.game.GetEngine().FindFirstOfType<TrailerScriptUpdated>();
  ASSERT_NE(trailer, nullptr);
  // Put the tractor square in front of the drawbar, as a player would line it up.
  const Transform& t = trailer->GetTransform();
  // The joint's anchor is given in the trailer's own space; in world space it is the point the
  // tractor's hitch has to reach.
  const glm::vec3 eye = t.TransformPoint(trailer->Joint()->anchor);
  const glm::vec3 forward = t.Forward();
  auto& tractor = *vehicle->GetComponent<VehicleController>();
  auto& body = tractor.Rigid();
  const glm::vec3 hitch_local = vehicle->FindChild("Anchor")->GetTransform().LocalPosition();
  // SetPose places the body's origin, so the hitch's local offset is taken off to bring the hitch
  // itself 3 ahead of the eye and 0.3 above it. With a hitch at z = -2, the origin goes 5 ahead
  // and the hitch ends up 3 ahead. The trailer's rotation lines the two up.
  body.SetPose(eye + forward * (3.0f - hitch_local.z) + glm::vec3(0.0f, 0.3f - hitch_local.y, 0.0f), t.WorldRotation());
  drive.game.RunSeconds(2.5);
  // With player control off, the tractor follows the brake input that the test sets below.
  tractor.can_control = false;
  tractor.StartEngine();
  drive.game.RunSeconds(2.5);
  // Reversing is asked for through the brake: with the engine running and the tractor at rest, it
  // backs towards the trailer.
  tractor.brake_input = 0.4f;
  // Ends as soon as the trailer is coupled, and after 600 frames at the latest, so that a miss
  // fails the check below instead of hanging.
  for (int frame = 0; frame < 600 && tractor.AttachedTrailer() == nullptr; ++frame) drive.game.RunFrames(1);
  EXPECT_NE(tractor.AttachedTrailer(), nullptr);
  drive.game.RunSeconds(1.0);
  // The camera settings are listed from 0, so entry 1 belongs to trailer 2, the one this drive was
  // started with.
  EXPECT_FLOAT_EQ(drive.game.GetEngine().FindFirstOfType<VehicleCamera>()->chase_distance,
                  vehicle->GetComponent<TruckPlayer>()->_TrailerCameraConfigure[1].TrolleyCamDistance);
  // Coupled: the route map to the destination and the destination's finish point come up.
  auto* play = drive.game.GetEngine().FindFirstOfType<PlayController>();
  ASSERT_NE(play, nullptr);
  ASSERT_NE(play->RouteMap(), nullptr);
  EXPECT_TRUE(play->RouteMap()->Child(0).ActiveInHierarchy());
  GameObject* finish = play->FinishPoints->FindChild("RiverBend");
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->ActiveInHierarchy());
  // The start has a finish point too, and it must stay hidden so that only the chosen destination
  // can be reached.
  EXPECT_FALSE(play->FinishPoints->FindChild(Layout().locations.front().name)->ActiveInHierarchy());
}

// The interface's mirror plates show the tractor's own mirror cameras, turned round.
TEST(PlayModeSceneTest, MirrorPlatesShowTheTractorsMirrorCamerasOnceSwitchedOn) {
  Drive drive("GreenMeadow", 1, 0);
  ASSERT_NE(drive.Vehicle(), nullptr);
  auto* play = drive.game.GetEngine().FindFirstOfType<PlayController>();
  ASSERT_NE(play, nullptr);
  const TruckPlayer* truck = drive.Vehicle()->GetComponent<TruckPlayer>();
  ASSERT_NE(truck, nullptr);
  drive.game.RunSeconds(2.5);  // the rest of the set-up, after which the driving panel is up
  for (int press = 0; press < 3; ++press) play->OnBtnClick("SideMirrors");  // Left, Right, Both
  drive.game.RunFrames(2);
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "left" : "right");
    const GameObject* plate = drive.game.Find(left ? "SideMirrorLeftView" : "SideMirrorRightView");
    ASSERT_NE(plate, nullptr) << "shown";
    const Camera* camera = (left ? truck->SideMirrorLeft : truck->SideMirrorRight)->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    const Image* image = plate->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite.texture, camera->target);
    // A left edge greater than the right one makes the texture run from right to left across the
    // plate.
    EXPECT_GT(image->sprite.uv_min.x, image->sprite.uv_max.x) << "turned round as a mirror";
  }

  // Where textures are redrawn every other frame the mirrors take turns and the map draws half
  // of itself each frame: no frame pays for both mirrors. At the lowest level the map's turns
  // alternate with the mirrors', one mirror a turn: no frame pays for the map and a mirror.
  NullRenderer renderer({1280, 720});
  drive.game.GetEngine().AddModule(renderer);
  // Gathers the different camera counts seen over four frames. One number in the set means that
  // the frames all cost the same; two mean that the cost changes between frames. The order is not
  // recorded.
  const auto views_at = [&](const char* level) {
    RenderScene::Get().quality.SetLevel(level);
    std::set<int> views;
    for (int frame = 0; frame < 4; ++frame) {
      drive.game.RunFrames(1);
      views.insert(renderer.LastFrame().cameras);
    }
    return views;
  };
  // One view, two map passes and one mirror make 4. At the lowest level a frame has either 1 + 2 =
  // 3 or 1 + 1 = 2.
  EXPECT_EQ(views_at("Low"), (std::set<int>{4})) << "the view, the map's two passes and one mirror";
  EXPECT_EQ(views_at("Very Low"), (std::set<int>{2, 3})) << "the view and the map's two passes, or the view and one mirror";
  // The renderer is the later local and is destroyed before the drive's engine, so it must be
  // taken out first. An ASSERT added between the two calls could return past this line.
  drive.game.GetEngine().RemoveModule(renderer);
  // The quality belongs to the shared render scene, so without this reset later tests would run at
  // the lowest level.
  RenderScene::Get().quality = QualitySettings{};
}

}  // namespace
}  // namespace fm
