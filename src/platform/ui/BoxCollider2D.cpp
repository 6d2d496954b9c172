/*
 * Turns the element's laid-out rect, moved in by `inset`, into four corners running
 * counter-clockwise from the minimum.
 */
#include "platform/ui/BoxCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fm {

std::vector<glm::vec2> BoxCollider2D::CanvasPolygon() const {
  const auto* rect = Owner().GetComponent<RectTransform>();
  if (rect == nullptr || rect->Rect().Size() == glm::vec2(0.0f)) return {};
  const glm::vec2 min = rect->Rect().min + glm::vec2(inset);
  const glm::vec2 max = rect->Rect().max - glm::vec2(inset);
  // Too large an inset crosses the edges: a width of 10 with inset 6 puts min at 6 and max at 4.
  if (min.x > max.x || min.y > max.y) return {};
  return {min, {max.x, min.y}, max, {min.x, max.y}};
}

}  // namespace fm
