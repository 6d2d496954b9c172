/*
 * Draws the elements in list order, so later ones cover earlier ones. A graphic with zero alpha is
 * skipped together with its shadow.
 */
#include "platform/ui/UiPainter.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Shadow.h"

namespace fm {

void UiPainter::Paint(const std::vector<UiElement>& elements, glm::ivec2 window_size, OverlayDrawList& out) {
  out.Clear();
  out.window_size = window_size;
  for (const UiElement& element : elements) {
    Graphic* graphic = element.graphic;
    if (graphic == nullptr || graphic->color.a <= 0.0f) continue;
    GraphicPaint paint;
    if (element.button != nullptr) paint.tint = element.button->CurrentTint();
    if (const Shadow* shadow = element.shadow) {
      GraphicPaint copy = paint;
      copy.flat = true;
      copy.flat_color = shadow->effect_color;
      const UiPlacement& place = element.placement;
      // The distance is y up while window pixels run y down, hence the minus: (2, -2) at scale 1
      // and 1.5 pixels per unit becomes (3, 3), right and down.
      copy.offset = glm::vec2(shadow->effect_distance.x * place.scale.x, -shadow->effect_distance.y * place.scale.y) *
                    place.pixels_per_unit;
      graphic->Draw(place, copy, out.quads);
    }
    graphic->Draw(element.placement, paint, out.quads);
  }
}

}  // namespace fm
