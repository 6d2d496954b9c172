/*
 * Tests two convex polygons by the separating axis theorem: they are apart exactly when the
 * projections onto some edge normal of either one do not meet, so the edges of both are tried.
 */
#include "platform/ui/Overlap2D.h"

#include <algorithm>
#include <limits>

namespace fm {

namespace {
/// True when some edge normal of `edges` separates the two polygons.
bool Separated(std::span<const glm::vec2> edges, std::span<const glm::vec2> a, std::span<const glm::vec2> b) {
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const glm::vec2 edge = edges[(i + 1) % edges.size()] - edges[i];
    const glm::vec2 axis{-edge.y, edge.x};
    // A repeated corner gives an edge of no length; its axis would project every point to 0 and
    // separate nothing.
    if (axis.x == 0.0f && axis.y == 0.0f) continue;
    float min_a = std::numeric_limits<float>::max(), max_a = std::numeric_limits<float>::lowest();
    float min_b = min_a, max_b = max_a;
    for (const glm::vec2& p : a) {
      const float d = glm::dot(p, axis);
      min_a = std::min(min_a, d);
      max_a = std::max(max_a, d);
    }
    for (const glm::vec2& p : b) {
      const float d = glm::dot(p, axis);
      min_b = std::min(min_b, d);
      max_b = std::max(max_b, d);
    }
    // The strict comparison lets touching count as overlap: 0..2 and 2..5 meet at 2.
    if (max_a < min_b || max_b < min_a) return true;
  }
  return false;
}
}  // namespace

bool ConvexPolygonsOverlap(std::span<const glm::vec2> a, std::span<const glm::vec2> b) {
  if (a.size() < 3 || b.size() < 3) return false;
  return !Separated(a, a, b) && !Separated(b, a, b);
}

}  // namespace fm
