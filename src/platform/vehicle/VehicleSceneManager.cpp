/*
 * Keeps the player's current vehicle and camera in two process-wide references, where a new
 * registration replaces the previous one.
 */
#include "platform/vehicle/VehicleSceneManager.h"

#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {

namespace {
// Returned by reference so that reading, registering and clearing share one slot, which is built
// on first use.
Ref<VehicleController>& PlayerVehicle() {
  static Ref<VehicleController> vehicle;
  return vehicle;
}
Ref<VehicleCamera>& PlayerCamera() {
  static Ref<VehicleCamera> camera;
  return camera;
}
}  // namespace

void VehicleSceneManager::RegisterPlayerVehicle(VehicleController& vehicle) { PlayerVehicle() = Ref<VehicleController>(vehicle); }

VehicleController* VehicleSceneManager::ActivePlayerVehicle() { return PlayerVehicle().Get(); }

void VehicleSceneManager::SetActivePlayerCamera(VehicleCamera* camera) { PlayerCamera() = Ref<VehicleCamera>(camera); }

VehicleCamera* VehicleSceneManager::ActivePlayerCamera() { return PlayerCamera().Get(); }

void VehicleSceneManager::Clear() {
  PlayerVehicle() = {};
  PlayerCamera() = {};
}

}  // namespace fm
