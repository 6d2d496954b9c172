#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace fm {

class Texture;

/// A texture and the part of it to show (v = 0 is the top row).
struct Sprite {
  std::shared_ptr<Texture> texture;
  glm::vec2 uv_min{0.0f};
  glm::vec2 uv_max{1.0f};
};

/// A coloured rectangle, optionally textured, optionally filled only partly from the left.
class Image final : public Graphic {
 public:
  /// No texture: the colour alone.
  Sprite sprite;
  /// 0..1 of the width shown, from the left (fuel gauges, progress bars).
  float fill_amount = 1.0f;

  void SetTexture(std::shared_ptr<Texture> texture) { sprite = {std::move(texture), glm::vec2(0.0f), glm::vec2(1.0f)}; }

  void Draw(const UiPlacement& placement, const GraphicPaint& paint, std::vector<OverlayQuad>& out) override;
};

}  // namespace fm
