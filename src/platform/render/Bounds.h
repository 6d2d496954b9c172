#pragma once

#include <glm/glm.hpp>

namespace fm {

/// An axis-aligned box; empty (min above max) until a point is added.
struct Bounds {
  glm::vec3 min{1e30f};
  glm::vec3 max{-1e30f};

  bool IsEmpty() const { return min.x > max.x; }
  void Add(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  glm::vec3 Center() const { return IsEmpty() ? glm::vec3(0.0f) : (min + max) * 0.5f; }
  glm::vec3 Size() const { return IsEmpty() ? glm::vec3(0.0f) : max - min; }
  /// The box around this box after `transform` (all eight corners moved).
  Bounds Transformed(const glm::mat4& transform) const {
    Bounds moved;
    if (IsEmpty()) return moved;
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p{(corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z};
      moved.Add(glm::vec3(transform * glm::vec4(p, 1.0f)));
    }
    return moved;
  }
};

}  // namespace fm
