#include "platform/physics/WheelCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace fm {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  if (posed_) {
    position = pose_position_;
    rotation = pose_rotation_;
    return;
  }
  const Transform& t = GetTransform();
  position = t.WorldPosition() - t.Up() * suspension_distance;
  rotation = t.WorldRotation();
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
