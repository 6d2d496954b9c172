#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace fm {

/// Many boxes as one collider: one collision object holds them all, so a static scatter of boxes
/// (the trunks of a wood, the posts of a fence) costs the physics one object per step instead of
/// one per box.
class BoxSetCollider final : public Collider {
 public:
  struct Box {
    /// Centre and turn in the object's space; full edge lengths in metres.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 size{1.0f};
  };
  std::vector<Box> boxes;

  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3& offset) const override;
};

}  // namespace fm
