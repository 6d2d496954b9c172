#include "platform/camera/OrbitClearance.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace fm {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The target's own static colliders are stepped over one by one, this many at most.
constexpr int kMaxSkippedHits = 8;
// Just past a skipped hit, so the next cast does not meet the same surface again.
constexpr float kStepPast = 0.01f;

bool IsWithin(const GameObject* object, const GameObject* root) {
  if (root == nullptr) return false;
  for (; object != nullptr; object = object->Parent()) {
    if (object == root) return true;
  }
  return false;
}

bool IsTargets(const RaycastHit& hit, const GameObject* target) {
  return IsWithin(hit.object, target) || (hit.body != nullptr && IsWithin(&hit.body->Owner(), target));
}

}  // namespace

glm::vec3 OrbitClearance::Place(PhysicsWorld* physics, const GameObject* target, const glm::vec3& pivot,
                                const glm::vec3& direction, float distance) const {
  distance = std::max(distance, 0.0f);
  if (physics != nullptr) distance = FreeDistance(*physics, target, pivot, direction, distance);
  glm::vec3 position = pivot + direction * distance;
  // The way out from the pivot is clear now, so the view is in the open and a short ray down
  // from it finds the ground it is too close to. A longer ray from higher up could start inside
  // a hillside and miss it.
  std::optional<float> ground = physics != nullptr ? GroundBelow(*physics, target, position) : std::nullopt;
  if (ground_height) {
    if (const std::optional<float> queried = ground_height({position.x, position.z})) {
      ground = ground ? std::max(*ground, *queried) : *queried;
    }
  }
  if (ground) position.y = std::max(position.y, *ground + ground_clearance);
  return position;
}

float OrbitClearance::FreeDistance(PhysicsWorld& physics, const GameObject* target, const glm::vec3& pivot,
                                   const glm::vec3& direction, float distance) const {
  float travelled = 0.0f;
  for (int i = 0; i < kMaxSkippedHits && travelled < distance; ++i) {
    RaycastHit hit;
    if (!physics.Raycast(pivot + direction * travelled, direction, distance - travelled, hit, layers,
                         PhysicsWorld::RayTargets::StaticAndKinematic, target)) {
      return distance;
    }
    const float at = travelled + hit.distance;
    if (!IsTargets(hit, target)) return std::max(at - obstacle_margin, 0.0f);
    travelled = at + kStepPast;
  }
  return distance;
}

std::optional<float> OrbitClearance::GroundBelow(PhysicsWorld& physics, const GameObject* target,
                                                 const glm::vec3& position) const {
  const glm::vec3 down = -kUp;
  const float reach = ground_clearance;
  float travelled = 0.0f;
  for (int i = 0; i < kMaxSkippedHits && travelled < reach; ++i) {
    RaycastHit hit;
    if (!physics.Raycast(position + down * travelled, down, reach - travelled, hit, layers,
                         PhysicsWorld::RayTargets::StaticAndKinematic, target)) {
      return std::nullopt;
    }
    if (!IsTargets(hit, target)) return hit.point.y;
    travelled += hit.distance + kStepPast;
  }
  return std::nullopt;
}

}  // namespace fm
