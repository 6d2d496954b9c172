#pragma once

#include "platform/core/Ref.h"

namespace fm {

class VehicleCamera;
class VehicleController;

/// Which vehicle the player drives and which camera follows it. The references go null with
/// their objects, so a scene load leaves nothing dangling.
class VehicleSceneManager {
 public:
  static void RegisterPlayerVehicle(VehicleController& vehicle);
  /// Null when none is registered or it is gone.
  static VehicleController* ActivePlayerVehicle();

  static void SetActivePlayerCamera(VehicleCamera* camera);
  /// The registered camera, else null.
  static VehicleCamera* ActivePlayerCamera();

  /// Forgets both (a new run of tests, a new engine).
  static void Clear();
};

}  // namespace fm
