/*
 * Keeps a canvas's sorting settings, marking the order changed only when a value really differs,
 * and fits its area to the window.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace fm {

void Canvas::SetOverrideSorting(bool override_sorting) {
  if (override_sorting_ == override_sorting) return;
  override_sorting_ = override_sorting;
  MarkOrderChanged();
}

void Canvas::SetSortOrder(int order) {
  if (sort_order_ == order) return;
  sort_order_ = order;
  MarkOrderChanged();
}

void Canvas::Show() { Owner().SetActive(true); }

void Canvas::Hide() { Owner().SetActive(false); }

void Canvas::Fit(glm::ivec2 window_size) {
  // At least one pixel each way, so the scale is never zero. A 1440x1080 window gives scale 1.5
  // and area 960x720.
  const glm::vec2 window = glm::max(glm::vec2(window_size), glm::vec2(1.0f));
  scale_factor_ = window.y / kReferenceSize.y;
  size_ = {window.x / scale_factor_, kReferenceSize.y};
}

}  // namespace fm
