#pragma once

#include <glm/glm.hpp>

#include "platform/ui/UiComponent.h"
#include "platform/ui/UiRect.h"

namespace fm {

/// Places an interface element in its parent's rect. Anchors are fractions of the parent rect
/// ((0,0) bottom left); with both anchors equal the element has `size_delta` as its size, with
/// them apart the anchored span grows by `size_delta`. The pivot is the point of the element
/// that `anchored_position` puts at that offset from the anchors' reference point, and the point
/// the object's Transform scale (x, y) scales around; children follow the scale.
class RectTransform final : public UiComponent {
 public:
  glm::vec2 anchor_min{0.5f};
  glm::vec2 anchor_max{0.5f};
  glm::vec2 pivot{0.5f};
  /// Offset of the pivot from the anchors' reference point, in interface units.
  glm::vec2 anchored_position{0.0f};
  glm::vec2 size_delta{100.0f};

  /// Both anchors at one point.
  void SetAnchor(glm::vec2 anchor) { anchor_min = anchor_max = anchor; }
  /// Anchors at the parent's corners and no size change: fills the parent.
  void Stretch() {
    anchor_min = glm::vec2(0.0f);
    anchor_max = glm::vec2(1.0f);
    size_delta = glm::vec2(0.0f);
    anchored_position = glm::vec2(0.0f);
  }

  /// The element's rect in canvas interface units (y up), scale applied, as of the last layout.
  const UiRect& Rect() const { return rect_; }
  /// The same in window pixels (origin top left, y down).
  const UiRect& WindowRect() const { return window_rect_; }

 private:
  friend class UiTree;
  UiRect rect_;
  UiRect window_rect_;
};

}  // namespace fm
