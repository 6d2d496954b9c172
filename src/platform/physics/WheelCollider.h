#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace fm {

class Collider;
class VehicleRig;

/// Where a wheel touches the ground.
struct WheelHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  /// Suspension force pressing the wheel down, N.
  float force = 0.0f;
  /// 0 while the tyre grips along its heading, towards 1 as it slides.
  float forward_slip = 0.0f;
  /// Sideways speed of the contact patch over the ground, m/s.
  float sideways_slip = 0.0f;
  Collider* collider = nullptr;
};

/// A ray-cast wheel on a child object of a RigidBody. The object's position is the top of the
/// suspension; the wheel hangs along the body's down axis, rolls along the body's forward axis.
class WheelCollider final : public Component {
 public:
  float radius = 0.5f;
  /// Full suspension travel, m.
  float suspension_distance = 0.3f;
  /// Spring rate, N/m.
  float spring = 35000.0f;
  /// Damping rate, N per m/s.
  float damper = 4500.0f;
  /// Tyre grip coefficients.
  float forward_friction = 1.0f;
  float sideways_friction = 1.0f;
  /// N·m; positive drives forward.
  float motor_torque = 0.0f;
  /// N·m; while above zero it wins over the motor.
  float brake_torque = 0.0f;
  /// Degrees about the body's up axis; positive turns right.
  float steer_angle = 0.0f;

  /// Revolutions per minute, positive rolling forward.
  float Rpm() const { return rpm_; }
  bool IsGrounded() const { return grounded_; }
  /// False when the wheel is in the air.
  bool GetGroundHit(WheelHit& hit) const;
  /// Wheel centre and rotation (steer and roll) in world space, for the wheel model.
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class VehicleRig;
  /// Where the last step left the wheel (world space), with hit_ already filled in.
  void SetStepPose(const glm::vec3& position, const glm::quat& rotation);

  float rpm_ = 0.0f;
  bool grounded_ = false;
  WheelHit hit_;
  glm::vec3 hit_local_point_{0.0f};
  glm::vec3 pose_position_{0.0f};
  glm::quat pose_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool posed_ = false;
};

}  // namespace fm
