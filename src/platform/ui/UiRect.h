#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace fm {

/// An axis-aligned rectangle; in interface units (y up) or window pixels (y down) by context.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  /// Edges included, so a press on a border reaches the element.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  /// The same rectangle with min and max ordered (a negative scale flips them).
  static UiRect Ordered(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
};

}  // namespace fm
