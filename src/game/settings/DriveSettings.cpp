/*
 * Turns the stored steering choice and camera distance into vehicle kit settings when a drive
 * starts, and keeps one process-wide notice about a missing motion sensor. KindFor() marks the
 * notice pending, TakeNoSensorNotice() hands it out once, and ApplyAtStart() clears it for the
 * next drive.
 */
#include "game/settings/DriveSettings.h"

#include <string>

#include "game/data/PreferenceKeys.h"
#include "game/settings/EngineGraphics.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm::drive_settings {

namespace {
struct Notice {
  bool pending = false;
  bool given = false;
};
Notice& NoSensor() {
  static Notice notice;
  return notice;
}
}  // namespace

void ApplyAtStart() {
  // Cleared before KindFor() runs, since that call may set the notice pending for this drive.
  NoSensor() = Notice{};
  VehicleKitSettings::SetControllerType(KindFor(pref::SteeringControl.Get()));
  if (VehicleCamera* camera = VehicleSceneManager::ActivePlayerCamera()) engine_graphics::ApplyCameraFar(*camera);
}

MobileController KindFor(std::string_view steering) {
  if (steering == "Arrows") return MobileController::TouchScreen;
  if (steering == "Steering") return MobileController::SteeringWheel;
  if (steering == "Tilt") {
    if (Input::HasMotionSensor()) return MobileController::Gyro;
    // Once the notice was given, further calls in the same drive neither log nor raise it again.
    if (!NoSensor().given) {
      NoSensor().pending = true;
      Log::Info("settings: no motion sensor found; steering by the arrows instead of tilting");
    }
    return MobileController::TouchScreen;
  }
  Log::Warning("settings: steering \"", steering, "\" unknown; steering by the arrows");
  return MobileController::TouchScreen;
}

bool TakeNoSensorNotice() {
  Notice& notice = NoSensor();
  if (!notice.pending || notice.given) return false;
  notice.pending = false;
  notice.given = true;
  return true;
}

}  // namespace fm::drive_settings
