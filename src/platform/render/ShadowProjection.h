#pragma once

#include <glm/glm.hpp>

namespace fm {

/// The sun's view for the shadow map: an orthographic box along the light's direction that
/// covers `distance` metres in front of the camera.
class ShadowProjection {
 public:
  static glm::mat4 Compute(const glm::vec3& camera_position, const glm::vec3& camera_forward,
                           const glm::vec3& light_direction, float distance);
};

}  // namespace fm
