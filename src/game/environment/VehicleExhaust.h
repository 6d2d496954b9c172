#pragma once

#include "platform/core/Component.h"

namespace fm {

class ParticleEmitter;
class VehicleController;

/// Exhaust smoke that follows the engine: none while it is off, a thin slow plume at idle and a
/// thick fast one once the throttle is at 0.35 or more.
class VehicleExhaust final : public Component {
 public:
  static constexpr float kRunningThrottle = 0.35f;

  int minimumParticles = 5;
  int maximumParticles = 30;
  float IdleVelocity = 1.0f;
  float RunningVelocity = 3.0f;

  ParticleEmitter* Smoke() const { return SmokeParticle; }

 protected:
  void OnCreated() override;
  void OnLateFrame() override;

 private:
  ParticleEmitter* SmokeParticle = nullptr;
  VehicleController* carController = nullptr;
};

}  // namespace fm
