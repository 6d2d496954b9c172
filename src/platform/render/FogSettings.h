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

  /// The same fog thickened where needed so that by `distance` metres at most 2% of a colour
  /// is left: a view that stops there then ends in the fog's colour, not at a cut edge. Keeps
  /// the kind of fog (and so the program that draws it); a fog that is off becomes linear.
  FogSettings FullBy(float distance) const;
};

/// What the weather does to surfaces that face the sky: rain darkens them, snow whitens them;
/// the season tints what is green. Materials that opt out (clouds) are left alone.
struct SurfaceWeather {
  /// 0 dry .. 1 soaked.
  float wetness = 0.0f;
  /// 0 none .. 1 covered.
  float snow = 0.0f;
  /// Multiplies green surfaces.
  glm::vec3 green_tint{1.0f};
  /// 0 by day .. 1 at night: how much of their night glow materials give off.
  float darkness = 0.0f;
};

}  // namespace fm
