/*
 * Assembles the driving tutorial: services and yard first, then the camera rig, sky, tractor,
 * interface and tutorial controller inside one creation batch. The TruckTutorial component is the
 * meeting point, as it receives the vehicle, the mini map, the camera points and the interface.
 * The vehicle can be null if its template yields nothing, and the steps that need one are then
 * skipped while the rest of the scene is still built. Registration gathers the height offsets and
 * cards beforehand and keeps copies for later loads.
 */
#include "content/scenes/TutorialScene.h"

#include <cstdint>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/SceneServices.h"
#include "content/scenes/tutorial/MirrorFeed.h"
#include "content/scenes/tutorial/TutorialInterface.h"
#include "content/scenes/tutorial/TutorialYard.h"
#include "content/world/MiniMapBuilder.h"
#include "game/data/GameController.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/TractorController.h"
#include "game/drive/TruckPlayer.h"
#include "game/settings/EngineGraphics.h"
#include "game/tutorial/TruckTutorial.h"
#include "game/tutorial/TruckTutorialWalkThrough.h"
#include "game/tutorial/TutorialSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/sky/SkySystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

// What registration prepares for the build. `heights` has one entry per tractor in content order,
// so the saved truck index also picks its height.
struct Setup {
  std::vector<float> heights;
  std::vector<TutorialCardText> cards;
};

