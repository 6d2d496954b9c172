#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace fm {

class RigidBody;

/// A collision shape on an object. With a RigidBody on the object or an ancestor it moves with
/// that body (several colliders make one compound); without one it is static. A trigger reports
/// overlaps and pushes nothing.
class Collider : public Component {
 public:
  ~Collider() override;

  /// Shape centre in the object's space.
  glm::vec3 center{0.0f};
  float friction = 0.6f;
  float restitution = 0.0f;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// The body this collider moves with; null when static or not in the world.
  RigidBody* AttachedBody() const { return body_; }
  /// Rebuilds the shape after its fields changed while enabled.
  void Refresh();

  /// A new Bullet shape for the current fields; `offset` receives where the shape's own origin
  /// sits in the object's space (centre included).
  virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3& offset) const = 0;

 protected:
  Collider();
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;

  bool trigger_ = false;
  bool in_world_ = false;
  RigidBody* body_ = nullptr;
  // Only for static colliders and triggers; a body's colliders live in the body's compound.
  std::unique_ptr<btCollisionShape> own_shape_;
  std::unique_ptr<btCollisionObject> own_object_;
  glm::vec3 own_offset_{0.0f};
  glm::vec3 own_position_{0.0f};
  glm::quat own_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::uint64_t own_pose_version_ = 0;  // the transform's PoseVersion() at own_position_/own_rotation_
};

}  // namespace fm
