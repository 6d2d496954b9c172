#pragma once

#include <string_view>

#include "platform/vehicle/VehicleKitSettings.h"

namespace fm {

/// What a drive (or the tutorial) takes from the stored settings when it starts: the steering
/// kind for the vehicle kit and the vehicle camera's view distance.
namespace drive_settings {

/// Sets the kit's steering kind from "SteeringControl" and the active player camera's far clip
/// from "CameraFar"; a new drive may say again that no motion sensor was found.
void ApplyAtStart();
/// The kit's kind for a steering choice. "Tilt" without a motion sensor, or an unknown value
/// (logged), steers by the arrows; what is stored stays as chosen.
MobileController KindFor(std::string_view steering);
/// True once a drive, after "Tilt" found no sensor: the drive then says so.
bool TakeNoSensorNotice();

/// What the drive shows when "Tilt" found no sensor.
inline constexpr const char* kNoMotionSensorText = "NO MOTION SENSOR FOUND.\nSTEERING WITH THE ARROWS";

}  // namespace drive_settings
}  // namespace fm
