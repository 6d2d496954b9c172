#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace fm {

class Texture;

/// One textured, tinted rectangle of the 2D overlay, in window pixels (origin top left, y down).
struct OverlayQuad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  /// Texture coordinates of `min` and `max` (v = 0 is the texture's top row).
  glm::vec2 uv_min{0.0f};
  glm::vec2 uv_max{1.0f};
  glm::vec4 color{1.0f};
  /// Null draws the colour alone.
  const Texture* texture = nullptr;
  /// Glyph quads sample alpha from the texture's red channel and colour from `color`.
  bool is_text = false;
};

/// What the interface (and the advert overlays) draw over the 3D view each frame, back to front.
/// Filled during layout, drawn by the renderer after the scene; the null renderer ignores it.
struct OverlayDrawList {
  glm::ivec2 window_size{1280, 720};
  std::vector<OverlayQuad> quads;

  void Clear() { quads.clear(); }
};

}  // namespace fm
