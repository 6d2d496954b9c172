#pragma once

namespace fm {

/// How a touch-screen player steers: arrow buttons, tilting the device, or the on-screen wheel.
enum class MobileController { TouchScreen, Gyro, SteeringWheel };

/// Settings the kit reads from wherever they are set; process-wide, like a player's choice.
class VehicleKitSettings {
 public:
  static MobileController ControllerType();
  static void SetControllerType(MobileController type);
};

}  // namespace fm
