/*
 * Turns a camera's pose and lens fields into the matrices and pixel rectangle of its view, and
 * lists the camera in the shared RenderScene while it is enabled. The calculations clamp
 * out-of-range settings in local copies, so the public fields keep what was set.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace fm {

glm::mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.WorldPosition()) * glm::mat4_cast(transform.WorldRotation());
  // The world looks along +z with x to the right; GL's view space looks along -z.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect, float draw_distance) const {
  const float near_plane = std::max(near_clip, 0.01f);
  // At least twice the near plane, so the depth range cannot collapse: near 0.3 with a draw
  // distance of 0.1 gives far 0.6.
  const float far_plane = std::max(std::min(far_clip, draw_distance), near_plane * 2.0f);
  const float fov = std::clamp(field_of_view, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, near_plane, far_plane);
}

glm::ivec4 Camera::PixelRect(const glm::ivec2& surface_size) const {
  const glm::vec4 v = glm::clamp(viewport, glm::vec4(0.0f), glm::vec4(1.0f));
  const float w = static_cast<float>(surface_size.x);
  const float h = static_cast<float>(surface_size.y);
  const int left = static_cast<int>(std::lround(v.x * w));
  const int top = static_cast<int>(std::lround(v.y * h));
  // Edges are rounded, not sizes, so neighbouring views meet: at width 101, two halves cover 0 to
  // 51 and 51 to 101.
  const int right = static_cast<int>(std::lround(std::min(v.x + v.z, 1.0f) * w));
  const int bottom = static_cast<int>(std::lround(std::min(v.y + v.w, 1.0f) * h));
  return {left, surface_size.y - bottom, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void Camera::OnEnabled() { RenderScene::Get().Add(*this); }

void Camera::OnDisabled() { RenderScene::Get().Remove(*this); }

}  // namespace fm
