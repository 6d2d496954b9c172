#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace fm {

class Collider;

/// A simulated body for its object and the colliders below it (down to the next body). Its
/// Transform is the truth before the first step; after that the body writes the pose back each
/// step. Teleport through SetPose (a Transform edit between steps is taken as a teleport too).
class RigidBody final : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float Mass() const { return mass_; }
  /// Kilograms; not above zero is logged and taken as 1 kg.
  void SetMass(float kg);
  bool IsKinematic() const { return kinematic_; }
  /// A kinematic body follows its Transform (or MovePosition) and pushes without being pushed.
  void SetKinematic(bool kinematic);
  /// "Drag", 0 or more: each fixed step the speed becomes v / (1 + drag x step); 1 loses about
  /// 63 % a second, 10 stops a body within a second.
  float LinearDamping() const { return linear_damping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angular_damping_; }
  void SetAngularDamping(float damping);
  /// Local space, relative to the object's origin.
  glm::vec3 CenterOfMass() const { return center_of_mass_; }
  void SetCenterOfMass(const glm::vec3& local);
  /// Speeds (m/s, rad/s) under which the body may fall asleep.
  void SetSleepThresholds(float linear, float angular);
  /// Off keeps the body awake for good (a driven chassis).
  void SetDeactivationEnabled(bool enabled);
  bool DeactivationEnabled() const { return deactivation_; }
  /// Locks rotation about world axes x, y, z.
  void FreezeRotation(bool x, bool y, bool z);

  /// Smooths the rendered pose between physics steps.
  bool interpolate = false;

  /// World-space force through the centre of mass, for the next step.
  void AddForce(const glm::vec3& force);
  /// World-space force at a world point (adds torque).
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& point);
  void AddTorque(const glm::vec3& torque);
  /// Instant change of momentum through the centre of mass.
  void AddImpulse(const glm::vec3& impulse);

  /// Forces and torques added since the last step (world space, torque about the centre of mass).
  glm::vec3 PendingForce() const;
  glm::vec3 PendingTorque() const;

  glm::vec3 LinearVelocity() const;
  void SetLinearVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  /// Velocity of the body's material at a world point.
  glm::vec3 PointVelocity(const glm::vec3& point) const;
  glm::vec3 WorldCenterOfMass() const;
  /// Where the simulation has the object's origin (the Transform may show an interpolated pose).
  void SimulatedPose(glm::vec3& position, glm::quat& rotation) const;

  /// Teleports the object's origin; velocities are kept.
  void SetPose(const glm::vec3& position, const glm::quat& rotation);
  /// Kinematic: moves there during the next step, carrying what it touches. Dynamic: teleports.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  bool IsSleeping() const;
  void WakeUp();

  /// The Bullet body while in the world, else null.
  btRigidBody* Native() const { return in_world_ ? body_.get() : nullptr; }
  /// The collider behind child shape `index` of the body's compound, null if none.
  Collider* ChildCollider(int index) const;
  /// Linear velocity at the start of the last step (for impact speeds).
  glm::vec3 PreStepVelocity() const { return pre_step_velocity_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;

  /// Rebuilds the compound from the colliders this body owns now.
  void BuildShape(const std::vector<Collider*>& colliders);
  void ApplyMassProperties();
  void WakeIfMoved(float speed_change);
  float BulletLinearDamping() const;
  void ApplyPoseFromTransform(bool teleport);
  void MoveTo(const glm::vec3& position, const glm::quat& rotation);
  /// Writes the simulated pose to the Transform.
  void WriteBack();
  void WriteInterpolated(float alpha);
  /// Puts the object back where the body last wrote it, if a moving parent took it along.
  void KeepWrittenPose();
  /// Whether game code moved the Transform since the body last wrote or showed it.
  bool TransformMovedByGame() const;

  float mass_ = 1.0f;
  bool kinematic_ = false;
  float linear_damping_ = 0.0f;
  float angular_damping_ = 0.05f;
  glm::vec3 center_of_mass_{0.0f};
  glm::vec3 applied_center_of_mass_{0.0f};  // the one the Bullet body was built around
  float sleep_linear_ = 0.8f;
  float sleep_angular_ = 1.0f;
  bool deactivation_ = true;
  glm::vec3 angular_factor_{1.0f};

  bool in_world_ = false;
  int depth_ = 0;                 // parents above the object, for the write order
  bool moved_by_game_ = false;    // since the last step, found before showing the bodies
  std::uint64_t join_order_ = 0;  // when it joined the world
  bool shape_dirty_ = false;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  btCollisionShape* root_shape_ = nullptr;  // the compound, or its only child when that is enough
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<Collider*> children_;
  glm::vec3 pre_step_velocity_{0.0f};
  glm::vec3 previous_position_{0.0f};
  glm::quat previous_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 written_position_{0.0f};
  glm::quat written_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool shown_interpolated_ = false;
  glm::vec3 shown_position_{0.0f};
  glm::quat shown_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace fm
