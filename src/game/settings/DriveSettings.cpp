#include "game/settings/DriveSettings.h"

#include <string>

#include "game/data/PreferenceKeys.h"
#include "game/settings/EngineGraphics.h"
#include "platform/core/Log.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm::drive_settings {

void ApplyAtStart() {
  const std::string steering = pref::SteeringControl.Get();
  MobileController kind = MobileController::TouchScreen;
  if (steering == "Steering") {
    kind = MobileController::SteeringWheel;
  } else if (steering == "Tilt") {
    kind = MobileController::Gyro;
  } else if (steering != "Arrows") {
    Log::Warning("settings: stored steering \"", steering, "\" unknown; steering by the arrows");
  }
  VehicleKitSettings::SetControllerType(kind);
  if (VehicleCamera* camera = VehicleSceneManager::ActivePlayerCamera()) engine_graphics::ApplyCameraFar(*camera);
}

}  // namespace fm::drive_settings
