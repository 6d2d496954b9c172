#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fm {

/// The directional light of the scene; it shines along its object's forward axis.
class SunLight : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  /// Light that reaches every surface, shadowed or not.
  glm::vec3 ambient_color{0.35f, 0.38f, 0.45f};
  bool cast_shadows = true;

  /// The way the light travels, in world space (unit length).
  glm::vec3 Direction() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace fm
