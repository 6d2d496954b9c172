#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace fm {

/// Emits short-lived particles (exhaust smoke, rain) that fly at a constant velocity along the
/// emitter's forward axis; simulated in world space each frame, drawn as camera-facing quads.
class ParticleEmitter : public Component {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
  };

  /// Live particles never exceed this; emission waits while it is reached.
  int max_particles = 100;
  /// Particles per second of game time, at a quality level of the content's own detail; the
  /// lower levels emit their share of it (the level's detail scale, never more than all).
  float emission_rate = 10.0f;
  /// Seconds each particle lives.
  float lifetime = 2.0f;
  /// Side of a particle's quad in metres.
  float size = 0.5f;
  glm::vec4 color{1.0f};
  /// Metres per second along the emitter's forward axis at the moment of emission.
  float speed = 1.0f;
  /// Particles start at random points of this box around the emitter (local axes); zero is a point.
  glm::vec3 spawn_box{0.0f};
  /// Above zero, each particle is drawn as a streak along its velocity, as long as the way it
  /// covers in this many seconds (rain); the quad's side is then its width.
  float stretch = 0.0f;
  /// Alpha falls to zero over each particle's life.
  bool fade_out = true;
  /// Starts emitting when enabled.
  bool play_on_enable = true;

  void Play() { playing_ = true; }
  /// Stops emitting; live particles fly on until their life ends.
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  /// Removes every live particle at once.
  void Clear() { particles_.clear(); }
  std::size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  /// This particle's alpha factor: 1 when new, towards 0 at the end of its life with `fade_out`.
  float Fade(const Particle& particle) const;

 protected:
  void OnEnabled() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Simulate(float seconds);
  float NextUnit();

  std::vector<Particle> particles_;
  float pending_ = 0.0f;
  bool playing_ = false;
  std::uint32_t random_state_ = 0;
};

}  // namespace fm
