#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// The parts of a `size` surface that none of `cover` (x, y, width, height) covers, as
/// rectangles that do not overlap: what is left to draw once opaque rectangles will be drawn on
/// top. Bands of equal spans are merged, so a few covers give a few rectangles.
std::vector<glm::ivec4> UncoveredRects(glm::ivec2 size, std::span<const glm::ivec4> cover);

}  // namespace fm
