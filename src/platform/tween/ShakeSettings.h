#pragma once

#include <glm/glm.hpp>

namespace fm {

/// How a shake moves a value around where it was; it ends exactly where it started.
struct ShakeSettings {
  float duration = 0.5f;
  /// Largest offset on each axis.
  glm::vec3 strength{0.1f};
  /// Changes of direction over the whole shake.
  int vibrato = 10;
  /// How far, in degrees (0..180), each new direction may turn away from the reverse of the last.
  float randomness = 90.0f;
  /// The offsets shrink towards the end instead of staying at full strength.
  bool fade_out = true;
};

}  // namespace fm
