/*
 * Keeps one process-wide steering choice in a function-local static, starting as TouchScreen and
 * held only in memory.
 */
#include "platform/vehicle/VehicleKitSettings.h"

namespace fm {

namespace {
MobileController& Stored() {
  static MobileController type = MobileController::TouchScreen;
  return type;
}
}  // namespace

MobileController VehicleKitSettings::ControllerType() { return Stored(); }

void VehicleKitSettings::SetControllerType(MobileController type) { Stored() = type; }

}  // namespace fm
