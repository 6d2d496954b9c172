/*
 * Places a banner strip on the canvas by giving it the same anchor and pivot, and replaces fixed
 * sizes that have no area.
 */
#include "platform/ads/AdBannerPlacement.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace fm {

namespace {

// The strip's corner or edge that sits on the same point of the canvas.
glm::vec2 AnchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enumerators, since each case returns.
  Log::Warning("ads: unknown banner position ", static_cast<int>(position), "; placing it at the bottom");
  return {0.5f, 0.0f};
}

}  // namespace

void AdBannerPlacement::Apply(RectTransform& rect, const AdSize& size, AdPosition position, glm::vec2 canvas_size) {
  const glm::vec2 anchor = AnchorOf(position);
  rect.SetAnchor(anchor);
  // With pivot equal to anchor, a zero offset puts matching points together: TopRight {1, 1} lays
  // the strip's top right corner on the canvas's.
  rect.pivot = anchor;
  rect.anchored_position = glm::vec2(0.0f);
  if (size.kind == AdSize::Kind::AnchoredAdaptive) {
    const bool portrait = canvas_size.y > canvas_size.x;
    // Only the x anchors are stretched, so the strip keeps its vertical place, and a zero x delta
    // makes it exactly canvas wide. A square canvas counts as landscape and gets height 50.
    rect.anchor_min.x = 0.0f;
    rect.anchor_max.x = 1.0f;
    rect.size_delta = {0.0f, portrait ? kAdaptivePortraitHeight : kAdaptiveLandscapeHeight};
    return;
  }
  rect.size_delta = {static_cast<float>(size.width), static_cast<float>(size.height)};
}

AdSize AdBannerPlacement::Checked(const AdSize& size) {
  // Adaptive sizes pass unchecked because Apply does not read their width or height.
  if (size.kind == AdSize::Kind::AnchoredAdaptive) return size;
  if (size.width > 0 && size.height > 0) return size;
  Log::Warning("ads: banner size ", size.width, "x", size.height, " cannot be drawn; using 320x50");
  return AdSize::Banner();
}

}  // namespace fm
