#pragma once

#include "platform/ui/Collider2D.h"

namespace fm {

/// A convex outline drawn around the element's pivot: `points` in interface units, scaled with
/// the element and turned by its rotation about the view axis (z), so a sweeping beam sweeps.
class PolygonCollider2D final : public Collider2D {
 public:
  std::vector<glm::vec2> points;
  std::vector<glm::vec2> CanvasPolygon() const override;
};

}  // namespace fm
