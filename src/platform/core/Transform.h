#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fm {

class GameObject;

/// Local pose relative to the parent object; world values are derived on request. The world
/// matrix, position and rotation are kept until this pose or a parent's changes: most of a scene
/// never moves, culling asks for every mesh's bounds each frame and physics compares every
/// body's and trigger's pose before each ray.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  const glm::vec3& LocalPosition() const { return position_; }
  const glm::quat& LocalRotation() const { return rotation_; }
  const glm::vec3& LocalScale() const { return scale_; }
  void SetLocalPosition(const glm::vec3& position) {
    position_ = position;
    Invalidate();
  }
  void SetLocalRotation(const glm::quat& rotation) {
    rotation_ = glm::normalize(rotation);
    Invalidate();
  }
  void SetLocalScale(const glm::vec3& scale) {
    scale_ = scale;
    Invalidate();
  }
  /// Euler angles in degrees (x pitch, y yaw, z roll), applied y, then x, then z.
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 LocalEulerAngles() const;

  glm::mat4 LocalMatrix() const;
  const glm::mat4& WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  /// The scales of this object and its parents multiplied (exact only without skewing rotations).
  glm::vec3 LossyScale() const;
  glm::quat WorldRotation() const;
  void SetWorldPosition(const glm::vec3& position);
  void SetWorldRotation(const glm::quat& rotation);

  glm::vec3 Forward() const { return WorldRotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return WorldRotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return WorldRotation() * glm::vec3(0, 1, 0); }

  /// Point or direction from this object's space to world space and back.
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  GameObject& Owner() const { return owner_; }
  /// Forgets the kept world matrix of this object and everything below it (the object moved to
  /// another parent).
  void Invalidate();
  /// Grows whenever a world value that someone had asked for goes out of date. While it stands
  /// still, every world value read meanwhile is still what it was (in every engine alike).
  static std::uint64_t PoseChanges() { return pose_changes_; }
  /// The same number until this object's world position or rotation may have changed, so a
  /// caller holding many poses (the triggers) compares one number instead of the poses.
  std::uint64_t PoseVersion() const;

 private:
  GameObject& owner_;
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
  // A transform keeps a world value only while its parent keeps one (each is worked out from
  // the parent's), so one that keeps none has none kept below it and invalidating stops there.
  static constexpr std::uint8_t kMatrixKept = 1;
  static constexpr std::uint8_t kPositionKept = 2;
  static constexpr std::uint8_t kRotationKept = 4;
  static constexpr std::uint8_t kInverseKept = 8;
  mutable glm::mat4 world_{1.0f};
  // Asked for several times a step through the same transform (the wheels, their children).
  mutable glm::mat4 world_inverse_{1.0f};
  mutable glm::vec3 world_position_{0.0f};
  mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable std::uint8_t kept_ = 0;
  mutable std::uint64_t pose_version_ = 0;
  static inline std::uint64_t pose_changes_ = 0;
};

}  // namespace fm
