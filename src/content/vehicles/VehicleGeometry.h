#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "content/vehicles/VehicleFigures.h"

namespace fm {

/// Height of a vehicle's hitch above the ground, tractor and trailer alike, so that a trailer
/// mounted at its tractor's ground level meets the hitch.
inline constexpr float kHitchHeight = 0.75f;
/// From the trailer's bed to its drawbar eye.
inline constexpr float kDrawbarLength = 1.6f;

struct SpringSettings {
  float spring = 0.0f;
  float damper = 0.0f;
};

/// Springs that sit a third into their travel under `mass` kg on the wheel, well damped.
inline SpringSettings SpringFor(float mass, float suspension) {
  const float spring = mass * 9.81f / (0.35f * suspension);
  return {spring, 0.9f * std::sqrt(spring * mass)};
}

/// How far the wheel hangs below its mount at rest.
inline float RestLength(float suspension) { return 0.65f * suspension; }

struct TractorLayout {
  float front_axle = 0.0f;
  float rear_axle = 0.0f;
  float cab_floor = 0.0f;
  glm::vec3 hitch{0.0f};

  static TractorLayout For(const TractorFigures& f) {
    TractorLayout l;
    l.front_axle = f.wheelbase * 0.55f;
    l.rear_axle = -f.wheelbase * 0.45f;
    l.cab_floor = f.rear_wheel_radius + 0.5f;
    l.hitch = {0.0f, kHitchHeight, l.rear_axle - f.rear_wheel_radius - 0.35f};
    return l;
  }
};

/// From a trailer's origin to its drawbar eye, in the trailer's space.
inline glm::vec3 TrailerHitchOffset(const TrailerFigures& t) {
  return {0.0f, kHitchHeight, t.length * 0.5f + kDrawbarLength};
}

}  // namespace fm
