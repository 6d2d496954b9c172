#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace fm {

class GameObject;
class PhysicsWorld;

/// Where an orbiting view may stand: short of any collider between it and the point it circles,
/// and above the ground under it. Only what stands still (static and kinematic colliders) holds
/// the view back; the target's own colliders never do.
struct OrbitClearance {
  /// Layers whose colliders stop the view.
  std::uint32_t layers = 0xffffffffu;
  /// Kept between the view and a collider it would otherwise sit in, metres.
  float obstacle_margin = 0.3f;
  /// Kept between the view and the ground below it, metres (more than the camera's near clip).
  float ground_clearance = 0.5f;
  /// The ground's height at a world x, z where the ground has no collider (a terrain known only by
  /// its heights); nullopt where it knows none.
  std::function<std::optional<float>(glm::vec2)> ground_height;

  /// The view at up to `distance` from `pivot` along the unit `direction`, pulled in before what
  /// lies between and lifted above the ground. `physics` may be null (only the query then).
  glm::vec3 Place(PhysicsWorld* physics, const GameObject* target, const glm::vec3& pivot, const glm::vec3& direction,
                  float distance) const;

 private:
  float FreeDistance(PhysicsWorld& physics, const GameObject* target, const glm::vec3& pivot,
                     const glm::vec3& direction, float distance) const;
  std::optional<float> GroundBelow(PhysicsWorld& physics, const GameObject* target, const glm::vec3& position) const;
};

}  // namespace fm
