/*
 * Turns the image into a single quad, or none when the clamped fill amount is zero.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/Texture.h"

namespace fm {

void Image::Draw(const UiPlacement& placement, const GraphicPaint& paint, std::vector<OverlayQuad>& out) {
  const float fill = std::clamp(fill_amount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  UiRect shown = placement.local;
  shown.max.x = shown.min.x + shown.Width() * fill;
  // Local y points up and window y down, so the converted corners must be put back in min/max
  // order.
  const UiRect window = UiRect::Ordered(placement.ToWindow(shown.min), placement.ToWindow(shown.max));

  OverlayQuad quad;
  quad.min = window.min + paint.offset;
  quad.max = window.max + paint.offset;
  quad.uv_min = sprite.uv_min;
  // Cuts the texture by the same fraction as the rect, so a partial fill crops instead of
  // squeezing: u from 0.2 to 0.6 at fill 0.5 ends at 0.4.
  quad.uv_max = {sprite.uv_min.x + (sprite.uv_max.x - sprite.uv_min.x) * fill, sprite.uv_max.y};
  quad.color = paint.Apply(color);
  quad.texture = sprite.texture.get();
  out.push_back(quad);
}

}  // namespace fm
