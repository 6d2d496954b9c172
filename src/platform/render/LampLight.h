#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fm {

/// A lamp that lights what is in front of it: a cone along its object's forward axis, fading
/// with distance to nothing at `range`. Drawn by the nearest few to the camera while enabled
/// (head lamps, work lamps); unshadowed.
class LampLight : public Component {
 public:
  static constexpr int kMaxDrawn = 4;

  glm::vec3 color{1.0f, 0.95f, 0.8f};
  float intensity = 2.0f;
  /// Metres; nothing is lit beyond.
  float range = 30.0f;
  /// Half-angles of the cone, degrees: full light inside `inner_angle`, none past `outer_angle`.
  float inner_angle = 18.0f;
  float outer_angle = 32.0f;

  glm::vec3 Position() const;
  glm::vec3 Direction() const;
  /// The light that reaches a point with a normal, as the shaders work it out.
  glm::vec3 LightAt(const glm::vec3& point, const glm::vec3& normal) const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace fm
