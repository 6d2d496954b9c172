/*
 * Turns the overlay's opaque quads into pixel rectangles of the view, scaling from window to view
 * size, shrinking, clipping and flipping each in turn. Rectangles may overlap one another, as
 * nothing merges them.
 */
#include "platform/render/OverlayCover.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace fm {

namespace {

bool DrawsOpaque(const OverlayQuad& quad) {
  if (quad.color.a < 1.0f || quad.is_text) return false;
  return quad.texture == nullptr || quad.texture->HasOpaquePicture();
}

}  // namespace

std::vector<glm::ivec4> OverlayCover(const OverlayDrawList& overlay, glm::ivec2 view_size) {
  std::vector<glm::ivec4> cover;
  // The size divides below, so an empty window yields no cover.
  if (overlay.window_size.x <= 0 || overlay.window_size.y <= 0) return cover;
  const glm::vec2 scale = glm::vec2(view_size) / glm::vec2(overlay.window_size);
  for (const OverlayQuad& quad : overlay.quads) {
    if (!DrawsOpaque(quad)) continue;
    const glm::vec2 low = glm::min(quad.min, quad.max) * scale;
    const glm::vec2 high = glm::max(quad.min, quad.max) * scale;
    // Rounding inwards and then one pixel more: edges at 10.2 and 20.7 become 12 and 19, a width
    // of 7. A quad too thin to survive this is dropped below.
    const int left = std::max(static_cast<int>(std::ceil(low.x)) + 1, 0);
    const int right = std::min(static_cast<int>(std::floor(high.x)) - 1, view_size.x);
    const int top = std::max(static_cast<int>(std::ceil(low.y)) + 1, 0);
    const int bottom = std::min(static_cast<int>(std::floor(high.y)) - 1, view_size.y);
    if (right <= left || bottom <= top) continue;
    // The interface counts rows from the top, the view from the bottom.
    cover.emplace_back(left, view_size.y - bottom, right - left, bottom - top);
  }
  return cover;
}

}  // namespace fm
