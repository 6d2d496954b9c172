#pragma once

#include "platform/ui/Collider2D.h"

namespace fm {

/// The element's own rect (from its RectTransform), optionally grown or shrunk by `inset`
/// interface units on every side (negative grows).
class BoxCollider2D final : public Collider2D {
 public:
  float inset = 0.0f;
  std::vector<glm::vec2> CanvasPolygon() const override;
};

}  // namespace fm
