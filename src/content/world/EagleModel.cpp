#include "content/world/EagleModel.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "content/builders/MeshParts.h"
#include "content/world/Country.h"
#include "content/world/EnvironmentTemplates.h"
#include "game/environment/AnimalSfx.h"
#include "game/environment/EagleControllerHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {

constexpr glm::vec3 kBrown{0.33f, 0.2f, 0.1f};
constexpr glm::vec3 kDarkBrown{0.22f, 0.13f, 0.07f};
constexpr glm::vec3 kWhite{0.95f, 0.95f, 0.92f};
constexpr glm::vec3 kBeak{0.95f, 0.75f, 0.1f};

/// One wing: a pivot at the shoulder, the inner part and a tip pivot at the elbow.
GameObject& AddWing(GameObject& body, const char* name, float side, Ref<GameObject>& tip) {
  GameObject& wing = body.CreateChild(name);
  wing.GetTransform().SetLocalPosition({side * 0.12f, 0.05f, 0.05f});
  AddMeshPart(wing, "Inner", MeshPrimitives::Box({0.6f, 0.05f, 0.42f}), {side * 0.32f, 0, 0}, kBrown);
  GameObject& elbow = wing.CreateChild(std::string(name) + "Tip");
  elbow.GetTransform().SetLocalPosition({side * 0.62f, 0, 0});
  AddMeshPart(elbow, "Outer", MeshPrimitives::Box({0.5f, 0.04f, 0.34f}), {side * 0.26f, 0, -0.03f}, kDarkBrown);
  // Spread primaries at the tip.
  AddMeshPart(elbow, "Feathers", MeshPrimitives::Box({0.18f, 0.03f, 0.26f}), {side * 0.58f, 0, -0.06f}, kDarkBrown);
  tip = elbow;
  return wing;
}

float Approach(float value, float target, float rate, float dt) {
  return value + (target - value) * std::min(1.0f, rate * dt);
}

}  // namespace

void EagleFlight::OnFirstFrame() {
  animator_ = Owner().GetComponent<Animator>();
  if (ground_height) return;
  // In a drive the country under the environment knows its ground.
  if (CountryInfo* info = GetEngine().FindFirstOfType<CountryInfo>()) {
    ground_height = [country = Ref<CountryInfo>(info)](float x, float z) {
      const CountryInfo* c = country.Get();
      return c ? c->Get().HeightAt(x, z) : -1e9f;
    };
  }
}

