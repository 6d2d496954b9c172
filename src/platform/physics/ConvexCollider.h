#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace fm {

/// The convex hull of a set of points in the object's space.
class ConvexCollider final : public Collider {
 public:
  std::vector<glm::vec3> points;

  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3& offset) const override;
};

}  // namespace fm
