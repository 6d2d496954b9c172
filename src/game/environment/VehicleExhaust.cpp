/*
 * Sets the smoke from the engine state and throttle late in each frame. The controller and emitter
 * are looked up once, at creation, and with either one missing the component does nothing.
 */
#include "game/environment/VehicleExhaust.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {

void VehicleExhaust::OnCreated() {
  carController = Owner().GetComponentInParent<VehicleController>();
  SmokeParticle = Owner().GetComponent<ParticleEmitter>();
  if (carController == nullptr || SmokeParticle == nullptr) {
    Log::Warning("VehicleExhaust: \"", Owner().Path(), "\" needs a vehicle above it and a particle emitter on it");
  }
}

void VehicleExhaust::OnLateFrame() {
  if (carController == nullptr || SmokeParticle == nullptr) return;
  if (!carController->EngineRunning()) {
    if (SmokeParticle->IsPlaying()) SmokeParticle->Stop();
    return;
  }
  // Play is called only on a change, so a running emitter is not restarted every frame.
  if (!SmokeParticle->IsPlaying()) SmokeParticle->Play();
  // With the default fields, throttle 0.35 gives 30 particles at speed 3, and 0.34 gives 5 at
  // speed 1.
  const bool running = carController->throttle_input >= kRunningThrottle;
  SmokeParticle->max_particles = running ? maximumParticles : minimumParticles;
  SmokeParticle->speed = running ? RunningVelocity : IdleVelocity;
}

}  // namespace fm
