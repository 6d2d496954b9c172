#pragma once

#include "platform/physics/Collider.h"

namespace fm {

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;
  /// End to end, caps included.
  float height = 2.0f;
  /// Long axis: 0 x, 1 y, 2 z.
  int direction = 1;

  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3& offset) const override;
};

}  // namespace fm
