#pragma once

#include <glm/glm.hpp>

#include "platform/ui/UiRect.h"

namespace fm {

/// Where a laid-out element is: its own unscaled rect and the map from its space to the canvas
/// (p * scale + offset, in interface units), then to window pixels.
struct UiPlacement {
  UiRect local;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
  float pixels_per_unit = 1.0f;
  float window_height = 720.0f;

  glm::vec2 ToCanvas(glm::vec2 local_point) const { return local_point * scale + offset; }
  glm::vec2 ToWindow(glm::vec2 local_point) const {
    const glm::vec2 units = ToCanvas(local_point);
    return {units.x * pixels_per_unit, window_height - units.y * pixels_per_unit};
  }
  UiRect CanvasRect() const { return UiRect::Ordered(ToCanvas(local.min), ToCanvas(local.max)); }
  UiRect WindowRect() const { return UiRect::Ordered(ToWindow(local.min), ToWindow(local.max)); }
};

/// How a graphic is drawn this time: tinted (a button's state) or as a flat copy (a shadow).
struct GraphicPaint {
  glm::vec4 tint{1.0f};
  bool flat = false;
  /// The colour of a flat copy; its alpha is multiplied by the graphic's.
  glm::vec4 flat_color{0.0f};
  /// Shift in window pixels.
  glm::vec2 offset{0.0f};

  glm::vec4 Apply(glm::vec4 color) const {
    return flat ? glm::vec4(glm::vec3(flat_color), flat_color.a * color.a * tint.a) : color * tint;
  }
};

}  // namespace fm
