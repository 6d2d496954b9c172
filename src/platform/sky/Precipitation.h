#pragma once

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/render/ParticleEmitter.h"

namespace fm {

class GameObject;

/// Rain and snow: two particle emitters that fall from a box of air above and ahead of the
/// camera, so the drops are always where the player looks. Particles live in world space and
/// fall on where they were born while the box moves on.
class Precipitation {
 public:
  /// Puts the two emitters on children of `parent`.
  void Build(GameObject& parent);
  bool IsBuilt() const { return static_cast<bool>(rain_); }

  /// Particles per second; a rate of zero stops that emitter (its drops still land).
  void SetRates(float rain_per_second, float snow_per_second);
  /// Centres the falling box on the camera's position and looking direction.
  void Place(const glm::vec3& camera, const glm::vec3& camera_forward);

  ParticleEmitter* Rain() const { return rain_.Get(); }
  ParticleEmitter* Snow() const { return snow_.Get(); }

 private:
  Ref<ParticleEmitter> rain_;
  Ref<ParticleEmitter> snow_;
};

}  // namespace fm
