#pragma once

#include <glm/glm.hpp>

#include "platform/ads/AdsSdk.h"

namespace fm {

class RectTransform;

/// Where a banner of a size sits on the interface canvas (units of the 1280x720 reference).
class AdBannerPlacement {
 public:
  /// Height of an anchored adaptive banner on a landscape and on a portrait canvas.
  static constexpr float kAdaptiveLandscapeHeight = 50.0f;
  static constexpr float kAdaptivePortraitHeight = 90.0f;

  /// Anchors, pivot and size of the strip; adaptive banners span the canvas width.
  static void Apply(RectTransform& rect, const AdSize& size, AdPosition position, glm::vec2 canvas_size);
  /// A size that can be drawn: unusable ones become the standard banner (logged).
  static AdSize Checked(const AdSize& size);
};

}  // namespace fm
