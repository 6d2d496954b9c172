#include "platform/physics/WheelCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace fm {

// Poses are kept relative to the wheel's own object, so between steps they move with the
// body as it is drawn (interpolated) instead of lagging at the last step's place.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  hit.point = GetTransform().TransformPoint(hit_local_point_);
  return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = GetTransform();
  if (posed_) {
    position = t.TransformPoint(pose_position_);
    rotation = t.WorldRotation() * pose_rotation_;
    return;
  }
  position = t.WorldPosition() - t.Up() * suspension_distance;
  rotation = t.WorldRotation();
}

void WheelCollider::SetStepPose(const glm::vec3& position, const glm::quat& rotation) {
  const Transform& t = GetTransform();
  pose_position_ = t.InverseTransformPoint(position);
  pose_rotation_ = glm::inverse(t.WorldRotation()) * rotation;
  hit_local_point_ = t.InverseTransformPoint(hit_.point);
  posed_ = true;
}

void WheelCollider::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->WheelsChanged(nullptr);
}

void WheelCollider::OnDisabled() {
  posed_ = grounded_ = false;
  rpm_ = 0.0f;
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->WheelsChanged(nullptr);
}

}  // namespace fm
