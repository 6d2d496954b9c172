/*
 * Declares a collider whose shape is a sphere given by one radius.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace fm {

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;

  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3& offset) const override;
};

}  // namespace fm
