#pragma once

#include <glm/glm.hpp>

namespace fm {

class Collider;
class GameObject;
class RigidBody;

/// What a ray met first.
struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  /// The body the collider moves with; null for static colliders.
  RigidBody* body = nullptr;
  /// The collider's object.
  GameObject* object = nullptr;
};

}  // namespace fm
