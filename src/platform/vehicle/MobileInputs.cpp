/*
 * Merges the enabled touch buttons into one set of pedal and steering values, computed afresh on
 * each call. Pedals come from the buttons whatever the controller type; steering comes from the
 * one source that type selects.
 */
#include "platform/vehicle/MobileInputs.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "platform/vehicle/VehicleTouchButton.h"

namespace fm {

MobileInputState MobileInputs::Read() {
  MobileInputState state;
  float left = 0.0f;
  float right = 0.0f;
  // Two controls of one role (a pedal on each side) count as the stronger.
  for (const VehicleTouchButton* button : VehicleTouchButton::Enabled()) {
    const float value = button->Value();
    switch (button->role) {
      case TouchButtonRole::Gas:
        state.gas = std::max(state.gas, value);
        break;
      case TouchButtonRole::Brake:
        state.brake = std::max(state.brake, value);
        break;
      case TouchButtonRole::HandBrake:
        state.hand_brake = std::max(state.hand_brake, value);
        break;
      case TouchButtonRole::Left:
        // Arrows are gathered even when another controller steers; they reach the result in the
        // touch screen case alone.
        left = std::max(left, value);
        break;
      case TouchButtonRole::Right:
        right = std::max(right, value);
        break;
    }
  }
  switch (VehicleKitSettings::ControllerType()) {
    case MobileController::TouchScreen:
      // Opposing arrows cancel: left 1 and right 0.25 steer -0.75, both fully held steer 0.
      state.steer = right - left;
      break;
    case MobileController::SteeringWheel: {
      const SteeringWheelControl* wheel = SteeringWheelControl::Current();
      // With no wheel enabled the vehicle steers straight.
      state.steer = wheel != nullptr ? wheel->Input() : 0.0f;
      break;
    }
    case MobileController::Gyro:
      state.steer = Input::Tilt();
      break;
  }
  state.steer = std::clamp(state.steer, -1.0f, 1.0f);
  return state;
}

}  // namespace fm
