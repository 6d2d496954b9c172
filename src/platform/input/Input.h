#pragma once

#include "platform/input/InputAction.h"

namespace fm {

/// Game code's read of the current InputModule; without one every action is at rest.
class Input {
 public:
  static bool IsHeld(InputAction action);
  static bool WasPressed(InputAction action);
  static bool WasReleased(InputAction action);
  static float Value(InputAction action);
  /// InputModule::TiltValue of the current module.
  static float Tilt();
  /// InputModule::HasMotionSensor of the current module; false without one.
  static bool HasMotionSensor();
};

}  // namespace fm
