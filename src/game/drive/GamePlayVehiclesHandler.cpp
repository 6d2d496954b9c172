/*
 * Places the selected vehicle at the start point of the chosen location and connects the scene to
 * it. SetUpVehicle resolves the start point first and gives up without one, then picks a template
 * and height, creates the vehicle, and passes it to the camera, lamps, sky and mini map. Those
 * four are optional, and each is skipped when the scene lacks it.
 */
#include "game/drive/GamePlayVehiclesHandler.h"

#include <cstdint>
#include <string>

#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/ToggleStartingPoint.h"
#include "game/drive/TruckPlayer.h"
#include "game/environment/DaySeasonWeatherSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/render/Camera.h"
#include "platform/sky/SkySystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

void GamePlayVehiclesHandler::SetUpVehicle(PlayController* _playController) {
  Engine& engine = GetEngine();
  GameObject* starts = StartingPoint.Get();
  GameObject* group = starts ? starts->FindChild(GameController::StartingLocation) : nullptr;
  auto* toggle = group ? group->GetComponent<ToggleStartingPoint>() : nullptr;
  GameObject* start = toggle ? toggle->GetStartingPoint() : nullptr;
  if (start == nullptr) {
    Log::Error("GamePlayVehiclesHandler: no start point for the location \"", GameController::StartingLocation,
               "\"; no vehicle is placed");
    return;
  }

  int index = GameController::Instance().GetTruckData("CurrentTruck");
  // Counted in 64 bits: the largest stored index has no next number in an int.
  auto path_of = [](int i) { return "Vehicles/Vehicle (" + std::to_string(std::int64_t{i} + 1) + ")"; };
  // Only the stored index is tested. The fallback 0 is not, so Create below can still give null.
  if (index < 0 || !engine.Templates().Has(path_of(index))) {
    Log::Error("GamePlayVehiclesHandler: no vehicle template for vehicle index ", index, "; driving vehicle 0");
    index = 0;
  }
  // Set before the vehicle exists: if Create fails, this number is already set although no new
  // vehicle is stored.
  CurrentVehicle_ = index + 1;
  const std::string path = path_of(index);
  float raise = 0.0f;
  // The height list may be shorter than the set of templates: with 3 heights, index 3 logs the
  // warning and keeps raise at 0.
  if (index >= 0 && index < static_cast<int>(Vehicle_Y_Diff.size())) {
    raise = Vehicle_Y_Diff[static_cast<std::size_t>(index)];
  } else {
    Log::Warning("GamePlayVehiclesHandler: no height for vehicle index ", index, "; placing it at the start point");
  }
  const glm::vec3 position = start->GetTransform().WorldPosition() + glm::vec3(0.0f, raise, 0.0f);
  GameObject* vehicle = engine.Templates().Create(path, position, start->GetTransform().LocalRotation());
  if (vehicle == nullptr) return;
  Vehicle_ = vehicle;

  VehicleCamera* camera = vehicleCamera.Get();
  if (camera != nullptr) {
    camera->SetTarget(vehicle);
    VehicleSceneManager::SetActivePlayerCamera(camera);
  }
  if (auto* truck = vehicle->GetComponentInChildren<TruckPlayer>(true)) truck->playController = _playController;
  // Shown only after the camera has its target and TruckPlayer its controller.
  vehicle->Show();

  // The day and weather choice switches this vehicle's lamps.
  if (auto* choice = engine.FindFirstOfType<DaySeasonWeatherSystem>()) {
    if (GameObject* lights = vehicle->FindChild("VehicleLights")) {
      choice->VehicleLights = {lights};
    } else {
      Log::Info("GamePlayVehiclesHandler: vehicle ", CurrentVehicle_, " has no VehicleLights; the lamps stay as they are");
    }
  }
  if (auto* sky = engine.FindFirstOfType<SkySystem>()) {
    sky->SetPlayer(vehicle);
    sky->SetCamera(camera ? camera->ViewCamera() : nullptr);
    // Started last, once the sky has its player and camera; without a vehicle camera it is given
    // null.
    sky->StartSky();
  }
  if (auto* map = engine.FindFirstOfType<MiniMapFollower>()) {
    map->SetMiniMapPos();
    map->Player = vehicle;
    map->IsStartFollowing = true;
  }
}

// Both are declared as required, but SetUpVehicle treats them differently: without StartingPoint
// it places nothing, without vehicleCamera it carries on.
void GamePlayVehiclesHandler::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("vehicleCamera", vehicleCamera);
  list.Require("StartingPoint", StartingPoint);
}

}  // namespace fm
