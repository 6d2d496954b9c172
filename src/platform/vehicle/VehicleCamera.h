#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Camera;
class GameObject;

enum class VehicleCameraMode { Chase, Cockpit, Wheel };

/// Follows the player's vehicle. Sits on a rig object whose child carries the Camera.
class VehicleCamera final : public Component {
 public:
  VehicleCameraMode mode = VehicleCameraMode::Chase;
  /// Behind and above the target in chase mode, metres.
  float chase_distance = 6.0f;
  float chase_height = 2.0f;
  /// Followed in cockpit and wheel mode; looked up on the target by name when left empty
  /// ("CockpitCameraPoint", "WheelCameraPosition").
  Ref<GameObject> cockpit_point;
  Ref<GameObject> wheel_point;

  void SetTarget(GameObject* target);
  GameObject* Target() const { return target_.Get(); }
  /// The Camera on the rig's children; null if it has none.
  Camera* ViewCamera() const;

 private:
  Ref<GameObject> target_;
};

}  // namespace fm
