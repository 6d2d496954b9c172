#pragma once

namespace fm {

/// What a drive (or the tutorial) takes from the stored settings when it starts: the steering
/// kind for the vehicle kit and the vehicle camera's view distance.
namespace drive_settings {

/// Sets the kit's steering kind from "SteeringControl" (an unknown value steers by the arrows,
/// logged) and the active player camera's far clip from "CameraFar".
void ApplyAtStart();

}  // namespace drive_settings
}  // namespace fm
