/*
 * Works out world poses from the chain of parents when they are asked for and keeps them, with one
 * bit of kept_ for each value. A read fills the parent's values first, so the work runs up to the
 * nearest ancestor that still has them. The setters store a local value and end in Invalidate,
 * which clears the bits from here downwards and moves the counters that callers compare.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace fm {

namespace {
const Transform* ParentTransform(const GameObject& object) {
  const GameObject* parent = object.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}
}  // namespace

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  rotation_ = glm::normalize(yaw * pitch * roll);
  Invalidate();
}

void Transform::Invalidate() {
  // A second move before anyone reads a world value returns here and leaves both counters alone;
  // PoseVersion makes up for that.
  if (kept_ == 0) return;
  kept_ = 0;
  ++pose_changes_;
  ++pose_version_;
  for (std::size_t i = 0; i < owner_.ChildCount(); ++i) owner_.Child(i).GetTransform().Invalidate();
}

glm::vec3 Transform::LocalEulerAngles() const {
  // Inverse of yaw * pitch * roll.
  glm::mat3 m = glm::mat3_cast(rotation_);
  // Column 2 is the turned z axis: (sin yaw cos pitch, -sin pitch, cos yaw cos pitch). Rounding
  // can push the sine just past 1, where asin gives NaN, hence the clamp. Pitch comes back within
  // -90 to 90, so a pitch of 100 set alone reads as 80 with yaw and roll at 180.
  float pitch = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float yaw = std::atan2(m[2][0], m[2][2]);
  float roll = std::atan2(m[0][1], m[1][1]);
  return glm::degrees(glm::vec3(pitch, yaw, roll));
}

glm::mat4 Transform::LocalMatrix() const {
  // A point is scaled first, then rotated, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position_);
  m *= glm::mat4_cast(rotation_);
  return glm::scale(m, scale_);
}

const glm::mat4& Transform::WorldMatrix() const {
  if ((kept_ & kMatrixKept) == 0) {
    const Transform* parent = ParentTransform(owner_);
    world_ = parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
    kept_ |= kMatrixKept;
  }
  return world_;
}

glm::vec3 Transform::WorldPosition() const {
  if ((kept_ & kPositionKept) == 0) {
    const Transform* parent = ParentTransform(owner_);
    world_position_ = parent ? parent->TransformPoint(position_) : position_;
    kept_ |= kPositionKept;
  }
  return world_position_;
}

std::uint64_t Transform::PoseVersion() const {
  // A pose nobody asked for since it last changed may have changed unseen any number of times.
  if ((kept_ & (kPositionKept | kRotationKept)) != (kPositionKept | kRotationKept)) {
    ++pose_version_;
    // These reads set both bits, so the next Invalidate cannot return early and is sure to move
    // the number again.
    WorldPosition();
    WorldRotation();
  }
  return pose_version_;
}

glm::vec3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform(owner_);
  return parent ? parent->LossyScale() * scale_ : scale_;
}

glm::quat Transform::WorldRotation() const {
  if ((kept_ & kRotationKept) == 0) {
    const Transform* parent = ParentTransform(owner_);
    world_rotation_ = parent ? parent->WorldRotation() * rotation_ : rotation_;
    kept_ |= kRotationKept;
  }
  return world_rotation_;
}

void Transform::SetWorldPosition(const glm::vec3& position) {
  const Transform* parent = ParentTransform(owner_);
  position_ = parent ? parent->InverseTransformPoint(position) : position;
  Invalidate();
}

void Transform::SetWorldRotation(const glm::quat& rotation) {
  const Transform* parent = ParentTransform(owner_);
  // World is parent times local, so the parent's inverse goes on the left.
  rotation_ = glm::normalize(parent ? glm::inverse(parent->WorldRotation()) * rotation : rotation);
  Invalidate();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  if ((kept_ & kInverseKept) == 0) {
    // WorldMatrix() sets its own bit as well, so the inverse is never kept without its matrix.
    world_inverse_ = glm::inverse(WorldMatrix());
    kept_ |= kInverseKept;
  }
  return glm::vec3(world_inverse_ * glm::vec4(world, 1.0f));
}

}  // namespace fm
