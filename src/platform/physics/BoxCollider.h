#pragma once

#include "platform/physics/Collider.h"

namespace fm {

class BoxCollider final : public Collider {
 public:
  /// Full edge lengths in metres.
  glm::vec3 size{1.0f};

  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3& offset) const override;
};

}  // namespace fm
