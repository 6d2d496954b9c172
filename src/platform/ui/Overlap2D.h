#pragma once

#include <span>

#include <glm/glm.hpp>

namespace fm {

/// Whether two convex polygons (corners in order, either winding) share any point; touching
/// edges count. A polygon of fewer than three corners overlaps nothing.
bool ConvexPolygonsOverlap(std::span<const glm::vec2> a, std::span<const glm::vec2> b);

}  // namespace fm
