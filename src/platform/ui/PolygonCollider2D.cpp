/*
 * Produces the collider's outline in canvas units by scaling each point, turning it and moving it
 * to the pivot. The outline is empty without a RectTransform or while its rect has no size.
 */
#include "platform/ui/PolygonCollider2D.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fm {

std::vector<glm::vec2> PolygonCollider2D::CanvasPolygon() const {
  const auto* rect = Owner().GetComponent<RectTransform>();
  if (rect == nullptr) return {};
  const UiRect& r = rect->Rect();
  if (r.Size() == glm::vec2(0.0f)) return {};
  // The rect already has the scale applied, so only the points are scaled below.
  const glm::vec2 pivot = r.min + r.Size() * rect->pivot;
  const glm::vec3 scale = GetTransform().LossyScale();
  // The angle is that of the rotated x axis seen in the xy plane: (0, 1, 0) gives 90 degrees.
  const glm::vec3 right = GetTransform().WorldRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const float angle = std::atan2(right.y, right.x);
  const float c = std::cos(angle), s = std::sin(angle);
  std::vector<glm::vec2> corners;
  corners.reserve(points.size());
  for (const glm::vec2& p : points) {
    // Scaling before turning keeps an uneven scale along the element's own axes.
    const glm::vec2 scaled{p.x * scale.x, p.y * scale.y};
    corners.push_back(pivot + glm::vec2(c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y));
  }
  return corners;
}

}  // namespace fm