void EagleFlight::OnLateFrame() {
  // Real time, as the animation cycle: the eagle flies on over a paused game.
  const float dt = std::min(GetEngine().GetTime().UnscaledDeltaTime(), 0.1f);
  time_ += dt;
  const bool glide = animator_ == nullptr || animator_->GetBool("Idle1");
  const bool soar = animator_ != nullptr && animator_->GetBool("Idle2");
  const bool hard = animator_ != nullptr && animator_->GetBool("Run");
  const float want_rate = hard ? 3.2f : (glide || soar) ? 0.0f : 1.4f;
  const float want_depth = hard ? 48.0f : (glide || soar) ? 0.0f : 32.0f;
  beat_rate_ = Approach(beat_rate_, want_rate, 3.0f, dt);
  beat_depth_ = Approach(beat_depth_, want_depth, 3.0f, dt);
  bank_ = Approach(bank_, soar ? 22.0f : 0.0f, 1.5f, dt);
  phase_ += beat_rate_ * dt * 6.2831853f;
  // Gliding wings sit slightly raised, as a soaring bird's do.
  const float rest = glide || soar ? 8.0f : 4.0f;
  wing_angle_ = rest + beat_depth_ * std::sin(phase_);
  // The tips lag the stroke and fold a little on the way up.
  const float tip = beat_depth_ * 0.45f * std::sin(phase_ - 0.9f) - (beat_depth_ > 1.0f ? 6.0f : 0.0f);
  const auto roll = [](GameObject* part, float degrees) {
    if (part != nullptr) part->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  };
  roll(LeftWing.Get(), -wing_angle_);
  roll(RightWing.Get(), wing_angle_);
  roll(LeftTip.Get(), -tip);
  roll(RightTip.Get(), tip);

  // A slow loop around the anchor; the bird faces along its way and leans into the turn.
  const float a = time_ * 0.35f;
  glm::vec3 offset =
      centre + glm::vec3(loop.x * std::sin(a), loop.y * std::sin(a * 1.7f) + 0.4f, loop.z * std::sin(2.0f * a) * 0.5f);
  const glm::vec3 velocity{loop.x * std::cos(a), 0.0f, loop.z * std::cos(2.0f * a)};
  Transform& transform = GetTransform();
  GameObject* anchor = Owner().Parent();
  glm::vec3 world = anchor ? anchor->GetTransform().TransformPoint(offset) : offset;
  if (ground_height) world.y = std::max(world.y, ground_height(world.x, world.z) + clearance);
  transform.SetWorldPosition(world);
  const glm::vec3 heading = anchor ? anchor->GetTransform().WorldRotation() * velocity : velocity;
  const glm::vec2 flat{heading.x, heading.z};
  const float yaw = glm::length(flat) > 1e-4f ? std::atan2(flat.x, flat.y) : 0.0f;
  const float turn = std::cos(a) * std::sin(2.0f * a);
  transform.SetWorldRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(-bank_ - 10.0f * turn), glm::vec3(0, 0, 1)));
}

GameObject& BuildEagle(GameObject& anchor) {
  GameObject& eagle = anchor.CreateChild("Eagle");
  GameObject& body = eagle.CreateChild("Body");
  // Models look along +z.
  AddMeshPart(body, "Torso", MeshPrimitives::Box({0.26f, 0.22f, 0.62f}), {0, 0, 0}, kBrown);
  AddMeshPart(body, "Head", MeshPrimitives::Sphere(0.12f, 10, 6), {0, 0.06f, 0.38f}, kWhite);
  AddMeshPart(body, "Beak", MeshPrimitives::Cone(0.045f, 0.14f, 8), {0, 0.04f, 0.52f}, kBeak, {90, 0, 0});
  AddMeshPart(body, "Tail", MeshPrimitives::Box({0.3f, 0.04f, 0.28f}), {0, 0.0f, -0.42f}, kWhite);
  AddMeshPart(body, "Talons", MeshPrimitives::Box({0.14f, 0.06f, 0.1f}), {0, -0.13f, -0.08f}, kBeak);
  auto& flight = eagle.AddComponent<EagleFlight>();
  Ref<GameObject> left_tip;
  Ref<GameObject> right_tip;
  flight.LeftWing = &AddWing(body, "LeftWing", -1.0f, left_tip);
  flight.RightWing = &AddWing(body, "RightWing", 1.0f, right_tip);
  flight.LeftTip = left_tip;
  flight.RightTip = right_tip;
  eagle.AddComponent<Animator>();
  eagle.AddComponent<EagleControllerHandler>();
  // It cries now and then as it flies.
  auto& cry = eagle.AddComponent<AudioSource>();
  cry.clip = ProceduralClips::Shared().Get("EagleCry");
  eagle.AddComponent<AnimalSfx>();
  eagle.GetTransform().SetLocalScale(glm::vec3(1.5f));
  // A dark bird against a night sky would vanish: as the light goes it shows faintly pale, as
  // if the moon caught its feathers, the white head and tail most. Nothing of it by day.
  for (MeshRenderer* part : eagle.GetComponentsInChildren<MeshRenderer>(true)) {
    part->material.night_glow = glm::vec3(part->material.color) * 0.18f + glm::vec3(0.035f, 0.04f, 0.055f);
  }
  return eagle;
}

}  // namespace fm
