#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/OverlayDrawList.h"
#include "platform/ui/UiTree.h"

namespace fm {

/// Turns laid-out elements into overlay quads, back to front: per element its shadow, then its
/// graphic (tinted by a button on the same object).
class UiPainter {
 public:
  /// Refills `out` (keeping its storage) for a window of this size.
  static void Paint(const std::vector<UiElement>& elements, glm::ivec2 window_size, OverlayDrawList& out);
};

}  // namespace fm
