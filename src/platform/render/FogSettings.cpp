#include "platform/render/FogSettings.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
// The share of colour a fog has left at its end: what still shows against the view's clear
// colour where the ground stops.
constexpr float kLeftAtEnd = 0.02f;
}  // namespace

FogSettings FogSettings::FullBy(float distance) const {
  FogSettings fog = *this;
  if (!(distance > 0.0f)) return fog;
  if (!enabled) {
    fog.enabled = true;
    fog.mode = Mode::Linear;
    fog.start = fog.end = distance;
  }
  switch (fog.mode) {
    case Mode::Linear:
      fog.end = std::min(fog.end, distance);
      // Clear near the eye as before; the haze takes the far half.
      fog.start = std::min(fog.start, 0.5f * fog.end);
      break;
    case Mode::Exponential:
      fog.density = std::max(fog.density, -std::log(kLeftAtEnd) / distance);
      break;
    case Mode::ExponentialSquared:
      fog.density = std::max(fog.density, std::sqrt(-std::log(kLeftAtEnd)) / distance);
      break;
  }
  return fog;
}

}  // namespace fm
