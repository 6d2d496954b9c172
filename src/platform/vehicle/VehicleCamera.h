#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Camera;
class GameObject;

enum class VehicleCameraMode { Chase, Cockpit, Wheel };

/// Follows the player's vehicle. Sits on a rig object whose child carries the Camera. Poses the
/// rig in the late-frame hook, once the vehicle has its pose for the frame.
class VehicleCamera final : public Component {
 public:
  /// A change takes effect in the next late frame, without easing from the old view.
  VehicleCameraMode mode = VehicleCameraMode::Chase;
  /// Behind and above the target in chase mode, metres.
  float chase_distance = 6.0f;
  float chase_height = 2.0f;
  /// The chase view aims at this height above the target's origin, metres.
  float look_height = 1.0f;
  /// How quickly the chase view catches up with the target's heading and height, per second.
  float heading_damping = 3.0f;
  float height_damping = 4.0f;
  /// Kept between the chase view and a wall it would otherwise sit in, metres.
  float obstacle_margin = 0.3f;
  /// The chase view stays at least this far above the ground under it, metres.
  float ground_clearance = 0.5f;
  /// Layers whose colliders push the chase view in (ground, buildings, fences).
  std::uint32_t obstacle_layers = 0xffffffffu;
  /// Moving bodies (a trailer, cargo, animals) pass through the view unless this is on; the
  /// target's own colliders never block it.
  bool moving_bodies_block = false;
  /// Followed in cockpit and wheel mode; looked up on the target by name when left empty
  /// ("CockpitCameraPoint", "WheelCameraPosition").
  Ref<GameObject> cockpit_point;
  Ref<GameObject> wheel_point;

  /// A new target is met at once in the wanted pose, not swooped to.
  void SetTarget(GameObject* target);
  GameObject* Target() const { return target_.Get(); }
  /// The Camera on the rig's children; null if it has none.
  Camera* ViewCamera() const;
  /// Clip planes of the view camera, metres; a value that leaves no depth range is logged and
  /// ignored.
  void SetNearClip(float metres);
  void SetFarClip(float metres);
  /// Drops the easing and puts the rig at the wanted pose now (after a teleport).
  void Snap();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void UpdateRig(float dt, bool snap);
  Pose ChasePose(const GameObject& target, float dt, bool snap);
  Pose PointPose(const GameObject& target, Ref<GameObject>& point, const char* name);
  /// Where the view from `pivot` towards `wanted` meets the first obstacle, less the margin.
  glm::vec3 PullInFrontOfObstacles(const GameObject& target, const glm::vec3& pivot, const glm::vec3& wanted) const;
  glm::vec3 KeepAboveGround(const GameObject& target, const glm::vec3& position) const;

  Ref<GameObject> target_;
  bool snap_pending_ = true;
  VehicleCameraMode shown_mode_ = VehicleCameraMode::Chase;
  float heading_ = 0.0f;  // radians about y, 0 looking along +z
  float height_ = 0.0f;   // world y of the chase view before obstacles
  bool warned_missing_point_ = false;
};

}  // namespace fm
