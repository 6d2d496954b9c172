#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/OverlayDrawList.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiPlacement.h"

namespace fm {

/// Something an interface element draws (an image or a text).
class Graphic : public UiComponent {
 public:
  glm::vec4 color{1.0f};
  /// Takes presses: a graphic under the pointer stops the press from reaching what lies below.
  bool raycast_target = true;

  /// Appends this graphic's quads in window pixels.
  virtual void Draw(const UiPlacement& placement, const GraphicPaint& paint, std::vector<OverlayQuad>& out) = 0;

 protected:
  Graphic() = default;
};

}  // namespace fm
