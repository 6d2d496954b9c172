#include "platform/render/ShadowProjection.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fm {

glm::mat4 ShadowProjection::Compute(const glm::vec3& camera_position, const glm::vec3& camera_forward,
                                    const glm::vec3& light_direction, float distance) {
  const float radius = distance * 0.5f;
  const glm::vec3 centre = camera_position + glm::normalize(camera_forward) * radius;
  const glm::vec3 direction = glm::normalize(light_direction);
  const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // The eye sits far back along the light so tall casters outside the box still throw shadows in.
  const float depth_reach = radius * 4.0f;
  const glm::mat4 view = glm::lookAt(centre - direction * depth_reach, centre, up);
  const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth_reach + radius * 2.0f);
  return projection * view;
}

}  // namespace fm
