/*
 * Keeps a pool of particles that each frame ages, moves and refills up to the limit. Being enabled
 * seeds the random state, starts play if asked and joins the render scene; being disabled leaves
 * the scene and empties the pool. The playing state outlives a disable, so an emitter that was
 * running resumes when enabled again.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace fm {

float ParticleEmitter::Fade(const Particle& particle) const {
  if (!fade_out || lifetime <= 0.0f) return 1.0f;
  return std::clamp(1.0f - particle.age / lifetime, 0.0f, 1.0f);
}

void ParticleEmitter::OnEnabled() {
  // Its own sequence, seeded from the id, keeps the game's random numbers untouched by smoke.
  if (random_state_ == 0) random_state_ = static_cast<std::uint32_t>(Id() * 2654435761u) | 1u;
  if (play_on_enable) Play();
  RenderScene::Get().Add(*this);
}

void ParticleEmitter::OnDisabled() {
  RenderScene::Get().Remove(*this);
  particles_.clear();
  pending_ = 0.0f;
}

void ParticleEmitter::OnFrame() { Simulate(GetEngine().GetTime().DeltaTime()); }

// Xorshift step; a state of zero would stay zero for ever, hence the odd seed. The upper 24 bits
// fit a float exactly, so the result is at least 0 and below 1.
float ParticleEmitter::NextUnit() {
  random_state_ ^= random_state_ << 13;
  random_state_ ^= random_state_ >> 17;
  random_state_ ^= random_state_ << 5;
  return static_cast<float>(random_state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Simulate(float seconds) {
  if (seconds <= 0.0f) return;
  const auto limit = static_cast<std::size_t>(std::max(max_particles, 0));
  if (particles_.capacity() < limit) particles_.reserve(limit);

  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= lifetime) {
      // The last particle fills the gap, so order is not kept; `i` stays put to let the moved one
      // age too.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.position += p.velocity * seconds;
    ++i;
  }
  if (particles_.size() > limit) particles_.resize(limit);

  if (!playing_ || emission_rate <= 0.0f || lifetime <= 0.0f) {
    pending_ = 0.0f;
    return;
  }
  // Rain and smoke thinned on a slow device still read as rain and smoke; every particle is
  // a blended quad its rasteriser pays for.
  const float share = std::clamp(RenderScene::Get().quality.LodBias(), 0.0f, 1.0f);
  // Fractions carry over: 10 per second at 0.016 s adds 0.16 a frame, so the seventh frame emits
  // one and keeps 0.12.
  pending_ += emission_rate * share * seconds;
  const float whole = std::floor(pending_);
  pending_ -= whole;
  const Transform& transform = GetTransform();
  const glm::vec3 velocity = transform.Forward() * speed;
  // Births the limit refuses are already taken off `pending_`, so they are lost and cause no burst
  // later.
  for (int n = 0; n < static_cast<int>(whole) && particles_.size() < limit; ++n) {
    const glm::vec3 local{(NextUnit() - 0.5f) * spawn_box.x, (NextUnit() - 0.5f) * spawn_box.y,
                          (NextUnit() - 0.5f) * spawn_box.z};
    particles_.push_back({transform.TransformPoint(local), velocity, 0.0f});
  }
}

}  // namespace fm
