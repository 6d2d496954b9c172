#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class btDiscreteDynamicsWorld;
class btGeneric6DofSpring2Constraint;

namespace fm {

class RigidBody;

enum class JointMotion { Locked, Limited, Free };

/// One of a joint's six motions. Limits in metres for the linear ones, degrees for the angular.
struct JointAxis {
  JointMotion motion = JointMotion::Locked;
  float lower = 0.0f;
  float upper = 0.0f;
};

/// Joins the RigidBody on this object to another body (or to the world). The anchor is a point
/// of this object; the axes are this object's unless configured in world space. The joint holds
/// the bodies as they stand when it connects. Changing `connected_body` re-joins at the next
/// step; the joint breaks when destroyed.
class ConfigurableJoint final : public Component {
 public:
  ConfigurableJoint();
  ~ConfigurableJoint() override;

  /// Null joins to the world.
  Ref<RigidBody> connected_body;
  /// In this object's space.
  glm::vec3 anchor{0.0f};
  /// The joint's x axis.
  glm::vec3 axis{1.0f, 0.0f, 0.0f};
  /// The joint's y axis (made square to `axis`).
  glm::vec3 secondary_axis{0.0f, 1.0f, 0.0f};
  /// x, y, z, then angular x, y, z. Angular y stays within ±90 degrees.
  std::array<JointAxis, 6> motions{};
  bool enable_collision = false;
  /// The axes are world axes; off, this object's.
  bool configured_in_world_space = false;

  bool IsConnected() const { return constraint_ != nullptr; }
  /// Applies changed motions to a connected joint.
  void ApplyMotions();

  /// Called by the world.
  void Connect(btDiscreteDynamicsWorld& world);
  void Disconnect(btDiscreteDynamicsWorld& world);
  bool Uses(const RigidBody& body) const;
  /// The two bodies of a connected joint (the other is null when joined to the world).
  RigidBody* OwnBody() const { return own_body_; }
  RigidBody* OtherBody() const { return other_body_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  RigidBody* own_body_ = nullptr;
  RigidBody* other_body_ = nullptr;
  bool framed_ = false;
  // The joint frame on this object, fixed when first connected.
  glm::vec3 frame_object_position_{0.0f};
  glm::quat frame_object_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  // The joint frame in each body's centre-of-mass space, as last connected.
  glm::vec3 frame_a_position_{0.0f};
  glm::quat frame_a_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 frame_b_position_{0.0f};
  glm::quat frame_b_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
};

}  // namespace fm
