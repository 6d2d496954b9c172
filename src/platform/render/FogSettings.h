#pragma once

#include <glm/glm.hpp>

namespace fm {

/// Distance fog, blended towards `color` by the distance from the camera.
struct FogSettings {
  enum class Mode { Linear, Exponential, ExponentialSquared };

  bool enabled = false;
  Mode mode = Mode::Linear;
  glm::vec3 color{0.72f, 0.78f, 0.85f};
  /// Linear fog: no fog before `start` metres, full fog from `end`.
  float start = 60.0f;
  float end = 400.0f;
  /// Exponential fogs: the fraction of colour kept is exp(-density * d) (squared inside).
  float density = 0.01f;
};

}  // namespace fm