/// The garage's tractor, or the first when the save names none the content has.
GameObject* CreateTractor(Engine& engine, const Setup& setup) {
  int index = GameController::Instance().GetTruckData("CurrentTruck");
  // Template names count from 1 while the index counts from 0: index 0 is "Vehicles/Vehicle (1)".
  // The sum is done in 64 bits so that a corrupt save holding the largest int cannot overflow.
  auto path_of = [](int i) { return "Vehicles/Vehicle (" + std::to_string(std::int64_t{i} + 1) + ")"; };
  // The sign is tested first, so a negative index is never looked up as a template name. Either
  // failure falls back to vehicle 0.
  if (index < 0 || !engine.Templates().Has(path_of(index))) {
    Log::Warning("Tutorial: no vehicle template for vehicle index ", index, "; driving vehicle 0");
    index = 0;
  }
  // An index past the end of the list, or an empty list, gives no raise. The index cannot be
  // negative here, so the cast is sound.
  const float raise =
      index < static_cast<int>(setup.heights.size()) ? setup.heights[static_cast<std::size_t>(index)] : 0.0f;
  // The extra 0.05 starts the vehicle slightly above its resting height, so it settles onto the
  // ground and does not begin inside it.
  const glm::vec3 at = TutorialYard::kStart + glm::vec3(0.0f, raise + 0.05f, 0.0f);
  GameObject* vehicle = engine.Templates().Create(path_of(index), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (vehicle == nullptr) {
    Log::Error("Tutorial: the vehicle template ", path_of(index), " made nothing; there is nothing to drive");
    // The caller must handle null: the scene goes on without a vehicle.
    return nullptr;
  }
  vehicle->Show();
  if (auto* tractor = vehicle->GetComponentInChildren<TractorController>(true)) {
    // No fuel rules in the practice yard.
    tractor->use_fuel = false;
    tractor->fuel = tractor->fuel_tank_capacity;
  }
  return vehicle;
}

// Copies the camera points of the chosen truck to the tutorial, so the tutorial's views fit
// whichever vehicle was created. Without a TruckPlayer in the vehicle the tutorial's fields stay
// as they were.
void TakeCameraPoints(TruckTutorial& tutorial, GameObject& vehicle) {
  const TruckPlayer* truck = vehicle.GetComponentInChildren<TruckPlayer>(true);
  if (truck == nullptr) return;
  tutorial.OldWheelcamPos = truck->OldWheelcamPos;
  tutorial.FrontCameraPosition = truck->FrontCameraPosition;
  tutorial.RightSideCameraPoition = truck->RightSideCameraPoition;
  tutorial.LeftSideCameraPosition = truck->LeftSideCameraPosition;
  tutorial.TopCameraPosition = truck->TopCameraPosition;
  tutorial.WheelCameraPosition = truck->WheelCameraPosition;
}

// Joins the truck's two mirror cameras to the mirror views on screen. The views are read from the
// tutorial's own fields, so this has to run after BuildTutorialInterface. A missing view skips
// only its own side.
void FeedMirrors(const TruckTutorial& tutorial, GameObject& vehicle) {
  const TruckPlayer* truck = vehicle.GetComponentInChildren<TruckPlayer>(true);
  if (truck == nullptr) return;
  for (const bool left : {true, false}) {
    GameObject* view = (left ? tutorial.SideMirrorLeft : tutorial.SideMirrorRight).Get();
    if (view == nullptr) continue;
    view->AddComponent<MirrorFeed>().mirror_camera = left ? truck->SideMirrorLeft : truck->SideMirrorRight;
  }
}

void BuildTutorial(Engine& engine, const GameContent& content, const Setup& setup) {
  PlaceMissingServices(engine, content);
  TutorialYard::Build(engine);

  // Closed by EndCreationBatch at the end of this function. An early return added in between would
  // leave the batch open, which is why a missing vehicle is handled with conditions.
  engine.BeginCreationBatch();
  GameObject& rig = engine.CreateObject("VehicleCamera");
  auto& follow = rig.AddComponent<VehicleCamera>();
  auto& camera = rig.CreateChild("ChaseCamera").AddComponent<Camera>();
  camera.far_clip = 400.0f;
  engine_graphics::ApplyCameraFar(follow);
  VehicleSceneManager::SetActivePlayerCamera(&follow);

  auto& sky = engine.CreateObject("Sky").AddComponent<SkySystem>();
  sky.automatic_season = false;
  sky.SetClock(2021, 150, 11, 0, 0);
  sky.ChangeWeather("Clear Sky");

  GameObject* vehicle = CreateTractor(engine, setup);
  if (vehicle != nullptr) {
    follow.SetTarget(vehicle);
    sky.SetPlayer(vehicle);
  }
  // Set whether or not there is a vehicle, so the sky is still drawn for the chase camera when the
  // template failed.
  sky.SetCamera(&camera);
  sky.StartSky();

  GameObject& canvas = UiBuilder::Canvas(engine, "TutorialCanvas");
  MiniMapFollower& map = MiniMapBuilder::Build(engine, canvas);
  GameObject& holder = engine.CreateObject("TruckTutorial");
  auto& tutorial = holder.AddComponent<TruckTutorial>();
  holder.AddComponent<TruckTutorialWalkThrough>();
  holder.AddComponent<TutorialSystem>();
  // May be null here; the two steps below that need the object itself test for it first.
  tutorial.Truck = vehicle;
  tutorial.miniMapFollower = &map;
  if (vehicle != nullptr) TakeCameraPoints(tutorial, *vehicle);
  BuildTutorialInterface(engine, canvas, tutorial, setup.cards);
  if (vehicle != nullptr) FeedMirrors(tutorial, *vehicle);
  engine.EndCreationBatch();
}

}  // namespace

void RegisterTutorialScene(Engine& engine, const GameContent& content) {
  Setup setup;
  // Keep this in the order of the content's tractors: CreateTractor reads the list by vehicle
  // index.
  for (const TractorFigures& tractor : content.vehicles.tractors) setup.heights.push_back(tractor.height_offset);
  setup.cards = content.tutorial_cards;
  // The scene keeps its own copy: it may be loaded long after the caller's content is gone.
  engine.Scenes().Register(kTutorialSceneName, SceneManager::kNoBuildIndex,
                           [content, setup](Engine& e) { BuildTutorial(e, content, setup); });
}

}  // namespace fm
