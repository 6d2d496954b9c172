#pragma once

#include <glm/glm.hpp>

#include "platform/ui/UiComponent.h"

namespace fm {

/// Draws a flat, offset copy of the graphic on the same object behind it; enable or disable it
/// per element.
class Shadow final : public UiComponent {
 public:
  glm::vec4 effect_color{0.0f, 0.0f, 0.0f, 0.5f};
  /// Offset in interface units (y up): the default falls to the lower right.
  glm::vec2 effect_distance{1.0f, -1.0f};
};

}  // namespace fm
