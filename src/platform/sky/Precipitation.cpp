#include "platform/sky/Precipitation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace fm {

namespace {

constexpr float kHeightAboveCamera = 9.0f;
constexpr float kAheadOfCamera = 6.0f;

ParticleEmitter& AddEmitter(GameObject& parent, const char* name) {
  GameObject& object = parent.CreateChild(name);
  // Forward turned to point straight down: the emitters fire their particles at the ground.
  object.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  auto& emitter = object.AddComponent<ParticleEmitter>();
  emitter.play_on_enable = false;
  emitter.emission_rate = 0.0f;
  emitter.max_particles = 3000;
  // Local x and y lie flat once forward points down; z is the box's depth in the air.
  emitter.spawn_box = {32.0f, 32.0f, 3.0f};
  return emitter;
}

void Drive(ParticleEmitter* emitter, float rate) {
  if (emitter == nullptr) return;
  emitter->emission_rate = rate;
  if (rate > 0.0f && !emitter->IsPlaying()) emitter->Play();
  if (rate <= 0.0f && emitter->IsPlaying()) emitter->Stop();
}

}  // namespace

void Precipitation::Build(GameObject& parent) {
  ParticleEmitter& rain = AddEmitter(parent, "Rain");
  rain.speed = 16.0f;
  rain.lifetime = 1.0f;
  // Thin streaks, each as long as a 25th of a second of its fall.
  rain.size = 0.05f;
  rain.stretch = 0.04f;
  rain.color = {0.72f, 0.76f, 0.85f, 0.6f};
  rain.fade_out = false;
  rain_ = rain;

  ParticleEmitter& snow = AddEmitter(parent, "Snow");
  snow.speed = 1.6f;
  snow.lifetime = 6.5f;
  snow.size = 0.14f;
  snow.color = {1.0f, 1.0f, 1.0f, 0.9f};
  snow.fade_out = false;
  snow_ = snow;
}

void Precipitation::SetRates(float rain_per_second, float snow_per_second) {
  Drive(rain_.Get(), rain_per_second);
  Drive(snow_.Get(), snow_per_second);
}

void Precipitation::Place(const glm::vec3& camera, const glm::vec3& camera_forward) {
  glm::vec3 ahead{camera_forward.x, 0.0f, camera_forward.z};
  const float length = glm::length(ahead);
  ahead = length > 1e-4f ? ahead / length : glm::vec3(0.0f);
  const glm::vec3 centre = camera + ahead * kAheadOfCamera + glm::vec3(0.0f, kHeightAboveCamera, 0.0f);
  for (ParticleEmitter* emitter : {rain_.Get(), snow_.Get()}) {
    if (emitter != nullptr) emitter->GetTransform().SetWorldPosition(centre);
  }
}

}  // namespace fm
